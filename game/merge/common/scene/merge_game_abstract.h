#pragma once

#include "engine/core/logger.h"
#include "engine/resources/loading/resource_load_task.h"
#include "engine/scenes/location/location_scene.h"
#include "game/merge/common/scene/board_bubbles.h"
#include "game/merge/common/scene/board_drag.h"
#include "game/merge/common/scene/board_drop.h"
#include "game/merge/common/scene/board_hint.h"
#include "game/merge/common/scene/board_info_panel.h"
#include "game/merge/common/scene/board_moves.h"
#include "game/merge/common/scene/board_sale.h"
#include "game/merge/common/scene/board_scene.h"
#include "game/merge/common/scene/board_selection.h"
#include "game/merge/common/scene/board_storage.h"
#include "game/merge/common/scene/board_taps.h"
#include "game/merge/common/scene/board_task_marks.h"
#include "game/merge/common/views/cells.h"

#include <memory>
#include <set>

namespace Platform
{
class GridLayoutGroup;
}

namespace OrvelEngine::Windows
{
class IWindowsManager;
}

namespace Game
{
class IPlayerGame;
}

namespace Game::Helpers
{
class ICurrencyHelper;
}

namespace Game::MergeGames::Common
{

class BaseBoardAbstract;
class BaseChainInfo;
class IBaseDbAccess;
class IMergeGameBaseResourceManager;
class ItemsAnimator;
class ItemsPropertiesStorageAbstract;
class LuaApiAbstract;
class LuaFunctionCache;
class MergeItemsController;
class TaskBoardAbstract;

/// The scene of a merge board, with the rules that all boards share: taps, drag and drop, merging, completing tasks,
/// the sale and its undo, bubbles and the hint. A subclass supplies its own parts through the factories, says where
/// items come from and what a task is worth, and shows the info panel.
///
/// The scene keeps the board's life and what scripts call by name. Each rule of one topic is a part that it owns:
/// `BoardTaps`, `BoardDrag` (with the carried item), `BoardDrop` (the drop and the merge), `BoardBubbles`, `BoardSale`,
/// `BoardSelection` (with the info panel), `BoardTaskMarks`, `BoardHint` and `BoardStorage` (what is written for the
/// board's cells). A part is handed the scene's `IBoardScene` side, the hooks of its own that the scene implements, the
/// narrow side of each peer that it calls (`board_peers.h`) where it has one, and the handles of the objects it works
/// on, read-only where it only reads them, and reaches nothing else. `BoardMoves`, the one door for moves, is the part
/// that holds the others whole. A subclass adds to a rule by overriding the `Hooks` of its part, which the scene
/// inherits.
///
/// A subclass reads what the scene has fetched and made through the accessors below, and writes none of it.
///
/// Whatever the player does is a `BoardMove`, saved at once and in one transaction, ahead of the animation that shows
/// it: the cells' taps and drags become moves here, and scripts make them through `MakeMove`, outside any action.
class MergeGameAbstract : public LocationScene,
                          public IItemEventsHandler,
                          public ITaskEventsHandler,
                          public ResourceSystem::ILoadingQueueBuilder,
                          public IBoardScene,
                          private BoardTaps::Hooks,
                          private BoardDrop::Hooks,
                          private BoardBubbles::Hooks,
                          private BoardSale::Hooks,
                          private BoardSelection::Hooks,
                          private BoardTaskMarks::Hooks,
                          private BoardMoves::Hooks
{
public:
    static void Describe(Type<MergeGameAbstract>& type);

    MergeGameAbstract();
    ~MergeGameAbstract() override;

    /// Null when the initialisation ended early. Such a scene does no board work, but its back button works.
    BaseBoardAbstract* Board() const { return board.get(); }
    TaskBoardAbstract* TaskBoard() const;
    CellAbstract* SelectedCell() const override { return picked.Selected(); }
    bool HasItemOnCursor() const override { return drag.Active(); }
    bool OffersRewardedVideo() const override { return IsRewardedVideoOffered(); }
    bool HasUndoData() const { return sale.HasUndoData(); }
    /// The board's animations that are running; none without a board.
    int AnimationsCount() const;

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;

    void OnClickItem(CellAbstract& cell) override;
    void OnBeginDragItem(CellAbstract& cell, const PointerEvent& event) override;
    void OnDragItem(CellAbstract& cell, const PointerEvent& event) override;
    void OnEndDragItem(CellAbstract& cell, const PointerEvent& event) override;
    void OnClickTask(TaskCellAbstract& cell) override;

    /// Puts a plain item of `key` into the cell of `index`, uncovered, or empties the cell for an empty key, with the
    /// contents of a box when they are given, and saves the cell: for a test that sets up a board. False, changing
    /// nothing, without a board, while an item is carried, for a busy or unknown cell, or for a key of no known chain.
    /// Scripts have no such call: what they do to the board is a move.
    bool ArrangeCell(int index, const std::string& key, const std::optional<std::vector<std::string>>& contents = {});

    /// Whether the board allows `move` now.
    MoveCheck CheckMove(const BoardMove& move) const { return moves.Check(move); }
    /// Plays `move`, if the board allows it, in one save transaction; gives what `CheckMove` said.
    MoveCheck MakeMove(const BoardMove& move) { return moves.Make(move); }
    /// `MakeMove` for a script, which is refused as `NotNow`, with an error line, while an action is open around the
    /// call: a script call that fails there undoes the move's rows, but the board cannot take its cells back.
    MoveCheck MakeScriptMove(const BoardMove& move);

    void OnClickBack();
    void OnClickSellItem();
    void OnClickUndoButton();

    /// A sound of the SoundGroup.
    void PlaySound(const std::string& sndName, float volume) const override;
    void PlaySpawnSound() const;

    /// Whether this build has a service for rewarded videos.
    static bool IsRewardedVideoOffered();

protected:
    using LocationScene::OnClickItem;

    // An override of one of these calls it first, and must then allow for a scene without a Board.
    void _onInit() override;
    void _onUpdate() override;
    void _onActivate() override;
    void _onDeactivate() override;
    void _onFocus() override;
    void _onFocusLost() override;
    void _onDestroy() override;

    // The parts of the board, asked for in this order. The container owns the storage and the resource manager.
    virtual IBaseDbAccess* CreatDbAccess() = 0;
    /// Over the cached functions of the scene's script.
    virtual std::shared_ptr<LuaApiAbstract> CreateLuaApi(LuaFunctionCache& functions) = 0;
    /// Fills the two pools. False ends the initialisation.
    virtual bool CreateUiElements();
    virtual std::shared_ptr<ItemsAnimator> CreateItemsAnimator();
    virtual std::shared_ptr<ItemsPropertiesStorageAbstract> CreateItemsPropertiesStorage() = 0;
    virtual std::shared_ptr<BaseBoardAbstract> CreateBoard() = 0;
    virtual std::shared_ptr<MergeItemsController> CreateBubbleController();
    /// Runs last, and only when all of the above exist.
    virtual void OneTimeInit() = 0;

    /// May be null, and is also asked for before the initialisation.
    virtual IMergeGameBaseResourceManager* GetResm() const = 0;
    /// The global value that holds the board's progress; empty for a board that keeps none there.
    virtual std::string DatabaseSerializationKey() const { return {}; }
    virtual std::string SoundGroup() const { return SceneName(); }

    /// Runs in every frame in which the scene has the focus. It should not allocate.
    virtual void UpdateInternal() = 0;
    /// Runs once a second for each item. This one counts its bubble down.
    virtual void UpdateItem(UiBoardItemAbstract& item, std::int64_t curTime);
    /// The last running animation has ended by itself.
    virtual void OnBoardQuiet() {}

    int GetItemSellPrice(const UiBoardItemAbstract& item) override;
    void OnSellItem(CellAbstract& cell) override;

    ConsoleLogger Logger() const override { return ConsoleLogger(typeid(*this)); }
    const BaseChainInfo* ChainOf(const IBoardItem& item) const override;
    /// "flowers_3"; nothing for an unknown chain.
    std::optional<std::string> GetTaskId(const IBoardItem& item) const;

    void SelectCell(CellAbstract* cell, bool animated = true) override { picked.Select(cell, animated); }
    void UpdateCellInfo(UiBoardItemAbstract* item) override { picked.ShowInfo(item); }
    void SkipSelectedCell() override;
    /// Fills the panel for `InfoItem` by the rule of every board (`BoardSelection::ShowPanel`).
    void ShowInfoPanel(BoardInfoPanel& panel);
    /// The information window about the selected cell's item; nothing without one.
    void OnItemInfoButtonClick();
    /// Opens the bubble of `InfoItem` for a video, with the source `prefix` + "_bubble" or "_open_bubble" by its kind.
    /// False, doing nothing, for an item in no bubble.
    bool RemoveInfoBubbleByAds(const std::string& prefix);

    void MarkTaskItems() override;
    void TryStartHintController() override;

    void SpawnItem(CellAbstract& target, const RectTransform& source, SpawnPath path) override;
    /// Uncovers the items of these cells, saves them and marks them as seen.
    void RemoveBlockers(const std::vector<CellAbstract*>& cells);
    /// Asks for one upload of the progress, in the next frame.
    void ExecuteCloudSync() { executeCloudUploadFlag = true; }

    /// The board's one door for moves, for a part that a subclass owns.
    BoardMoves& Moves() { return moves; }
    /// Ends a running drag.
    void RemoveItemOnCursor(bool returnOnBoard) { drag.Cancel(returnOnBoard); }
    /// The view that shows a dragged item, hidden while none is; null before the board is made.
    UiBoardItemAbstract* ItemOnCursor() const { return drag.View(); }
    void SkipUndoCell() { sale.Forget(); }
    void SkipUndoCellInternal() override;

    /// These open the bubble of `InfoItem` by the board's `OpenBubble` move: for its diamonds, with the bank when
    /// they are short; or for a video, shown under `source` and made when its reward arrives. Without a service for
    /// videos the second does nothing.
    void RemoveBubbleByDiamonds();
    void RemoveBubbleByAds(const std::string& source);

    /// Restarts the idle time of the hint, as a board that has just been built or entered needs.
    void RestartHint();
    /// Gives every item its second's update at once, as a board that has just been built needs.
    void TickItems();

    // What the initialisation has fetched and made, for the subclass and the parts that it owns. Each is null until
    // then, and stays null after an early end. The handles stay put, so a part may hold on to one from the start.
    const Ref<OrvelEngine::Windows::IWindowsManager>& WindowsManager() const { return windowsManager; }
    const Ref<IPlayerGame>& Player() const { return player; }
    const Ref<Helpers::ICurrencyHelper>& CurrencyHelper() const { return currencyHelper; }
    LuaApiAbstract& ScriptApi() const { return *luaApi; }
    const std::shared_ptr<MergeGameSettingsAbstract>& BoardSettings() const { return settings; }
    const std::shared_ptr<ItemsPropertiesStorageAbstract>& ItemsProperties() const { return itemsPropertiesStorage; }
    /// The handle of `Board`, for a part that a subclass owns.
    const std::shared_ptr<BaseBoardAbstract>& BoardHandle() const { return board; }
    /// One cell and one background for each cell of the settings' board.
    const std::vector<Ref<CellAbstract>>& CellPool() const { return pool; }
    const std::vector<Ref<CellBack>>& CellBackPool() const { return poolCellBacks; }
    /// What is written for the board's cells.
    BoardStorage& CellStorage() { return storage; }
    BoardBubbles& Bubbles() { return bubbles; }
    /// The item that the info panel shows; null while it shows none.
    UiBoardItemAbstract* InfoItem() const { return picked.InfoItem(); }
    /// What the player has picked, and what the info panel says about it.
    const BoardSelection& Selection() const { return picked; }

private:
    const Object* CallbackOwner() const override { return this; }
    bool AcceptsInput() const override { return InFocus(); }
    void MarkTaskItemsUnlessForced(bool forced) override;

    void OnAnimationFinished(bool forced);

    // Set by the scene's template.
    /// The frame over the selected cell.
    Ref<RectTransform> selection;
    Ref<TaskBoardAbstract> taskBoard;
    Ref<GridLayoutGroup> cellBacksContainer;
    Ref<GridLayoutGroup> cellsContainer;
    Ref<RectTransform> itemsContainer;
    Ref<Button> backButton;
    Ref<CellAbstract> cellTemplate;
    Ref<CellBack> evenCellBackTemplate;
    Ref<CellBack> oddCellBackTemplate;
    Ref<UiBoardItemAbstract> itemTemplate;

    Ref<OrvelEngine::Windows::IWindowsManager> windowsManager;
    Ref<IPlayerGame> player;
    Ref<Helpers::ICurrencyHelper> currencyHelper;
    Ref<IBaseDbAccess> dbAccess;

    std::shared_ptr<LuaFunctionCache> luaFunctionCache;
    std::shared_ptr<LuaApiAbstract> luaApi;
    std::shared_ptr<MergeGameSettingsAbstract> settings;
    std::shared_ptr<ItemsAnimator> itemsAnimator;
    std::shared_ptr<ItemsPropertiesStorageAbstract> itemsPropertiesStorage;
    std::shared_ptr<BaseBoardAbstract> board;
    std::shared_ptr<MergeItemsController> mergeItemsController;

    std::vector<Ref<CellAbstract>> pool;
    std::vector<Ref<CellBack>> poolCellBacks;

    bool executeCloudUploadFlag = false;

    BoardStorage storage{{dbAccess, itemsPropertiesStorage}};
    BoardHint hint{{*this, board}};
    BoardTaps taps{
        {*this, *this, storage, drag, board, taskBoard, itemsAnimator, hint.Controller(), luaApi, currencyHelper}};
    BoardDrag drag{{*this, moves, drop, sale, board, itemsAnimator, hint.Controller(), luaApi}};
    BoardDrop drop{
        {*this, *this, storage, taps, bubbles, drag, board, taskBoard, itemsAnimator, hint.Controller(), luaApi}};
    BoardBubbles bubbles{{*this, *this, storage, drag, currencyHelper, board, itemsAnimator, mergeItemsController,
                          luaApi, settings, picked}};
    BoardSale sale{{*this, *this, storage, itemsAnimator, hint.Controller(), currencyHelper}};
    BoardSelection picked{{*this, *this, sale, *this, selection, itemsAnimator, luaApi}};
    BoardTaskMarks marks{{*this, *this, picked, drag, board, taskBoard}};
    BoardMoves moves{{*this, *this, pool, taps, drag, drop, sale, picked, bubbles, board, taskBoard}};
};

} // namespace Game::MergeGames::Common
