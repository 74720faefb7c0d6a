#pragma once

#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/events/analytics.h"

#include <deque>
#include <memory>
#include <optional>

namespace Platform
{
class Text;
}

namespace OrvelEngine::UI
{
class OrvelImage;
class OrvelTextButton;
} // namespace OrvelEngine::UI

namespace Game::UI
{
class CurrencyButton;
}

namespace Game::GameEvents
{
class IGameEventMergeInfo;
}

namespace Game::MergeGames::Common
{
class EmitterAnimator;
}

namespace Game::MergeGames::MergeEvent1
{

class Board;
class IDbAccess;
class IMergeEventResourceManager;
class LuaApi;
class MergeEventSettings;
class TaskBoard;
class UiBoardItem;

/// The board of a merge event. Its emitters stand on the board and cost event energy, its tasks are one list for the
/// whole event, and every completed task adds event XP, which fills the event's stages. It has no levels, no
/// inventory and no stack of bought items, and its progress lives in the event's info.
///
/// The three events differ only in their info's class, their script and the prefix of their video sources. A scene
/// opened while its event is not the current merge event builds no board, and its back button still works.
class MergeEventSceneAbstract : public Common::MergeGameAbstract
{
public:
    static constexpr float ProgressAnimationTime = 0.5f;

    static void Describe(Type<MergeEventSceneAbstract>& type);

    MergeEventSceneAbstract();
    ~MergeEventSceneAbstract() override;

    /// Null when the board was not built for want of its event.
    GameEvents::IGameEventMergeInfo* EventInfo() const { return eventInfo; }
    /// The XP that the progress bar shows.
    int LocalXp() const { return localXp; }
    int AnalyticsLevel() const { return analytics ? analytics->Level() : 0; }
    /// The tasks completed since the last task-complete windows, oldest first.
    const std::deque<std::string>& CompletedTaskKeys() const { return completedTaskKeys; }
    /// True when no cell is free.
    bool TryShowNoPlaceWindow(int count) const;

    void ModifyXp(int value);
    void OnClickUnlock();
    void OnClickUnlockByAds();

protected:
    /// "me1", "me2" or "me3": the start of the scene's video sources.
    virtual std::string EventPrefix() const = 0;
    /// Whether the info is of this scene's event.
    virtual bool IsOwnEvent(const GameEvents::IGameEventMergeInfo& info) const = 0;

    void _onActivate() override;

    Common::IBaseDbAccess* CreatDbAccess() override;
    std::shared_ptr<Common::LuaApiAbstract> CreateLuaApi(Common::LuaFunctionCache& functions) override;
    std::shared_ptr<Common::ItemsPropertiesStorageAbstract> CreateItemsPropertiesStorage() override;
    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    std::shared_ptr<Common::BaseBoardAbstract> CreateBoard() override;
    void OneTimeInit() override;
    Common::IMergeGameBaseResourceManager* GetResm() const override;
    std::string SoundGroup() const override { return "merge_game"; }
    std::string CurrencyItemSource() const override { return "merge_event1_currency_item"; }

    void UpdateInternal() override;
    void UpdateItem(Common::UiBoardItemAbstract& item, std::int64_t curTime) override;
    void OnBoardQuiet() override;

    void ShowCellInfo() override;
    int GetRemoveBubblePrice(const Common::UiBoardItemAbstract& item) const override;
    Common::BoardSelection::UnlockOffer OfferUnlock(const Common::UiBoardItemAbstract& item) const override;
    bool AllowsSale(const Common::UiBoardItemAbstract& item) const override;
    std::string DescribePlainItem(const Common::UiBoardItemAbstract& item, const std::string& nextName,
                                  const OrvelEngine::LocaleGroup& texts) const override;
    void UpdateBubbleTime(const Common::UiBoardItemAbstract& item) override;
    void OnBubbleBought(const Common::UiBoardItemAbstract& item, int price) override;
    void ShowWinItemInformation(const Common::IBoardItem& item) override;

