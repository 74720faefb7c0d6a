#pragma once

#include "engine/core/logger.h"
#include "engine/resources/loading/resource_load_task.h"
#include "engine/scenes/location/location_scene.h"
#include "game/merge/common/scene/board_bubbles.h"
#include "game/merge/common/scene/board_drag.h"
#include "game/merge/common/scene/board_drop.h"
#include "game/merge/common/scene/board_sale.h"
#include "game/merge/common/scene/board_storage.h"
#include "game/merge/common/scene/board_taps.h"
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
class PairHintController;
class TaskBoardAbstract;

/// The scene of a merge board, with the rules that all boards share: taps, drag and drop, merging, completing tasks,
/// the sale and its undo, bubbles and the hint. A subclass supplies its own parts through the factories, says where
/// items come from and what a task is worth, and shows the info panel.
///
/// The scene keeps the board's state, its life, the selection, the task marks and what scripts call by name. Each rule
/// of one topic is a part that it owns and that works on that state: `BoardTaps`, `BoardDrag`, `BoardDrop` (the drop
/// and the merge), `BoardBubbles`, `BoardSale` and `BoardStorage` (what is written for the board's cells).
///
/// Whatever the player does is saved at once and in one transaction, ahead of the animation that shows it.
class MergeGameAbstract : public LocationScene,
                          public IItemEventsHandler,
                          public ITaskEventsHandler,
                          public ResourceSystem::ILoadingQueueBuilder
{
public:
    static constexpr float BoardItemClickSoundVolume = 0.5f;
    static constexpr float CreateTaskItemSoundVolume = 1;
    static constexpr float EmitterLockedSoundVolume = 1;
    static constexpr float EmitterUnlockSoundVolume = 0.5f;
    static constexpr float LevelCompletedSoundVolume = 1;
    static constexpr float MergeItemsSoundVolume = 1;
    static constexpr float RemoveBubbleSoundVolume = 1;
    static constexpr float RemoveItemSoundVolume = 1;
    static constexpr float SpawnBubbleSoundVolume = 1;
    static constexpr float SpawnItemSoundVolumeMin = 0.7f;
    static constexpr float SpawnItemSoundVolumeMax = 1;
    static constexpr float TaskCompletedSoundVolume = 1;
    static constexpr float PairItemsHintTime = 1;

    static void Describe(Type<MergeGameAbstract>& type);

    MergeGameAbstract();
    ~MergeGameAbstract() override;

    /// Null when the initialisation ended early. Such a scene does no board work, but its back button works.
    BaseBoardAbstract* Board() const { return board.get(); }
    TaskBoardAbstract* TaskBoard() const;
    CellAbstract* SelectedCell() const { return selectedCell; }
    bool HasItemOnCursor() const { return drag.Active(); }
    bool HasUndoData() const { return sale.HasUndoData(); }

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;

    void OnClickItem(CellAbstract& cell) override;
    void OnBeginDragItem(CellAbstract& cell, const PointerEvent& event) override;
    void OnDragItem(CellAbstract& cell, const PointerEvent& event) override;
    void OnEndDragItem(CellAbstract& cell, const PointerEvent& event) override;
    void OnClickTask(TaskCellAbstract& cell) override;

    void OnClickBack();
    void OnClickSellItem();
    void OnClickUndoButton();

    /// A sound of the SoundGroup.
    void PlaySound(const std::string& sndName, float volume) const;
    void PlaySpawnSound() const;

protected:
    /// What the info panel says.
    struct ItemTexts
    {
        std::string title;
        std::string description;
    };

    /// How a new item travels to its cell.
    enum class SpawnPath
    {
        Arc,
        Bounce,
    };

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
    virtual std::shared_ptr<LuaApiAbstract> CreateLuaApi() = 0;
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
    /// The source under which collected currency items are reported.
    virtual std::string CurrencyItemSource() const = 0;

    /// Runs in every frame in which the scene has the focus. It should not allocate.
    virtual void UpdateInternal() = 0;
    /// Runs once a second for each item. This one counts its bubble down.
    virtual void UpdateItem(UiBoardItemAbstract& item, std::int64_t curTime);
    /// The last running animation has ended by itself.
    virtual void OnBoardQuiet() {}

    /// Shows `infoItem`, which may be null, in the info panel. Not called for an item of an unknown chain.
    virtual void ShowCellInfo() = 0;
    /// The bubble around `infoItem` has a second less to live.
    virtual void UpdateBubbleTime(const UiBoardItemAbstract& item) = 0;
    /// The description of a usable item of an ordinary chain. `nextName` is empty at the top level.
    virtual std::string DescribePlainItem(const UiBoardItemAbstract& item, const std::string& nextName) const;
    virtual void ShowWinItemInformation(const IBoardItem& item) = 0;

    /// A second tap on an ordinary item that no task wants.
    virtual void OnUseItem(CellAbstract& /*cell*/) {}
    /// An ordinary item is let go over something that is neither a task that wants it nor a cell. To keep it, store
    /// `itemOnCursor`'s key and give true: the item then leaves the board. Otherwise it goes back.
    virtual bool TryDropOutsideBoard(Node& /*entered*/) { return false; }
    /// `merged` has risen a level and is about to be saved.
    virtual void OnItemMerged(UiBoardItemAbstract& /*merged*/, const UiBoardItemAbstract& /*dragged*/) {}
    virtual bool IsNeedShowBubbleOnMerge(const UiBoardItemAbstract& merged) = 0;
    virtual void OnDiamondBubbleCreated(const UiBoardItemAbstract& /*item*/) {}
    virtual void OnMergeAnimCompleted(CellAbstract& /*cell*/) {}

    /// The task has left the open ones: reward it and save that.
    virtual void OnTaskCompleted(TaskCellAbstract& taskCell) = 0;
    /// A completed task's cell has shrunk away. No tween may start when that was `forced`.
    virtual void OnTaskCellHidden(bool forced) = 0;
    /// The marks have been brought in line with the keys that the open tasks ask for.
    virtual void OnTaskItemsMarked(const std::set<std::string>& /*openKeys*/) {}

    virtual int GetItemSellPrice(const UiBoardItemAbstract& item);
    virtual void OnSellItem(CellAbstract& cell);

    ConsoleLogger Logger() const { return ConsoleLogger(typeid(*this)); }
    /// Null, after an error line, for an unknown chain.
    const BaseChainInfo* ChainOf(const IBoardItem& item) const;
    /// "flowers_3"; nothing for an unknown chain.
    std::optional<std::string> GetTaskId(const IBoardItem& item) const;

    /// A change of the selection drops the undo record.
    void SelectCell(CellAbstract* cell, bool animated = true);
    void UpdateCellInfo(UiBoardItemAbstract* item);
    void SkipSelectedCell();
    ItemTexts GetInfoTexts() const;
    /// Whether `infoItem` is a usable item of an ordinary chain, and no sale waits to be undone.
    virtual bool IsInfoItemSellable() const;

    /// Marks the items that a task wants and the tasks that can be completed, and lets the script check its tutorials.
    void MarkTaskItems();
    void TryStartHintController();
    void FindPairForHint();

    /// For an item just put into `target`: saves it, marks it as seen, and flies it in from `source` with a sound.
    void SpawnItem(CellAbstract& target, const RectTransform& source, SpawnPath path);
    /// Uncovers the items of these cells, saves them and marks them as seen.
    void RemoveBlockers(const std::vector<CellAbstract*>& cells);
    /// Asks for one upload of the progress, in the next frame.
    void ExecuteCloudSync() { executeCloudUploadFlag = true; }

    /// Ends a running drag.
    void RemoveItemOnCursor(bool returnOnBoard) { drag.Cancel(returnOnBoard); }
    void SkipUndoCell() { sale.Forget(); }
    /// Drops the undo record, if there is one, together with the panel that offers it.
    void SkipUndoCellInternal();

    /// These open the bubble of `infoItem`. Without a service for videos the second does nothing.
    void RemoveBubbleByDiamonds(int price, const std::string& source, Callback<void()> onSuccess);
    void RemoveBubbleByAds(const std::string& source, Callback<void()> onSuccess);
    static bool IsRewardedVideoOffered();

    /// What is written for the board's cells.
    BoardStorage& CellStorage() { return storage; }
    BoardBubbles& Bubbles() { return bubbles; }

    Ref<RectTransform> selection;
    Ref<TaskBoardAbstract> taskBoard;

    Ref<OrvelEngine::Windows::IWindowsManager> windowsManager;
    Ref<IPlayerGame> player;
    Ref<Helpers::ICurrencyHelper> currencyHelper;
    Ref<IBaseDbAccess> dbAccess;

    std::shared_ptr<LuaFunctionCache> luaFunctionCache;
    std::shared_ptr<LuaApiAbstract> luaApi;
    std::shared_ptr<MergeGameSettingsAbstract> settings;
    std::shared_ptr<PairHintController> hintController;
    std::shared_ptr<ItemsAnimator> itemsAnimator;
    std::shared_ptr<ItemsPropertiesStorageAbstract> itemsPropertiesStorage;
    std::shared_ptr<MergeItemsController> mergeItemsController;

    /// One cell and one background for each cell of the settings' board.
    std::vector<Ref<CellAbstract>> pool;
    std::vector<Ref<CellBack>> poolCellBacks;

    /// Holds the dragged item. Its cell's own view is hidden meanwhile, so that cell counts as free.
    Ref<UiBoardItemAbstract> itemOnCursor;
    Ref<UiBoardItemAbstract> infoItem;

private:
    friend class BoardBubbles;
    friend class BoardDrag;
    friend class BoardDrop;
    friend class BoardStorage;
    friend class BoardTaps;
    friend class BoardSale;

    void OnAnimationFinished(bool forced);
    void RefreshTaskMarks();
    void MarkTaskItemsUnlessForced(bool forced);

    // merge_game_info.cpp
    std::string GetItemTitle(const UiBoardItemAbstract& item, const BaseChainInfo& chain) const;
    std::string GetItemDescription(const UiBoardItemAbstract& item, const BaseChainInfo& chain) const;

    Ref<GridLayoutGroup> cellBacksContainer;
    Ref<GridLayoutGroup> cellsContainer;
    Ref<RectTransform> itemsContainer;
    Ref<Button> backButton;
    Ref<CellAbstract> cellTemplate;
    Ref<CellBack> evenCellBackTemplate;
    Ref<CellBack> oddCellBackTemplate;
    Ref<UiBoardItemAbstract> itemTemplate;

    std::shared_ptr<BaseBoardAbstract> board;
    Ref<CellAbstract> selectedCell;
    bool executeCloudUploadFlag = false;

    BoardStorage storage{*this};
    BoardTaps taps{*this};
    BoardDrag drag{*this};
    BoardDrop drop{*this};
    BoardBubbles bubbles{*this};
    BoardSale sale{*this};
};

} // namespace Game::MergeGames::Common
