#pragma once

#include "engine/input/ui_input_events_blocker.h"
#include "engine/scenes/location/location_scene.h"
#include "engine/ui/widgets/orvel_text_button.h"
#include "game/ui/dialogs/back_key_handlers.h"
#include "game/ui/vocabulary.h"
#include "platform/ui/controls/slider.h"

#include <vector>

namespace Game
{
class IPlayerGame;
}

namespace Game::MergeGames::MergeGame
{
class IAreaManager;
class IConversationController;
} // namespace Game::MergeGames::MergeGame

namespace Game::UI
{

/// The home scene. It shows the area's progress as the player last saw it, until its script has that animated. The
/// script also decides where the play and collections buttons lead.
class MainScreen final : public LocationScene, public IInputEventsBlocker
{
public:
    static void Describe(Type<MainScreen>& type);

    void OnInit() override;
    std::string GetLuaScriptPath() const override;
    bool IsSceneDragEnabled() override { return false; }

    /// True while any of the screen's blockers takes input.
    bool EventsEnabled() const override;
    void SetEventsEnabled(bool value) override;

    /// Fills the bar up to the present progress and, when that completes an area, plays the areas window.
    /// `onAnimFinished` is told whether it was cut short. False, and no call, when there is nothing new to show.
    bool AnimateAreaProgress(Callback<void(bool forced)> onAnimFinished = {});

protected:
    void _onActivate() override;
    void _onDeactivate() override;
    void _onFocusLost() override;

private:
    /// Whether the player has entered an area since last leaving the screen.
    bool IsAreaChanged() const;
    void UpdateButtons();
    void UpdateAreaButton(int completed, bool allowPrevArea);
    void FinishAreaProgress(bool newArea, bool forced, const Callback<void(bool)>& onAnimFinished);
    void OpenAreaWindow(bool areaCompleted, const Callback<void()>& onClosed = {});
    void SetupNotifications();

    void OnClickPlay();
    void OnClickRateUs();
    void OnRated();

    Ref<OrvelButton> btnOptions;
    Ref<OrvelTextButton> btnPlay;
    Ref<OrvelTextButton> btnAreas;
    Ref<OrvelButton> btnLeaderboard;
    Ref<OrvelButton> btnCollections;
    Ref<OrvelButton> btnFortuneWheel;
    Ref<OrvelButton> btnRateUs;
    Ref<Text> btnRateUsRewardAmount;
    Ref<Slider> btnAreasSlider;
    std::vector<Ref<UiInputEventsBlocker>> uiInputEventsBlockers;
    Ref<AppExitHandler> appExitHandler;

    Ref<IPlayerGame> player;
    Ref<MergeGames::MergeGame::IAreaManager> areaManager;
    Ref<MergeGames::MergeGame::IConversationController> conversationController;
};

} // namespace Game::UI
