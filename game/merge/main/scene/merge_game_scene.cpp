// The scene's parts, its life, what it adds to merging and to completing a task, and the stack of bought items.

#include "game/merge/main/scene/merge_game_scene.h"

#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/bank_manager.h"
#include "game/economy/constants.h"
#include "game/economy/currency_helper.h"
#include "game/economy/player_game.h"
#include "game/merge/common/model/i_merge_game_resource_manager.h"
#include "game/merge/common/scene/merge_items_controller.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/main/emitters/emitter.h"
#include "game/merge/main/inventory/inventory_button.h"
#include "game/merge/main/level/board.h"
#include "game/merge/main/level/task_board.h"
#include "game/merge/main/merge_game_settings.h"
#include "game/merge/main/scene/lua_api.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/hud/currency_buttons.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

namespace Game::MergeGames::MergeGame
{

using namespace Common;

// Each entry ties a text name to a member, so renaming a member in C++ leaves the published name
// as it was. The properties go through getters, and LevelEmitters is the one published under
// another name, "Emitters". Runtime state such as levelInfo and the pending requests is not
// published, apart from what the getters show.
void MergeGameScene::Describe(Type<MergeGameScene>& type)
{
    using Self = MergeGameScene;
    type.Base<MergeGameAbstract>()
        .Field("canvas", &Self::canvas)
        .Field("itemInfo", &Self::itemInfo)
        .Field("itemDesc", &Self::itemDesc)
        .Field("nothingSelected", &Self::nothingSelected)
        .Field("btnItemInfo", &Self::btnItemInfo)
        .Field("btnUndoButton", &Self::btnUndoButton)
        .Field("btnRemoveBubbleAds", &Self::btnRemoveBubbleAds)
        .Field("btnSellItem", &Self::btnSellItem)
        .Field("btnRemoveBubble", &Self::btnRemoveBubble)
        .Field("buttonsSection", &Self::buttonsSection)
        .Field("buttonSectionItems", &Self::buttonSectionItems)
        .Field("btnInventory", &Self::btnInventory)
        .Field("emittersItems", &Self::emittersItems)
        .Property("MainCanvas", &Self::MainCanvas)
        .Property("Level", &Self::Level)
        .Property("InitLevelFlag", &Self::InitLevelFlag)
        .Property("Emitters", &Self::LevelEmitters)
        .Property("InventoryItemsKeys", &Self::InventoryItemsKeys);
}

// Defaulted here because the header only forward-declares types such as Emitter and
// InventoryButton, which are complete in this file.
MergeGameScene::MergeGameScene() = default;
MergeGameScene::~MergeGameScene() = default;

std::string MergeGameScene::GetLuaScriptPath() const
{
    return Utils::PathCombine(Constants::MergeGameScriptsFolder(), "merge_game.lua");
}

// TryDeserialize and Serialize must use the same key. Under a changed key an existing save reads
// as an empty record beside board rows, which TryDeserialize treats as damage.
std::string MergeGameScene::DatabaseSerializationKey() const
{
    return Constants::MergeGameDbKeyName;
}

// Read from the player each time, so it moves on as soon as CompleteLevel raises the level, while
// levelInfo still describes the level just finished. Code that means the level on the board uses
// levelInfo->Number().
int MergeGameScene::Level() const
{
    return Player()->Level();
}

IMergeGameBaseResourceManager* MergeGameScene::GetResm() const
{
    return Container::TryGet<IMergeGameResourceManager>();
}

IBaseDbAccess* MergeGameScene::CreatDbAccess()
{
    return Container::Get<IDbAccess>();
}

std::shared_ptr<LuaApiAbstract> MergeGameScene::CreateLuaApi(LuaFunctionCache& functions)
{
    return std::make_shared<LuaApi>(functions);
}

std::shared_ptr<ItemsPropertiesStorageAbstract> MergeGameScene::CreateItemsPropertiesStorage()
{
    // The item shop also marks items as seen, so when there is one both use its storage.
    using namespace Bank::ProductGroups;
    const auto* bank = Container::TryGet<Bank::IBankManager>();
    IProductGroup* group = bank ? bank->TryGetProductGroup(ProductGroupType::MergeGameItemsShop) : nullptr;
    // The cast of a null group gives null, so a missing bank, a missing group and a group of
    // another class all end at the storage made below.
    if (const auto* shop = dynamic_cast<IMergeGameItemsShopGroup*>(group); shop && shop->ItemsPropertiesStorage())
    {
        return shop->ItemsPropertiesStorage();
    }
    auto storage = std::make_shared<ItemsPropertiesStorage>(Settings());
    // Only the storage made here is loaded here; the shop's is handed over as it stands.
    storage->Deserialize();
    return storage;
}

std::shared_ptr<BaseBoardAbstract> MergeGameScene::CreateBoard()
{
    return std::make_shared<MergeGame::Board>(*BoardSettings(), *ItemsProperties());
}

// The cast holds because CreateBoard makes this class. There must be a board already: _onActivate
// tests Board() for null before it goes on.
Board& MergeGameScene::MainBoard() const
{
    return static_cast<MergeGame::Board&>(*Board());
}

TaskBoard& MergeGameScene::Tasks() const
{
    return dynamic_cast<MergeGame::TaskBoard&>(*TaskBoard());
}

MergeGameSettings& MergeGameScene::Settings() const
{
    return static_cast<MergeGameSettings&>(*BoardSettings());
}

IDbAccess& MergeGameScene::Storage() const
{
    return Settings().DbAccess();
}

LuaApi& MergeGameScene::Script() const
{
    return static_cast<LuaApi&>(ScriptApi());
}

// The order matters. InitLevel reports a fresh level through analytics, creates the emitters'
// models and ends by saving everything, the inventory included, so all of these must be ready
// before it runs.
void MergeGameScene::OneTimeInit()
{
    SetUpInfoPanel();
    btnInventory->Setup({this, [this] { inventory.Open(); }});
    analytics.emplace();
    emitters.Initialize(*AnimationHandler());

    const std::optional<PlayerProgress> progress = TryDeserialize();
    inventory.SetCapacity(progress ? 0 : BoardSettings()->InventoryStartCapacity());
    // With stored progress InitLevel leaves a set initLevelFlag alone, and _onActivate then builds
    // the next level afresh.
    InitLevel(progress ? &*progress : nullptr);
}

void MergeGameScene::_onActivate()
{
    MergeGameAbstract::_onActivate();
    if (!Board())
    {
        return;
    }

    emitters.Activate();
    if (initLevelFlag)
    {
        // When InitLevel fails, the flag stays set and the next activation tries again.
        InitLevel(nullptr);
    }

    // The player may have left, or the game may have stopped, between the last task and its reward.
    completionShown = false;
    // Only a request: UpdateInternal does the check, and CheckLevelIsCompleted turns it down while
    // initLevelFlag is still set.
    checkLevelComplete = true;
    Script().CheckTutorial();
}

void MergeGameScene::UpdateInternal()
{
    // Each request is cleared before it is served, so one raised while serving it is kept for a
    // later frame.
    if (std::exchange(checkLevelComplete, false))
    {
        CheckLevelIsCompleted();
    }
    if (std::exchange(tryUnlockItemsBlockers, false))
    {
        UnlockBlockedCellsByLevel();
    }
    Script().TryShowTutorial();
}

void MergeGameScene::OnBoardQuiet()
{
    // Taken and cleared in one step, so the script hears of a completed task once, however often
    // the board falls quiet.
    if (const auto task = std::exchange(taskForConversation, nullptr))
    {
        // The check for a completed level waits for the script's callback, so the reward window
        // does not open over the task's conversation.
        Script().OnLevelTaskCompleted(Level(), Tasks().GetCompletedTasksCount(), *task,
                                      {this, [this] { checkLevelComplete = true; }});
    }
    Script().CheckTutorial();
}

void MergeGameScene::OnItemMerged(UiBoardItemAbstract& merged, const UiBoardItemAbstract& dragged)
{
    const BaseChainInfo* chain = ChainOf(merged);
    if (!chain || chain->GetChainType() != ChainType::Box)
    {
        return;
    }
    // Only two full boxes make a full bigger one. Opened ones pool what they have left: nothing is lost or gained.
    using Keys = std::vector<std::string>;
    // A box whose contents can't be read counts as empty.
    Keys left = dragged.ContainerItems().value_or(Keys());
    std::ranges::copy(merged.ContainerItems().value_or(Keys()), std::back_inserter(left));
    // AssignContainerItems takes the list from last to first, as in RepairStoredItems. With a, b
    // left in the dragged box and c in the other, c, b, a is stored and a comes out first.
    std::ranges::reverse(left);
    const auto full = Script().TryGetContainerItems(dragged.Type(), dragged.Level());
    // If a full box holds 5, two full ones give 10, which reaches 2 * 5, and the script fills the
    // bigger box. With 5 and 4 the 9 left are carried over. They are also carried over when the
    // script gives no contents for either size.
    const bool bothFull = full && left.size() >= 2 * full->size();
    const auto bigger = bothFull ? Script().TryGetContainerItems(merged.Type(), merged.Level()) : std::nullopt;
    merged.AssignContainerItems(std::string(merged.Key()), bigger.value_or(left));
}

bool MergeGameScene::IsNeedShowBubbleOnMerge(const UiBoardItemAbstract& merged)
{
    return Script().IsNeedShowBubbleOnMerge(Level(), merged, *ItemsProperties(), *Board());
}

void MergeGameScene::OnDiamondBubbleCreated(const UiBoardItemAbstract& item)
{
    analytics->BubbleAppearance(item, CurrencyType::Diamonds, Script().GetRemoveBubblePrice(Level(), item));
}

void MergeGameScene::OnMergeAnimCompleted(CellAbstract& cell)
{
    Script().OnMergeAnimCompleted(cell);
}

void MergeGameScene::OnTaskCompleted(TaskCellAbstract& taskCell)
{
    // Kept for OnBoardQuiet. A second task completed before then takes the place of the first.
    taskForConversation = &taskCell.BoardItem();
    CurrencyHelper()->ModifyCurrency(CurrencyType::Stars, 1, "task_item_completed");
    Serialize(SerializationType::BoardTasks);
    if (const auto taskId = GetTaskId(taskCell.BoardItem()))
    {
        analytics->TaskCompleted(*taskId);
    }
}

void MergeGameScene::OnTaskCellHidden(bool /*forced*/)
{
    Tasks().UpdateLayoutSize();
    ExecuteCloudSync();
}

bool MergeGameScene::TryDropOutsideBoard(const UiBoardItemAbstract& carried, Node& entered)
{
    return inventory.TryPut(carried.Key(), entered);
}

void MergeGameScene::OnTaskItemsMarked(const std::set<std::string>& openKeys)
{
    // The button carries the mark for stored items, which the player can't see on the board.
    btnInventory->SetTaskMark(inventory.HoldsAny(openKeys));
}

CellAbstract* MergeGameScene::PickRandomFreeCell() const
{
    std::vector<CellAbstract*> cells;
    return Board()->TryGetFreeRandomCells(1, cells) ? cells.front() : nullptr;
}

// Answers for the same kinds of move that MakeOwnMove carries out; a new kind has to be added to
// both.
MoveCheck MergeGameScene::CheckOwnMove(const BoardMove& move) const
{
    switch (move.kind)
    {
    case BoardMove::Kind::Emit:
        return emitters.CheckDrop(move.from);
    case BoardMove::Kind::TakeStacked:
        return CheckTakeStacked();
    case BoardMove::Kind::TakeStored:
        return inventory.CheckTake(move.from);
    default:
        return MoveCheck::NothingThere;
    }
}

void MergeGameScene::MakeOwnMove(const BoardMove& move)
{
    switch (move.kind)
    {
    case BoardMove::Kind::Emit:
        emitters.Drop(move.from);
        break;
    case BoardMove::Kind::TakeStacked:
        TakeStacked();
        break;
    case BoardMove::Kind::TakeStored:
        inventory.Take(move.from);
        break;
    default:
        break;
    }
}

void MergeGameScene::OnClickItemsStack()
{
    // Only a full board is explained to the player; the other refusals pass in silence.
    if (MakeMove(BoardMove::TakingStacked()) == MoveCheck::NoRoom)
    {
        ShowWin1BtnWindow("NO_PLACE_TO_DROP_ITEM");
    }
}

// TakeStacked dereferences the key, the parsed item, its chain and a free cell untested, so each
// of them has to be proved here.
MoveCheck MergeGameScene::CheckTakeStacked() const
{
    if (!InFocus())
    {
        return MoveCheck::NotNow;
    }
    const std::optional<std::string> key = Storage().TryGetTopItemFromStack();
    if (!key)
    {
        return MoveCheck::NothingThere;
    }
    if (!Board()->HasFreeCells(1))
    {
        return MoveCheck::NoRoom;
    }
    // A key that does not parse, or a box whose contents the script refuses, stays on top of the stack.
    const std::optional<BoardItem> item = BoardItem::TryCreate(*key, BoardSettings()->ChainsInfo());
    const BaseChainInfo* chain = item ? ChainOf(*item) : nullptr;
    if (!chain)
    {
        return MoveCheck::NothingThere;
    }
    // Anything but a box is ready as it is; a box also needs contents from the script.
    const bool filled =
        chain->GetChainType() != ChainType::Box || Script().TryGetContainerItems(item->Type(), item->Level());
    return filled ? MoveCheck::Allowed : MoveCheck::NothingThere;
}

void MergeGameScene::TakeStacked()
{
    const std::string key = *Storage().TryGetTopItemFromStack();
    const BoardItem item = *BoardItem::TryCreate(key, BoardSettings()->ChainsInfo());
    CellAbstract& target = *PickRandomFreeCell();
    if (ChainOf(item)->GetChainType() != ChainType::Box)
    {
        target.BoardItem().Assign(item);
    }
    else if (auto contents = Script().TryGetContainerItems(item.Type(), item.Level()))
    {
        // The script's list is already in the order that a box stores, so it is not reversed.
        target.BoardItem().AssignContainerItems(key, std::move(*contents));
    }
    else
    {
        return;
    }
    // Removed only once the cell holds the item: the return above leaves the stack untouched.
    Storage().RemoveTopItemFromStack();
    SpawnItem(target, Tasks().StackRectTransform(), SpawnPath::Arc);
    Script().OnStackClick(key);
    Tasks().UpdateLayoutSize();
}

// When the window does not open, `onClose` is dropped without being called, so no step that must
// happen may depend on it.
void MergeGameScene::ShowWin1BtnWindow(std::string_view textId, Callback<void()> onClose)
{
    if (auto* dialog = WindowsManager()->OpenWindow<Game::Windows::Win1BtnDlg>({Locale()->GetString(textId)}))
    {
        dialog->onClosed = std::move(onClose);
    }
}

} // namespace Game::MergeGames::MergeGame
