#pragma once

#include "engine/scenes/base/component_init_order.h"
#include "engine/ui/badges/badge.h"
#include "game/events/game_events_manager.h"
#include "game/ui/vocabulary.h"

#include <string>
#include <vector>

namespace OrvelEngine
{
class LocationScene;
}

namespace OrvelEngine::Windows
{
class WindowAbstract;
}

namespace OrvelEngine::UI
{
class OrvelButton;
class OrvelTextButton;
} // namespace OrvelEngine::UI

namespace Platform
{
class CanvasGroup;
class Text;
} // namespace Platform

namespace Game::UI
{
class RewardsPanel;
}

namespace Game::GameEvents
{

/// The badge of the pass's button, which tells the button each time its count changes.
class GoldenPassButtonBadge final : public OrvelEngine::UI::Badges::BadgeMultiple
{
public:
    static void Describe(Type<GoldenPassButtonBadge>& type);

    OrvelEvent<int> OnValueChanged;

protected:
    void OnStatusChanged() override;
};

/// The main screen's button of a running golden pass: the keys toward the current item, and a tap opens the pass. It
/// hides while no started pass has items left to reach.
class GoldenPassButton final : public Component, public OrvelEngine::IRequireSceneInstance
{
public:
    static void Describe(Type<GoldenPassButton>& type);

    void SetSceneInstance(OrvelEngine::SceneBase& scene) override;
    void OnClick();
    /// Looks for the pass again; true when one is bound.
    bool UpdateEvent();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    IGameEventGoldenPassInfo* GetEvent() const;
    void AssignEvent(IGameEventGoldenPassInfo* info);
    void Subscribe();
    void Unsubscribe();
    void SetValue();
    void OnValueChanged();
    void OnBadgeValueChanged(int value);
    void TimerFinished();
    /// A pass starts from its windows: the button looks again as each window closes while it has none.
    void OnWindowClosed(OrvelEngine::Windows::WindowAbstract* window);

    Ref<Text> text;
    Ref<OrvelEngine::UI::OrvelButton> button;
    Ref<GoldenPassButtonBadge> badge;
    /// Named by the template; the button finds the pass by its own name.
    std::string EventName;

    Ref<OrvelEngine::LocationScene> scene;
    Ref<IGameEventsManager> geManager;
    Ref<IGameEventGoldenPassInfo> eventInfo;
    std::string valueTemplate;
    bool subscribed = false;
};

/// One row of the pass window: an item's free and paid rewards with their claim buttons. Index 0 of each list is the
/// free track, 1 the paid one.
class GoldenPassItem final : public Component
{
public:
    static void Describe(Type<GoldenPassItem>& type);

    void Initialize(const IGameEventGoldenPassInfo::Item& item, int index, const std::vector<bool>& claimed,
                    bool available, bool locked);
    /// The item has just been reached.
    void SetAvailable();
    /// The paid track was bought while the row is shown.
    void Unlock(bool available);
    void Claim(bool paid);
    void SetInteractable(bool value);
    void SetCheckMark(int track, bool value);
    std::vector<UI::RewardsPanel*> RewardsPanels() const;
    int Index() const { return index; }

    /// With the row's index, and whether the paid track's button was pressed.
    OrvelEvent<int, bool> OnClaimClick;

private:
    void ShowReward(int track, const IGameEventGoldenPassInfo::ItemReward& reward);

    std::vector<Ref<CanvasGroup>> contentCanvasGroup;
    std::vector<Ref<UI::RewardsPanel>> rewardsPanel;
    std::vector<Ref<Node>> checkMark;
    std::vector<Ref<OrvelEngine::UI::OrvelTextButton>> claimBtn;
    Ref<Node> completePanel;
    Ref<Node> incompletePanel;
    Ref<Text> indexText;
    Ref<Node> lockIcon;

    int index = 0;
    bool locked = false;
};

} // namespace Game::GameEvents
