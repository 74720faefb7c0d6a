#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/bank/pass_sale.h"
#include "game/bank/store_wait.h"
#include "game/events/game_events_manager.h"
#include "game/screens/events/win_game_event_info.h"
#include "game/ui/vocabulary.h"
#include "platform/objects/template.h"
#include "platform/routines/routine.h"

#include <memory>
#include <vector>

namespace Platform
{
class ScrollRect;
class Slider;
class Text;
} // namespace Platform

namespace Game::UI
{
class ImageSpinner;
}

namespace OrvelEngine::ResourceSystem
{
class AtlasPicturesAhead;
}

namespace Game::Bank
{
class IBankManager;
class PurchaseActivity;
} // namespace Game::Bank

namespace Game::Bank::ProductGroups::Content
{
class IBestDealStoreContent;
}

namespace Game::GameEvents
{
class GoldenPassItem;
}

namespace Game::Windows
{

/// The countdown that the pass's own windows show, closing them the frame after the pass's time runs out.
class GoldenPassCountdown final : public Object
{
public:
    void Start(WindowAbstract& window, GameEvents::IGameEventGoldenPassInfo& info, Text* text);
    void Stop();

private:
    void Update(TimeSpan time);
    void OnFinish();
    Routine<> CloseNextFrame();

    Ref<WindowAbstract> window;
    Ref<GameEvents::IGameEventGoldenPassInfo> info;
    Ref<Text> text;
    bool listening = false;
};

/// The pass's track: every item's free and paid rewards, the keys toward the current item, and the progress made since
/// the track was last shown, played item by item. Argument: the pass's info.
class WinGoldenPass final : public WindowAbstract, public ResourceSystem::ILoadingQueueBuilder
{
public:
    /// One item's share of the progress animation: keys from, keys to, and the item's cost.
    struct AnimData
    {
        int index = 0;
        int from = 0;
        int to = 0;
        int total = 0;

        bool operator==(const AnimData&) const = default;
    };

    static constexpr const char* ScrollPositionValueName = "gp_scroll_pos";
    static constexpr const char* SpritesGroup = "golden_pass_win";

    static void Describe(Type<WinGoldenPass>& type);

    /// The steps from what the track last showed to where the pass stands now; none within one item.
    static std::vector<AnimData> ProgressSteps(const GameEvents::IGameEventGoldenPassInfo& info);

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    void OnClosePressed() override;
    void OnClose(bool forced) override;
    void OnActivateClick();
    void OnClaimItemClick(int index, bool paid);

protected:
    void Initialize(const WindowArgs& args) override;

private:
    void BuildRow(int index);
    /// Builds the rows that are in view, and then up to `ahead` more, nearest the view first. True while some are left.
    bool BuildRows(int ahead);
    Routine<> BuildRowsAhead();
    void ShowCurrentItem();
    void RestoreScroll();
    void DoAnimation();
    void PlayStep(std::size_t step);
    void OnStepEnd(std::size_t step, bool forced);
    /// What the track last showed becomes where the pass stands.
    void MarkProgressShown();
    void SetInteractable(bool value);
    void OnPurchased();
    void ShowProgress(int index, float keys, int total);

    Ref<Text> timerText;
    Ref<Node> progressPanel;
    Ref<Slider> progressSlider;
    Ref<Text> progressText;
    Ref<Text> indexText;
    Ref<Button> btnInfo;
    Ref<Button> btnActivate;
    Ref<ScrollRect> itemsScrollRect;
    Ref<RectTransform> itemsContent;
    std::shared_ptr<Template> itemTemplate;

    AnimationHandler animationHandler;
    GoldenPassCountdown countdown;
    Bank::PassSaleWatch passWatch;
    Ref<GameEvents::IGameEventGoldenPassInfo> info;
    /// A row per item; one that is not built yet has a stand-in of its size in its place in the list.
    std::vector<Ref<GameEvents::GoldenPassItem>> items;
    std::vector<Ref<Node>> standIns;
    /// Whether each item is shown reached, for the rows that are built later.
    std::vector<bool> reached;
    RoutineHandle building;
    bool interactable = true;
    std::vector<AnimData> steps;
};

/// Buys the pass's paid track: its price once the store is ready, and the energy it adds. Argument: the pass's info.
class WinGoldenPassPurchase final : public WindowAbstract, public ResourceSystem::ILoadingQueueBuilder
{
public:
    static void Describe(Type<WinGoldenPassPurchase>& type);

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    void OnOkPressed() override;
    void OnClose(bool forced) override;

    /// After a purchase, once the window has closed.
    OrvelEvent<> OnPurchase;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    void SetPrice();
    /// Once the pass is no longer for sale, its button is gone, and a pass paid meanwhile closes the window.
    void OnSaleEnded();

    Ref<UI::ImageSpinner> spinner;
    Ref<Text> timerText;
    Ref<Text> energyBonusText;
    Ref<Text> btnOkCaption;

    GoldenPassCountdown countdown;
    Ref<GameEvents::IGameEventGoldenPassInfo> info;
    Ref<Bank::IBankManager> bankManager;
    std::shared_ptr<Bank::ProductGroups::Content::IBestDealStoreContent> storeContent;
    std::shared_ptr<Bank::PurchaseActivity> activity;
    Bank::StoreWait storeWait;
    Bank::PassSaleWatch passWatch;
};

/// Announces a new pass on the main screen; closing it starts the pass and opens its track.
class WinGoldenPassIntro final : public WinGameEventInfoAbstract
{
public:
    static void Describe(Type<WinGoldenPassIntro>& type);

    WinGoldenPassIntro();
    ~WinGoldenPassIntro() override;

    std::string ResName() const override { return "golden_pass_intro_win"; }
    void OnOpenCompleted(bool forced) override;
    void OnClose(bool forced) override;

private:
    /// The track's art, decoded on the workers while the player reads, for the track that opens as this window closes.
    std::unique_ptr<ResourceSystem::AtlasPicturesAhead> trackArt;
};

/// Tells that the pass has ended and that its unclaimed rewards were granted.
class WinGoldenPassFinished final : public WinGameEventInfoAbstract
{
public:
    static void Describe(Type<WinGoldenPassFinished>& type);

    std::string ResName() const override { return "golden_pass_finished_win"; }
    bool HasTimer() const override { return false; }
};

/// How the pass works, in pictures and words.
class WinGoldenPassHelp final : public WindowAbstract, public ResourceSystem::ILoadingQueueBuilder
{
public:
    static void Describe(Type<WinGoldenPassHelp>& type);

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
};

void RegisterGoldenPassWindowTypes();

} // namespace Game::Windows