    void OnUseItem(Common::CellAbstract& cell) override;
    void OnItemMerged(Common::UiBoardItemAbstract& merged, const Common::UiBoardItemAbstract& dragged) override;
    bool IsNeedShowBubbleOnMerge(const Common::UiBoardItemAbstract& merged) override;
    void OnDiamondBubbleCreated(const Common::UiBoardItemAbstract& item) override;

    void OnTaskCompleted(Common::TaskCellAbstract& taskCell) override;
    void OnTaskCellHidden(bool forced) override;

private:
    // The base's parts, as the classes that this scene has made them.
    MergeEvent1::Board& EventBoard() const;
    MergeEvent1::TaskBoard& Tasks() const;
    MergeEventSettings& Settings() const;
    IDbAccess& Storage() const;
    LuaApi& Script() const;
    /// Null when the info item is no emitter.
    UiBoardItem* InfoEmitterItem() const;

    /// The current merge event's info when it is this scene's; null, after an error line, otherwise.
    GameEvents::IGameEventMergeInfo* ResolveEventInfo() const;
    IMergeEventResourceManager* EventResm() const;

    // merge_event_progress.cpp
    /// True when a board of this run is stored; otherwise the rows of the last run are cleared.
    bool TryDeserialize();
    /// The rows of the last run go; how far each emitter key is in its drop cycle stays.
    static void ClearLastRun(IDbAccess& storage);
    /// Only the board flag writes anything.
    void Serialize(Common::SerializationType type);
    void UpdateProgress(int xp);
    void UpdateProgressInfo(float progress, int points, int stageSize);
    void ShowTaskCompleteWindows();
    Routine<void> ShowTaskCompleteWindowsRoutine();

    // merge_event_emitters.cpp
    void DropFromEmitter(Common::CellAbstract& cell, UiBoardItem& emitterItem);
    bool HasEventEnergyFor(int price) const;
    void OnEmitterUnlocked(UiBoardItem& item);
    void UnlockEmitter(UiBoardItem& item, int price);
    void UnlockEmitterByAds(UiBoardItem& item);
    void BlinkEmitters(float alpha);

    // merge_event_panel.cpp
    void SetUpInfoPanel();
    int GetUnlockPrice() const;
    void UpdateEmitterTextInfo();

    Ref<Platform::Text> itemInfo;
    Ref<Platform::Text> itemDesc;
    /// Shown while the panel has nothing to say. Optional.
    Ref<Node> nothingSelected;
    Ref<Button> btnItemInfo;
    Ref<Node> buttonsSection;
    std::vector<Ref<Node>> buttonSectionItems;
    Ref<OrvelEngine::UI::OrvelTextButton> btnUndoButton;
    Ref<Game::UI::CurrencyButton> btnSellItem;
    Ref<OrvelEngine::UI::OrvelTextButton> btnAds;
    Ref<Game::UI::CurrencyButton> btnDiamonds;
    Common::BoardInfoPanel panel{{itemInfo, itemDesc, nothingSelected, btnItemInfo, btnUndoButton, btnSellItem, btnAds,
                                  btnDiamonds, buttonsSection, buttonSectionItems}};
    Ref<OrvelEngine::UI::OrvelImage> progressStar;
    Ref<Platform::Text> progressText;

    Ref<GameEvents::IGameEventMergeInfo> eventInfo;
    std::deque<std::string> completedTaskKeys;
    /// Completed tasks whose cells are shrinking away, oldest first.
    std::deque<Ref<Common::TaskCellAbstract>> hidingTaskCells;
    std::unique_ptr<Common::EmitterAnimator> emitterAnimator;
    std::optional<MergeEvent1::Analytics> analytics;
    bool progressCheck = false;
    bool showingTaskWindows = false;
    int localXp = 0;
};

} // namespace Game::MergeGames::MergeEvent1
