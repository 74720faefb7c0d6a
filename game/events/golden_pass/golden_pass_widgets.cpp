/*
 * Shows the golden pass to the player, as a main screen button and as the rows of its window. The
 * button looks up a started pass, listens to its key and timer events, and redraws its text from
 * the pass's current values. Binding and unbinding go through one method, so the listeners and the
 * button's visibility follow the bound pass. A row is filled once and then updated piece by piece;
 * its claim buttons raise an event and leave the granting to whoever listens.
 */
#include "game/events/golden_pass/golden_pass_widgets.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/scenes/location/location_scene.h"
#include "engine/ui/widgets/orvel_text_button.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/tools.h"
#include "game/economy/loot_box.h"
#include "game/economy/reward.h"
#include "game/ui/rewards/rewards_panel.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/text/text.h"

namespace Game::GameEvents
{
namespace
{

using OrvelEngine::GameEvents::EventState;

const ConsoleLogger Logger;

constexpr float PulseScale = 1.15f;
constexpr float PulseSeconds = 0.2f;
constexpr float ClaimedAlpha = 0.4f;

void SetActive(const Ref<Node>& node, bool value)
{
    if (node)
    {
        node->SetActive(value);
    }
}

// Switches the component's whole node, so its children go with it. An unset reference is skipped,
// which lets a template leave out optional parts.
template <class T>
void SetActive(const Ref<T>& component, bool value)
{
    if (component)
    {
        component->GetNode().SetActive(value);
    }
}

} // namespace

void GoldenPassButtonBadge::Describe(Type<GoldenPassButtonBadge>& type)
{
    type.Base<OrvelEngine::UI::Badges::BadgeMultiple>();
}

// The base class runs first, so listeners receive the count as it stands after its handling.
void GoldenPassButtonBadge::OnStatusChanged()
{
    BadgeMultiple::OnStatusChanged();
    OnValueChanged.Invoke(GetValue());
}

void GoldenPassButton::Describe(Type<GoldenPassButton>& type)
{
    type.Base<Component>()
        .Field("text", &GoldenPassButton::text)
        .Field("button", &GoldenPassButton::button)
        .Field("badge", &GoldenPassButton::badge)
        .Field("EventName", &GoldenPassButton::EventName)
        .Method("OnClick", &GoldenPassButton::OnClick)
        .Method("UpdateEvent", &GoldenPassButton::UpdateEvent);
}

void GoldenPassButton::SetSceneInstance(OrvelEngine::SceneBase& owner)
{
    // In a scene of another kind the cast gives null, and OnValueChanged then updates the text
    // without registering a pulse.
    scene = dynamic_cast<OrvelEngine::LocationScene*>(&owner);
}

void GoldenPassButton::OnCreate()
{
    valueTemplate = OrvelEngine::LocaleManager::Instance()->GetString("common", "VALUE_OF_VALUE_TMPLT");
    button->OnClick.AddListener(this, &GoldenPassButton::OnClick);
    badge->OnValueChanged.AddListener(this, &GoldenPassButton::OnBadgeValueChanged);
    geManager = Container::TryGet<IGameEventsManager>();
    if (auto* windows = Container::TryGet<OrvelEngine::Windows::IWindowsManager>())
    {
        windows->OnCloseWindowEvent().AddListener(this, &GoldenPassButton::OnWindowClosed);
    }
    // Comes last because GetEvent reads geManager and SetValue formats with valueTemplate, both
    // filled above.
    AssignEvent(GetEvent());
}

void GoldenPassButton::OnWindowClosed(OrvelEngine::Windows::WindowAbstract* /*window*/)
{
    if (!eventInfo)
    {
        AssignEvent(GetEvent());
    }
}

void GoldenPassButton::OnEnable()
{
    // A pass kept through a disable is looked up again if it has gone inactive meanwhile.
    if (!eventInfo || eventInfo->State() == EventState::Inactive)
    {
        AssignEvent(GetEvent());
        if (!eventInfo)
        {
            return;
        }
    }
    // Restores the listeners that OnDisable removed from a kept pass. After a fresh AssignEvent
    // this does nothing, as the flag is already set. SetValue then catches up on keys gained while
    // disabled.
    Subscribe();
    SetValue();
}

void GoldenPassButton::OnDisable()
{
    Unsubscribe();
}

void GoldenPassButton::OnDestroy()
{
    Unsubscribe();
    // This listener lasts from OnCreate until here, while the pass's listeners also come and go
    // with OnEnable and OnDisable.
    if (auto* windows = Container::TryGet<OrvelEngine::Windows::IWindowsManager>())
    {
        windows->OnCloseWindowEvent().RemoveListener(this, &GoldenPassButton::OnWindowClosed);
    }
}

IGameEventGoldenPassInfo* GoldenPassButton::GetEvent() const
{
    auto* manager = geManager.Get();
    auto* pass =
        manager ? dynamic_cast<IGameEventGoldenPassInfo*>(manager->GetActiveEvent("event_golden_pass")) : nullptr;
    if (!pass || pass->State() != EventState::Started)
    {
        return nullptr;
    }
    // A track reached to its end still leads to its last rewards until the track has shown them; then the badge that
    // told of them has been cleared by the tap that opened it. A restart in between finds them not yet shown.
    if (pass->CurItemIndex() >= static_cast<int>(pass->Items().size()) &&
        pass->HandledItemIndex() >= pass->CurItemIndex())
    {
        // With 10 items, a current index of 10 and a handled index of 9 still return the pass; 10
        // and 10 return null.
        return nullptr;
    }
    return pass;
}

bool GoldenPassButton::UpdateEvent()
{
    AssignEvent(GetEvent());
    return eventInfo != nullptr;
}

void GoldenPassButton::AssignEvent(IGameEventGoldenPassInfo* info)
{
    // Must run before eventInfo changes, since it removes the listeners from the pass that
    // eventInfo still holds.
    Unsubscribe();
    eventInfo = info;
    SetActive(button, info != nullptr);
    if (info)
    {
        Subscribe();
        SetValue();
    }
}

void GoldenPassButton::Subscribe()
{
    // The flag keeps repeated calls from adding the same listeners again.
    if (subscribed || !eventInfo)
    {
        return;
    }
    eventInfo->OnKeysChanged().AddListener(this, &GoldenPassButton::OnValueChanged);
    eventInfo->TimerFinishEvent().AddListener(this, &GoldenPassButton::TimerFinished);
    subscribed = true;
}

void GoldenPassButton::Unsubscribe()
{
    if (!subscribed)
    {
        return;
    }
    if (IGameEventGoldenPassInfo* info = eventInfo.Get())
    {
        info->OnKeysChanged().RemoveListener(this, &GoldenPassButton::OnValueChanged);
        info->TimerFinishEvent().RemoveListener(this, &GoldenPassButton::TimerFinished);
    }
    // Cleared even when the pass no longer exists; otherwise the next Subscribe would return early
    // and the button would miss the new pass's events.
    subscribed = false;
}

void GoldenPassButton::SetValue()
{
    const IGameEventGoldenPassInfo* info = eventInfo.Get();
    // The empty check also protects items.back() below, which is undefined on an empty vector.
    if (!info || info->Items().empty() || !text)
    {
        return;
    }
    const auto& items = info->Items();
    const int index = info->CurItemIndex();
    if (index < static_cast<int>(items.size()))
    {
        // With 3 keys and an item that requires 5, the template receives 3 and 5.
        text->SetText(Format(valueTemplate, info->Keys(), items[index].RequireKeys));
    }
    else
    {
        // Past the last item there is no next goal, so the last requirement fills both places: 8
        // and 8 if it was 8.
        text->SetText(Format(valueTemplate, items.back().RequireKeys, items.back().RequireKeys));
    }
}

void GoldenPassButton::OnValueChanged()
{
    SetValue();
    if (!button)
    {
        return;
    }
    const Tween pulse =
        Tween::Scale(&button->GetNode(), PulseScale, PulseSeconds).Ease(Platform::Ease::InQuad).PingPong(1);
    if (auto* owner = scene.Get(); owner && owner->AnimationHandler())
    {
        owner->AnimationHandler()->RegisterEx(pulse);
    }
}

void GoldenPassButton::OnBadgeValueChanged(int value)
{
    const IGameEventGoldenPassInfo* info = eventInfo.Get();
    // A zero count before the end of the track leaves the button bound, as there are still items
    // to reach.
    if (value == 0 && info && info->CurItemIndex() >= static_cast<int>(info->Items().size()))
    {
        AssignEvent(nullptr);
    }
}

void GoldenPassButton::TimerFinished()
{
    // Hides the button at once. A later run is found by OnWindowClosed, OnEnable or UpdateEvent.
    AssignEvent(nullptr);
}

void GoldenPassButton::OnClick()
{
    if (IGameEventGoldenPassInfo* info = eventInfo.Get())
    {
        info->OnMainButtonClickAction();
        return;
    }
    Logger.ErrorFormat("{0}: Event not assigned!", "GoldenPassButton");
}

void GoldenPassItem::Describe(Type<GoldenPassItem>& type)
{
    type.Base<Component>()
        .Field("contentCanvasGroup", &GoldenPassItem::contentCanvasGroup)
        .Field("rewardsPanel", &GoldenPassItem::rewardsPanel)
        .Field("checkMark", &GoldenPassItem::checkMark)
        .Field("claimBtn", &GoldenPassItem::claimBtn)
        .Field("completePanel", &GoldenPassItem::completePanel)
        .Field("incompletePanel", &GoldenPassItem::incompletePanel)
        .Field("indexText", &GoldenPassItem::indexText)
        .Field("lockIcon", &GoldenPassItem::lockIcon);
}

// Every per-track list is indexed without a bounds check, so the template must supply both a free
// and a paid entry. The click handlers read index when pressed, not when added.
void GoldenPassItem::Initialize(const IGameEventGoldenPassInfo::Item& item, int itemIndex,
                                const std::vector<bool>& claimed, bool available, bool isLocked)
{
    index = itemIndex;
    locked = isLocked;
    claimBtn[IGameEventGoldenPassInfo::FreeTrack]->OnClick.AddListener(this,
                                                                       [this] { OnClaimClick.Invoke(index, false); });
    claimBtn[IGameEventGoldenPassInfo::PaidTrack]->OnClick.AddListener(this,
                                                                       [this] { OnClaimClick.Invoke(index, true); });
    for (int track : {IGameEventGoldenPassInfo::FreeTrack, IGameEventGoldenPassInfo::PaidTrack})
    {
        const bool paid = track == IGameEventGoldenPassInfo::PaidTrack;
        ShowReward(track, paid ? item.RewardPaid : item.RewardFree);
        SetActive(completePanel, available);
        SetActive(incompletePanel, !available);
        // A list shorter than the track count means unclaimed: {true} marks the free reward
        // claimed and the paid one not.
        const bool isClaimed = track < static_cast<int>(claimed.size()) && claimed[track];
        SetCheckMark(track, isClaimed && !(paid && locked));
        // A locked paid track shows neither mark nor button. For a reached, locked row with {true,
        // false}, the free side shows its mark and the paid side shows nothing; unlocked, the paid
        // side shows its button.
        SetActive(claimBtn[track], available && !isClaimed && !(paid && locked));
    }
    indexText->SetText(Helpers::Tools::NumberToString(itemIndex + 1));
    SetActive(lockIcon, locked);
}

// The reward is a variant of two pointer kinds. A null pointer in either falls through to the
// error, and nothing is added to the panel.
void GoldenPassItem::ShowReward(int track, const IGameEventGoldenPassInfo::ItemReward& reward)
{
    UI::RewardsPanel* panel = rewardsPanel[track].Get();
    if (const auto* granted = std::get_if<std::shared_ptr<const Types::Reward>>(&reward); granted && *granted)
    {
        panel->AddReward(**granted);
        return;
    }
    if (const auto* box = std::get_if<std::shared_ptr<Types::LootBoxes::LootBox>>(&reward); box && *box)
    {
        panel->AddLootbox(*box);
        return;
    }
    Logger.ErrorFormat("{0}: Reward type {1} is not implemented!", "GoldenPassItem", "");
}

// The mark and the dimming change together, and passing false restores full opacity.
void GoldenPassItem::SetCheckMark(int track, bool value)
{
    SetActive(checkMark[track], value);
    if (CanvasGroup* group = contentCanvasGroup[track].Get())
    {
        group->SetAlpha(value ? ClaimedAlpha : 1.0f);
    }
}

// Shows the buttons without consulting earlier claims, so it suits a row whose rewards are still
// unclaimed.
void GoldenPassItem::SetAvailable()
{
    SetActive(completePanel, true);
    SetActive(incompletePanel, false);
    SetActive(claimBtn[IGameEventGoldenPassInfo::FreeTrack], true);
    SetActive(claimBtn[IGameEventGoldenPassInfo::PaidTrack], !locked);
}

// A row not yet reached passes false and just loses its lock icon. The free track is untouched.
void GoldenPassItem::Unlock(bool available)
{
    SetActive(claimBtn[IGameEventGoldenPassInfo::PaidTrack], available);
    SetActive(lockIcon, false);
}

// Changes the row's look alone; no reward is granted here.
void GoldenPassItem::Claim(bool paid)
{
    const int track = paid ? IGameEventGoldenPassInfo::PaidTrack : IGameEventGoldenPassInfo::FreeTrack;
    SetCheckMark(track, true);
    SetActive(claimBtn[track], false);
}

// Leaves the buttons' visibility as it is, so hidden ones stay hidden.
void GoldenPassItem::SetInteractable(bool value)
{
    for (const auto& claim : claimBtn)
    {
        if (claim)
        {
            claim->SetInteractable(value);
        }
    }
}

// The free panel comes first. The row keeps its own references, and an entry is null where no
// panel is set.
std::vector<UI::RewardsPanel*> GoldenPassItem::RewardsPanels() const
{
    return {rewardsPanel[IGameEventGoldenPassInfo::FreeTrack].Get(),
            rewardsPanel[IGameEventGoldenPassInfo::PaidTrack].Get()};
}

} // namespace Game::GameEvents
