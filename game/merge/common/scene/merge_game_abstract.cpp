// The life of a board scene, and what its actions share. The scene's side of the selection, the sale and the bubbles
// is in the other merge_game files; the rules of one topic are in the board_ parts that the scene owns.

#include "game/merge/common/scene/merge_game_abstract.h"

#include "engine/core/container.h"
#include "engine/core/routine_starter.h"
#include "engine/media/audio/sound_player.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/currency_helper.h"
#include "game/economy/player_game.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_items_controller.h"
#include "game/merge/common/scene/pair_hint_controller.h"
#include "game/merge/common/storage/base_db_access.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"
#include "game/merge/common/views/task_board_abstract.h"
#include "game/merge/common/views/ui_helper.h"
#include "game/online/cloud_helper.h"
#include "platform/os/random.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/layout/layout_group.h"

namespace Game::MergeGames::Common
{

// Builds a board scene, drives it frame by frame and takes it down. The set-up makes each part
// from the ones before it and can end early, which leaves `board` null; later callbacks test that
// before they use what the set-up makes last. Taps become moves and drags go to `drag`. What an
// action changes is saved before its animation starts, and the animation's end then brings the
// task marks and the hint up to date.
void MergeGameAbstract::Describe(Type<MergeGameAbstract>& type)
{
    using Self = MergeGameAbstract;
    // Scripts and the scene's template find members by these strings, so renaming one breaks them
    // without a compile error. `MakeMove` is bound to `MakeScriptMove`, so a script gets the
    // version that refuses inside an open transaction, while C++ code calls the plain one.
    // `Settings` and `settings` give the same object.
    type.Base<LocationScene>()
        .Field("cellBacksContainer", &Self::cellBacksContainer)
        .Field("cellsContainer", &Self::cellsContainer)
        .Field("itemsContainer", &Self::itemsContainer)
        .Field("backButton", &Self::backButton)
        .Field("cellTemplate", &Self::cellTemplate)
        .Field("evenCellBackTemplate", &Self::evenCellBackTemplate)
        .Field("oddCellBackTemplate", &Self::oddCellBackTemplate)
        .Field("itemTemplate", &Self::itemTemplate)
        .Field("selection", &Self::selection)
        .Field("taskBoard", &Self::taskBoard)
        .Property("Board", &Self::Board)
        .Property("TaskBoard", &Self::TaskBoard)
        .Property("WindowsManager", [](Self& self) { return self.windowsManager; })
        .Property("Settings", [](Self& self) { return self.settings; })
        .Property("settings", [](Self& self) { return self.settings; })
        .Property("hintController", [](Self& self) { return self.hint.Controller(); })
        .Property("SelectedCell", &Self::SelectedCell)
        .Property("HasItemOnCursor", &Self::HasItemOnCursor)
        .Property("HasUndoData", &Self::HasUndoData)
        .Property("AnimationsCount", &Self::AnimationsCount)
        .Method("CheckMove", &Self::CheckMove)
        .Method("MakeMove", &Self::MakeScriptMove)
        .Method("OnClickBack", &Self::OnClickBack)
        .Method("PlaySound", &Self::PlaySound, {1.0f})
        .Method("SkipSelectedCell", &Self::SkipSelectedCell)
        .Method("MarkTaskItems", &Self::MarkTaskItems);
}

MergeGameAbstract::MergeGameAbstract() = default;

MergeGameAbstract::~MergeGameAbstract() = default;

TaskBoardAbstract* MergeGameAbstract::TaskBoard() const
{
    return taskBoard;
}

int MergeGameAbstract::AnimationsCount() const
{
    // `board` is made after `itemsAnimator`, so a board implies an animator.
    return board ? itemsAnimator->AnimationsCount() : 0;
}

void MergeGameAbstract::_onInit()
{
    windowsManager = Container::TryGet<OrvelEngine::Windows::IWindowsManager>();
    player = Container::TryGet<IPlayerGame>();
    currencyHelper = Container::Get<Helpers::ICurrencyHelper>();
    dbAccess = CreatDbAccess();
    // Connected before the first early return, so that the button also works in a scene whose
    // set-up fails.
    backButton->OnClick.AddListener(this, &MergeGameAbstract::OnClickBack);
    LocationScene::_onInit();

    // `_onDestroy` takes a null cache to mean that the set-up never came this far.
    luaFunctionCache = std::make_shared<LuaFunctionCache>(LuaHelper());
    hint.SetUp(*AnimationHandler());
    luaApi = CreateLuaApi(*luaFunctionCache);
    settings = luaApi->TryGetSettings(*dbAccess);
    // `Validate` runs only on settings that exist; the same test then picks the log line.
    // Returning here leaves `board` null, which turns the later board work off.
    if (!settings || !settings->Validate())
    {
        Logger().Error(settings ? "Settings validation error" : "Can't read settings");
        return;
    }

    // This one view serves every drag. It must exist before `CreateBubbleController`, which
    // dereferences `drag.View()`.
    UiBoardItemAbstract& carried = UiHelper::CreateElementFromTemplate(*itemTemplate, itemsContainer->GetNode());
    carried.Setup(*settings);
    drag.SetView(carried);
    if (!CreateUiElements())
    {
        return;
    }

    // The order matters from here on: the controller takes references to the board, the animator
    // and the settings, so it comes after them, and `OneTimeInit` may count on them all.
    itemsAnimator = CreateItemsAnimator();
    itemsPropertiesStorage = CreateItemsPropertiesStorage();
    board = CreateBoard();
    mergeItemsController = CreateBubbleController();
    OneTimeInit();
}

bool MergeGameAbstract::CreateUiElements()
{
    // A board of 7 by 9 gives 63 cells, with indices 0 to 62.
    const int count = settings->BoardSize().x * settings->BoardSize().y;
    if (count <= 0)
    {
        Logger().Error("CreateUiElements. Cells count is zero");
        return false;
    }
    // Starts at the pool's size, so a repeated call adds only the cells that are lacking and keeps
    // the indices unbroken.
    for (int index = static_cast<int>(pool.size()); index < count; ++index)
    {
        CellAbstract& cell = UiHelper::CreateElementFromTemplate(*cellTemplate, cellsContainer->GetNode());
        cell.Initialize(index, this, *settings);
        pool.emplace_back(&cell);

        // The background goes by the index alone: 0 is even, 1 odd, 2 even. Cell and background
        // are added in the same pass, so equal indices in the two pools belong together.
        const CellBack& backTemplate = index % 2 == 0 ? *evenCellBackTemplate : *oddCellBackTemplate;
        poolCellBacks.emplace_back(&UiHelper::CreateElementFromTemplate(backTemplate, cellBacksContainer->GetNode()));
    }
    return true;
}

std::shared_ptr<ItemsAnimator> MergeGameAbstract::CreateItemsAnimator()
{
    return std::make_shared<ItemsAnimator>(*settings, *AnimationHandler(),
                                           ItemsAnimator::OnFinish(this, &MergeGameAbstract::OnAnimationFinished),
                                           *itemTemplate, *itemsContainer, *cellsContainer);
}

std::shared_ptr<MergeItemsController> MergeGameAbstract::CreateBubbleController()
{
    // `UpdateItem` is virtual, so the controller's calls reach a subclass's override through this
    // pointer.
    return std::make_shared<MergeItemsController>(
        *board, *itemsAnimator, *settings, *drag.View(),
        MergeItemsController::UpdateItem(this, &MergeGameAbstract::UpdateItem));
}

std::vector<ResourceSystem::ResourceLoadTask> MergeGameAbstract::GetResourcesForLoading()
{
    IMergeGameBaseResourceManager* resm = GetResm();
    return resm ? resm->GetPreloadGraphResources() : std::vector<ResourceSystem::ResourceLoadTask>();
}

void MergeGameAbstract::_onUpdate()
{
    LocationScene::_onUpdate();
    if (!board)
    {
        return;
    }

    // Placed ahead of the focus test, so the items' timers go on while the scene is without focus.
    mergeItemsController->UpdateWithInterval();
    // Reads and clears the flag in one step: three requests before this frame make one upload. The
    // request is used up even when there is no cloud helper.
    if (std::exchange(executeCloudUploadFlag, false))
    {
        if (auto* cloudHelper = Container::TryGet<Helpers::ICloudHelper>())
        {
            // On the starter, so that the upload goes on even when the helper is a component that is switched off.
            RoutineStarter::StartRoutine(cloudHelper->UploadProgress());
        }
    }
    if (!InFocus())
    {
        return;
    }
    hint.Update();
    UpdateInternal();
}

void MergeGameAbstract::_onActivate()
{
    LocationScene::_onActivate();
    if (!board)
    {
        return;
    }
    // Animations that were cut short when the scene was left have marked nothing.
    marks.Refresh();
    RestartHint();
}

void MergeGameAbstract::RestartHint()
{
    hint.Restart();
}

void MergeGameAbstract::TickItems()
{
    mergeItemsController->Update();
}

void MergeGameAbstract::_onDeactivate()
{
    // The carried item goes back to the board before the base class deactivates the scene.
    RemoveItemOnCursor(true);
    LocationScene::_onDeactivate();
}

void MergeGameAbstract::_onFocus()
{
    LocationScene::_onFocus();
    if (board)
    {
        taskBoard->OnFocus();
    }
}

void MergeGameAbstract::_onFocusLost()
{
    LocationScene::_onFocusLost();
    RemoveItemOnCursor(true);
}

void MergeGameAbstract::_onDestroy()
{
    LocationScene::_onDestroy();
    // A set-up that failed on its settings has a cache already, so it is still cleaned up below.
    if (!luaFunctionCache)
    {
        return;
    }
    luaFunctionCache->DestroyCachedFunctions();
    if (IMergeGameBaseResourceManager* resm = GetResm())
    {
        resm->UnloadAll();
    }
}

void MergeGameAbstract::OnClickItem(CellAbstract& cell)
{
    // The move carries the cell's index, not the cell, so a tap passes the same check as a move
    // made by a script.
    MakeMove(BoardMove::Tapping(cell.Index()));
}

void MergeGameAbstract::OnClickTask(TaskCellAbstract& cell)
{
    MakeMove(BoardMove::TappingTask(moves.TaskIndex(cell)));
}

void MergeGameAbstract::OnBeginDragItem(CellAbstract& cell, const PointerEvent& event)
{
    drag.Begin(cell, event);
}

void MergeGameAbstract::OnDragItem(CellAbstract& /*cell*/, const PointerEvent& event)
{
    drag.Move(event);
}

void MergeGameAbstract::OnEndDragItem(CellAbstract& cell, const PointerEvent& event)
{
    drag.End(cell, event);
}

MoveCheck MergeGameAbstract::MakeScriptMove(const BoardMove& move)
{
    // Must be tested before `MakeMove`, as the move opens a transaction of its own.
    if (TransactionScope::IsAnyOpen())
    {
        Log("A script's move is refused inside an action: a failure of its call would undo the move in the save "
            "alone.");
        return MoveCheck::NotNow;
    }
    return MakeMove(move);
}

void MergeGameAbstract::OnClickBack()
{
    // A close-up that lies over the board, such as a chest's opening as it comes up, keeps the player there until it
    // closes: leaving the board then would only be refused.
    if (const IScenesManager* scenes = ScenesManager(); scenes && scenes->IsCloseup())
    {
        return;
    }
    // Goes straight to the script and needs no board, so it also serves a scene whose set-up ended
    // early.
    LuaHelper()->CallFunction("extern_OnClickBack");
}

void MergeGameAbstract::PlaySound(const std::string& sndName, float volume) const
{
    // The group is put in front of the name: "farm" and "spawn_item" give "farm:spawn_item".
    Audio::SoundPlayer::PlayOnce(SoundGroup() + ":" + sndName, volume);
}

void MergeGameAbstract::PlaySpawnSound() const
{
    PlaySound("spawn_item", Random::Range(SpawnItemSoundVolumeMin, SpawnItemSoundVolumeMax));
}

const BaseChainInfo* MergeGameAbstract::ChainOf(const IBoardItem& item) const
{
    return settings->ChainsInfo().TryGetInfo(item.Type());
}

std::optional<std::string> MergeGameAbstract::GetTaskId(const IBoardItem& item) const
{
    const BaseChainInfo* chain = ChainOf(item);
    // The lower-casing makes "Flowers_3" into "flowers_3", so ids compare equal whatever the case
    // of the locale key.
    return chain ? std::optional(Strings::ToLower(chain->GetItemLocaleKey(item.Level()))) : std::nullopt;
}

void MergeGameAbstract::OnAnimationFinished(bool forced)
{
    // Relies on the animator having taken the finished animation off its count. When three end in
    // turn, the counts are 2, 1 and 0, and only the last goes on. A forced end does nothing here;
    // `_onActivate` refreshes the marks later.
    if (forced || itemsAnimator->AnimationsCount() > 0)
    {
        return;
    }
    // An item that was on the move when the marks were last set has been passed over.
    marks.Refresh();
    TryStartHintController();
    OnBoardQuiet();
}

void MergeGameAbstract::MarkTaskItems()
{
    // The marks come first, so that the script's tutorial check meets a board that is already
    // marked.
    marks.Refresh();
    luaApi->CheckTutorial();
}

void MergeGameAbstract::MarkTaskItemsUnlessForced(bool forced)
{
    if (!forced)
    {
        MarkTaskItems();
    }
}

void MergeGameAbstract::TryStartHintController()
{
    hint.TryStart();
}

void MergeGameAbstract::SpawnItem(CellAbstract& target, const RectTransform& source, SpawnPath path)
{
    // The target must hold its new item already: the save, the seen mark and the animation all
    // read it from there.
    const Ref item = &target.BoardItem();
    // Joins the cell's save and the seen mark, so that one is not kept without the other.
    TransactionScope transaction;
    storage.Save(target);
    storage.MarkSeen(*item);

    // Hides the real item while the animation shows a copy of it on the way.
    item->SetVisibleIcon(false);
    const ItemsAnimator::OnFinish onLanded(this, [this, item](bool forced) {
        // Done for a forced end too; otherwise an animation that was cut short would leave the
        // item invisible in its cell.
        item->SetVisibleIcon(true);
        MarkTaskItemsUnlessForced(forced);
    });
    if (path == SpawnPath::Arc)
    {
        itemsAnimator->Fly(item->Key(), source, target, onLanded);
    }
    else
    {
        itemsAnimator->DropFromBox(item->Key(), source, target, onLanded);
    }
    PlaySpawnSound();
}

bool MergeGameAbstract::ArrangeCell(int index, const std::string& key,
                                    const std::optional<std::vector<std::string>>& contents)
{
    // The range is tested before `Item` is called, so -1 or an index equal to `CellsCount` ends as
    // null, just as a missing board does.
    CellAbstract* cell = board && index >= 0 && index < board->CellsCount() ? board->Item(index) : nullptr;
    if (!cell || cell->HasAnimation() || drag.Active())
    {
        return false;
    }
    // The key is checked before anything is touched, so a refusal leaves the cell and the save as
    // they were. An empty key skips the check, as it means emptying the cell.
    if (!key.empty())
    {
        const auto parts = DataMapper::TryParseBoardItemKey(key);
        if (!parts || !settings->ChainsInfo().TryGetInfo(parts->type))
        {
            return false;
        }
    }

    const TransactionScope transaction;
    // Drops the selection before the item changes, so that it does not outlive the item it was
    // made for.
    SkipSelectedCell();
    UiBoardItemAbstract& item = cell->BoardItem();
    // The old blocker and item are cleared first. For an empty key without contents nothing is
    // assigned afterwards, and the cell is saved empty.
    item.AssignBlocker(std::nullopt);
    item.Hide();
    // Tests whether contents were given, not whether there are any: an empty list still makes a
    // box, one with nothing left in it.
    if (contents)
    {
        item.AssignContainerItems(key, *contents);
    }
    else if (!key.empty())
    {
        item.AssignKey(key);
    }
    storage.Save(*cell);
    MarkTaskItems();
    return true;
}

void MergeGameAbstract::RemoveBlockers(const std::vector<CellAbstract*>& cells)
{
    // All the cells are saved in one call before the first animation starts, so cutting the
    // animations short loses nothing.
    storage.SaveAsUnblocked(cells);
    for (CellAbstract* cell : cells)
    {
        itemsAnimator->RemoveBlocker(*cell);
    }
}

} // namespace Game::MergeGames::Common
