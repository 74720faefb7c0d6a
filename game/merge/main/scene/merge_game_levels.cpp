// Loading and saving, and the way from one level to the next.

#include "engine/core/container.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/balance_info_provider.h"
#include "game/economy/currency_helper.h"
#include "game/economy/player_game.h"
#include "game/merge/common/model/base_resource_manager.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/scene/merge_items_controller.h"
#include "game/merge/common/scene/pair_hint_controller.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/main/level/board.h"
#include "game/merge/main/level/level_info.h"
#include "game/merge/main/level/task_board.h"
#include "game/merge/main/merge_game_settings.h"
#include "game/merge/main/scene/lua_api.h"
#include "game/merge/main/scene/merge_game_scene.h"
#include "game/screens/rewards/win_reward.h"

#include <algorithm>

namespace Game::MergeGames::MergeGame
{

using namespace Common;

std::optional<PlayerProgress> MergeGameScene::TryDeserialize()
{
    const std::string text = Storage().ReadProgress(DatabaseSerializationKey());
    // A new game has neither the record nor a board. A record that is lost beside the board's rows is damage like
    // any other: the rows are kept, where a new game would erase the board and the inventory.
    if (text.empty() && Storage().ReadBoard().empty())
    {
        return std::nullopt;
    }

    const Result<PlayerProgress> parsed = FromJsonText<PlayerProgress>(text);
    PlayerProgress progress = parsed ? *parsed : PlayerProgress{};
    if (progress.Version == PlayerProgress::ObsoleteVersion)
    {
        return std::nullopt;
    }
    progress.Board = Storage().ReadBoard();
    progress.Tasks = Storage().ReadTasks();
    if (progress.Version < PlayerProgress::ObsoleteVersion)
    {
        // The rows are still good. Without open tasks the level is played rather than paid for a second time.
        Logger().Error("TryDeserialize. The saved progress is damaged: " +
                       (parsed ? "It has no version." : parsed.Error()));
        progress.InitLevelFlag = progress.Tasks.empty();
    }

    inventory.Read();
    initLevelFlag = progress.InitLevelFlag;
    return progress;
}

void MergeGameScene::Serialize(SerializationType type)
{
    if (!levelInfo)
    {
        return;
    }

    const TransactionScope transaction;
    if (HasFlag(type, SerializationType::Json))
    {
        PlayerProgress progress;
        progress.Version = PlayerProgress::CurrentVersion;
        progress.InitLevelFlag = initLevelFlag;
        for (const auto& model : emitters.Models())
        {
            progress.Emiiters.push_back(*model);
        }
        Storage().WriteProgress(DatabaseSerializationKey(), DataMapper::ToJson(progress));
    }
    if (HasFlag(type, SerializationType::Board))
    {
        Storage().WriteBoard(*Board());
    }
    if (HasFlag(type, SerializationType::BoardTasks))
    {
        Storage().WriteTasks(*TaskBoard());
    }
    if (HasFlag(type, SerializationType::Inventory))
    {
        Storage().WriteInventory(inventory.Keys());
    }
}

std::shared_ptr<const LevelInfo> MergeGameScene::TryGetLevelInfo(int level)
{
    if (level < 1 || level > Settings().LevelsCount())
    {
        Logger().ErrorFormat("{0}. Incorrect level value {1}. Expected range 1..{2}", "TryGetLevelInfo", level,
                             Settings().LevelsCount());
        return nullptr;
    }
    const auto table = Script().TryGetLevel(level);
    return table ? LevelInfo::TryCreate(level, table->get(), *BoardSettings(), "level_reward") : nullptr;
}

bool MergeGameScene::InitLevel(const PlayerProgress* progress)
{
    // Every stored item would count as unknown, and the save below would erase the board.
    if (!BoardSettings()->BaseResm().IsChainsLoaded())
    {
        Logger().Error("InitLevel. The chains of the resources script are not loaded");
        return false;
    }

    const TransactionScope transaction;
    auto* balance = Container::TryGet<IBalanceInfoProvider>();
    if (!progress && balance && balance->SetActualBalanceName(BalanceEntity::MergeGame))
    {
        Script().BalanceChanged();
    }
    std::shared_ptr<const LevelInfo> info = TryGetLevelInfo(Level());
    if (!info)
    {
        return false;
    }

    // The whole board is written below, so each view must already hold what its animation ends with: an item that
    // is on its way out, such as a bubble that has run out, would otherwise be saved back.
    AnimationHandler()->CancelAll();
    SelectCell(nullptr);
    SkipUndoCell();
    if (!progress && std::exchange(initLevelFlag, false) && !levelInfo)
    {
        RestoreUnshownBoard(*info);
    }
    levelInfo = std::move(info);
    taskForConversation = nullptr;
    RestartHint();

    MainBoard().Create(CellPool(), CellBackPool(), *levelInfo, progress);
    if (progress)
    {
        RepairStoredItems();
    }
    emitters.CreateModels(progress);
    Tasks().Setup(levelInfo, progress, *ItemsProperties(), AnimationHandler(), this, Settings(),
                  {this, &MergeGameScene::OnClickItemsStack});
    UpdateCellInfo(nullptr);
    Serialize(SerializationType::All);

    emitters.Create();
    MarkTaskItems();
    TickItems();
    // Also for a restored level: the game may have stopped before the first frame of it.
    tryUnlockItemsBlockers = true;
    if (!progress)
    {
        analytics->LevelStart();
        Script().OnLevelInit(levelInfo->Number());
    }
    return true;
}

/// For a save whose level could not be built when the scene started, but can be now.
void MergeGameScene::RestoreUnshownBoard(const LevelInfo& level)
{
    PlayerProgress stored;
    stored.Board = Storage().ReadBoard();
    MainBoard().Create(CellPool(), CellBackPool(), level, &stored);
}

/// An item that the content no longer has could be neither used nor sold, and would block the stack for good. The same
/// goes for a box whose contents could not be read.
void MergeGameScene::RepairStoredItems()
{
    const auto isUnknown = [this](const std::string& key) {
        const bool unknown = !key.empty() && !BoardSettings()->BaseResm().ValidateItem(key);
        if (unknown)
        {
            Logger().ErrorFormat("The stored item \"{0}\" is not found in balance", key);
        }
        return unknown;
    };

    for (const auto& cell : Board()->Cells())
    {
        UiBoardItemAbstract& item = cell->BoardItem();
        const BaseChainInfo* chain = cell->HasItem() && !item.IsBlocked() ? ChainOf(item) : nullptr;
        if (!chain || chain->GetChainType() != ChainType::Box)
        {
            continue;
        }
        auto contents = item.ContainerItems();
        if (contents)
        {
            // A box keeps the item that comes out first at the back.
            std::ranges::reverse(*contents);
        }
        else if (!(contents = Script().TryGetContainerItems(item.Type(), item.Level())))
        {
            continue;
        }
        std::erase_if(*contents, isUnknown);
        item.AssignContainerItems(std::string(item.Key()), std::move(*contents));
    }

    inventory.Forget(isUnknown);

    std::vector<std::string> stack;
    for (std::optional<std::string> top;
         (top = Storage().TryGetTopItemFromStack()) && Storage().RemoveTopItemFromStack();)
    {
        stack.insert(stack.begin(), *top);
    }
    std::erase_if(stack, isUnknown);
    Storage().AddItemsToStack(stack);
}

void MergeGameScene::UnlockBlockedCellsByLevel()
{
    std::vector<CellAbstract*> opened;
    for (const auto& cell : Board()->Cells())
    {
        const int blockLevel = cell->BoardItem().BlockLevel();
        if (!cell->HasAnimation() && blockLevel > BlockerInfo::OpenedByMerge && blockLevel <= levelInfo->Number())
        {
            opened.push_back(cell);
        }
    }
    RemoveBlockers(opened);
}

void MergeGameScene::CheckLevelIsCompleted()
{
    if (!levelInfo || initLevelFlag || completionShown || !TaskBoard()->IsTasksCompleted())
    {
        return;
    }
    completionShown = true;
    const int level = levelInfo->Number();
    analytics->LevelComplete(level);
    PlaySound("level_completed", LevelCompletedSoundVolume);

    auto* window = WindowsManager()->OpenWindow<Game::Windows::WinLevelCompleted>(
        {nullptr, nullptr, true, levelInfo->LevelCompletingReward()});
    if (window)
    {
        window->onAnimationComplete = {this, [this, level](bool) { CompleteLevel(level); }};
    }
    else
    {
        CompleteLevel(level);
    }
}

void MergeGameScene::CompleteLevel(int level)
{
    if (initLevelFlag || level != levelInfo->Number())
    {
        return;
    }

    // Granting can end at once, and the screen that the player goes back to must already see the new level.
    const TransactionScope transaction;
    Player()->SetLevel(level + 1);
    emitters.Stop();
    initLevelFlag = true;
    SerializeJson();
    BoardSettings()->BaseResm().UnloadUnusedResources();
    CurrencyHelper()->Reward(*levelInfo->LevelCompletingReward(), {this, [this] { OnClickBack(); }});
}

} // namespace Game::MergeGames::MergeGame
