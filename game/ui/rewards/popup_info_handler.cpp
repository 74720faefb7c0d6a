/*
 * Shows short-lived popups, either at once at a screen position or one by one from a queue of
 * rewards. AddReward puts an item in queue, or in waitQueue while wait is set, and
 * TryThrowFromQueue turns the front item into an icon and text once timer has run out. Both ways
 * meet in Throw, which builds the popup, places it and hands it to Animate, whose tween destroys
 * it at the end. ThrowImageWithText heeds neither disabled, wait nor timer.
 */
#include "game/ui/rewards/popup_info_handler.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/scene_utils.h"
#include "engine/core/time/time_tools.h"
#include "engine/persistence/locale/locale_manager.h"
#include "game/data/tools.h"
#include "game/economy/constants.h"
#include "game/economy/reward_items.h"
#include "game/ui/rewards/reward_object.h"
#include "platform/objects/frame.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/layout.h"

#include <algorithm>
#include <ranges>

namespace Game::UI
{
namespace
{

using ResourceSystem::CompositeKey;

constexpr float FadeSeconds = 0.2f;
const ConsoleLogger Logger("PopupInfoHandler");

std::string GainText(int amount)
{
    return Format(LocaleManager::Instance()->GetString("common", "ADD_SCORE_TMPLT"),
                  Helpers::Tools::NumberToString(amount));
}

/// How far to move a span that should lie between `areaLow` and `areaHigh`; one too long keeps its low end inside.
float ShiftInto(float low, float high, float areaLow, float areaHigh)
{
    if (low < areaLow)
    {
        return areaLow - low;
    }
    // In an area from 0 to 100, a span from 90 to 120 moves by -20. One from 10 to 130 is too long
    // and moves by max(-30, -10) = -10, to start at 0.
    return high > areaHigh ? std::max(areaHigh - high, areaLow - low) : 0.0f;
}

} // namespace

void IPopupInfoHandler::Describe(Type<IPopupInfoHandler>& type)
{
    type.Base<IPopupRewardsHandler>()
        .Method("ThrowImageWithText", &IPopupInfoHandler::ThrowImageWithText)
        .Method("ThrowImageWithText",
                [](IPopupInfoHandler& self, Vector2 screenPos, const std::string& imageKey, const std::string& text) {
                    self.ThrowImageWithText(screenPos, CompositeKey(imageKey), text);
                });
}

void PopupInfoTemplate::Describe(Type<PopupInfoTemplate>& type)
{
    type.Base<Component>()
        .Field("imageObj", &PopupInfoTemplate::imageObj)
        .Field("textObj", &PopupInfoTemplate::textObj);
}

void PopupInfoTemplate::SetInfo(const CompositeKey& imageKey, const std::string& text)
{
    imageObj->GetNode().SetActive(imageKey.Valid());
    if (imageKey.Valid())
    {
        imageObj->SetSprite(imageKey.ResourceName(), imageKey.GroupName(), ResourceSystem::ResourceType::UISprite);
    }
    textObj->SetText(text);
}

void PopupInfoHandler::Describe(Type<PopupInfoHandler>& type)
{
    type.Base<Component>()
        .Base<IPopupInfoHandler>()
        .Field("mainCanvas", &PopupInfoHandler::mainCanvas)
        .Field("popupTemplate", &PopupInfoHandler::popupTemplate)
        .Field("root", &PopupInfoHandler::root)
        .Field("basePos", &PopupInfoHandler::basePos)
        .Field("distance", &PopupInfoHandler::distance)
        .Field("time", &PopupInfoHandler::time)
        .Field("throwPeriod", &PopupInfoHandler::throwPeriod)
        .Field("CombineSimilar", &PopupInfoHandler::CombineSimilar)
        .Method("AddReward", &PopupInfoHandler::AddReward);
}

void PopupInfoHandler::OnStart()
{
    Container::Register<IPopupInfoHandler>(this);
}

void PopupInfoHandler::OnUpdate()
{
    // timer is above zero only after a throw. Once it has run out, AddReward throws directly.
    if (timer > 0)
    {
        timer -= Time::DeltaTime();
        TryThrowFromQueue();
    }
}

// Undoes the latest SaveState, so the calls nest. Without a saved value, disabled stays as it is.
void PopupInfoHandler::RestoreState()
{
    if (stateStack.empty())
    {
        Logger.Error("_stateStack is empty!");
        return;
    }
    disabled = stateStack.back();
    stateStack.pop_back();
}

void PopupInfoHandler::SetWait(bool value)
{
    // Goes on only when wait changes from true to false.
    if (std::exchange(wait, value) == value || wait)
    {
        return;
    }
    for (ItemPtr& item : std::exchange(waitQueue, {}))
    {
        AddToQueue(std::move(item));
    }
    // Called once after the whole batch, so that like items can merge before the first of them
    // leaves the queue.
    TryThrowFromQueue();
}

void PopupInfoHandler::AddReward(ItemPtr item)
{
    // While disabled, rewards are dropped, not kept for later.
    if (disabled || !item)
    {
        return;
    }
    if (wait)
    {
        waitQueue.push_back(std::move(item));
        return;
    }
    queue.push_back(std::move(item));
    TryThrowFromQueue();
}

void PopupInfoHandler::AddToQueue(ItemPtr item)
{
    // The search starts at the newest item. A null sum means no merge, and the search goes on; a
    // merged item keeps its place in the queue.
    for (ItemPtr& queued : std::views::reverse(queue))
    {
        if (ItemPtr sum = CombineSimilar && queued->Equals(*item) ? queued->GetSum(*item) : nullptr)
        {
            queued = std::move(sum);
            return;
        }
    }
    queue.push_back(std::move(item));
}

void PopupInfoHandler::TryThrowFromQueue()
{
    if (queue.empty() || timer > 0)
    {
        return;
    }
    timer = throwPeriod;
    // Read before pop_front, which may destroy the item.
    const RewardData data = GetRewardData(*queue.front());
    queue.pop_front();
    Throw(std::nullopt, data.iconName.empty() ? CompositeKey() : CompositeKey("common", data.iconName), data.text);
}

// A reward type needs its own branch here; one without is logged and gives empty data.
PopupInfoHandler::RewardData PopupInfoHandler::GetRewardData(const Types::IRewardItem& item)
{
    if (const auto* currency = dynamic_cast<const Types::RewardItemCurrency*>(&item))
    {
        return {RewardSpriteNameOf(currency->Type()), GainText(currency->Value())};
    }
    if (const auto* boxes = dynamic_cast<const Types::RewardItemLootbox*>(&item))
    {
        return {Types::LootBoxes::LootBoxConstants::GetInfo(boxes->Type()), GainText(boxes->Quantity())};
    }
    if (const auto* energy = dynamic_cast<const Types::RewardItemInfEnergy*>(&item))
    {
        return {Constants::InfiniteEnergyRewardIconName,
                TimeTools::TimeToString(TimeSpan::FromSeconds(energy->Time()), TimeTools::TimeFormat::TextShort)};
    }
    Logger.ErrorFormat("Handler for reward item '{0}' is not implemented!", SimpleClassName(typeid(item)));
    return {};
}

void PopupInfoHandler::ThrowImageWithText(Vector2 screenPos, const CompositeKey& imageKey, const std::string& text)
{
    Throw(screenPos, imageKey, text);
}

void PopupInfoHandler::Throw(std::optional<Vector2> screenPos, const CompositeKey& imageKey, const std::string& text)
{
    Node& popup = popupTemplate->Instantiate(root);
    // A failure while the popup is set up destroys it and is logged, so no half-built node stays
    // under root and the caller goes on.
    try
    {
        Ref(popup.GetComponent<PopupInfoTemplate>())->SetInfo(imageKey, text);
        auto& rect = popup.GetOrAddComponent<RectTransform>();
        rect.SetAnchoredPosition(basePos);
        if (screenPos)
        {
            const Vector3 local = root->InverseTransformPoint(Utils::ScreenToCanvasPoint(*screenPos, *mainCanvas));
            rect.SetAnchoredPosition({local.x, local.y});
            // Thrown near an edge, it is moved in so that it shows whole all the way up.
            if (const auto* area = root->GetComponent<RectTransform>())
            {
                // The new text may change the popup's size, so the layout is brought up to date
                // before the bounds are measured.
                Layout::RebuildNow(rect);
                const Rect shown = rect.BoundsIn(*root);
                const Rect& inside = area->LocalRect();
                // The rise counts as part of the height. With a distance of 200 and an area up to
                // 800, a popup from 700 to 750 is treated as reaching 950 and moves down by 150,
                // so it ends its rise at 750 to 800.
                rect.SetAnchoredPosition(
                    rect.AnchoredPosition() +
                    Vector2{ShiftInto(shown.x, shown.XMax(), inside.x, inside.XMax()),
                            ShiftInto(shown.y, shown.YMax() + static_cast<float>(distance), inside.y, inside.YMax())});
            }
        }
        Animate(rect);
    }
    catch (const std::exception& failure)
    {
        popup.Destroy();
        Logger.Error(failure.what());
    }
}

void PopupInfoHandler::Animate(RectTransform& popup) const
{
    // The rise starts from the present position, so Throw has to finish placing the popup first.
    const Vector2 start = popup.AnchoredPosition();
    Tween::Value(&popup, start, start + Vector2{0, static_cast<float>(distance)}, time,
                 Callback<void(Vector2)>(&popup, &RectTransform::SetAnchoredPosition))
        .Ease(Ease::OutSine)
        .OnComplete(&popup.GetNode(), &Node::Destroy);
    if (auto* group = popup.GetComponent<CanvasGroup>())
    {
        // With a time of 1.2 the fade starts at 1.0 and ends with the rise. A time under
        // FadeSeconds would give a negative delay, so it is held at zero.
        Tween::Alpha(group, 0, FadeSeconds).Delay(std::max(time - FadeSeconds, 0.0f));
    }
}

} // namespace Game::UI
