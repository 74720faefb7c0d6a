/*
 * Builds analytics events for a merge event and hands them to the shared manager. Emitter
 * purchases and bubble events pass through Tagged, which adds the event name and stage; the ad
 * unlock is sent without those tags, and task completions go through a call of the manager's own.
 * The stage is whatever SetLevel stored last, so it has to be set before events are sent.
 */
#include "game/merge/events/analytics.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "game/analytics/game_analytics_manager.h"
#include "game/merge/common/model/board_analytics.h"

namespace Game::MergeGames::MergeEvent1
{

using OrvelEngine::Analytics::AnalyticsEvent;

Analytics::Analytics(std::string eventName)
    : manager(Container::Get<Game::Analytics::IGameAnalyticsManager>()), geName(std::move(eventName))
{
    if (geName.empty())
    {
        ConsoleLogger("MergeEvent1.Analytics").Error("_geName is null or empty");
    }
}

// Only the name depends on geName. The stage is added even when the name is empty, and is 0 until
// the first SetLevel.
AnalyticsEvent Analytics::Tagged(std::string name) const
{
    AnalyticsEvent event(std::move(name));
    if (!geName.empty())
    {
        event.AddAttribute("ge_name", geName);
    }
    event.AddMetric("ge_level", level);
    return event;
}

void Analytics::EmitterUnlock(const std::string& emitterKey, CurrencyType currency, int price) const
{
    AnalyticsEvent event = Tagged("emitter_unlock");
    event.AddAttribute("entity_id", emitterKey);
    Common::AddPrice(event, *manager, currency, price);
    manager->Send(event);
}

void Analytics::EmitterUnlockAd(const std::string& emitterKey) const
{
    manager->Send(AnalyticsEvent("emitter_unlock_ad").AddAttribute("entity_id", emitterKey));
}

void Analytics::BubbleAppearance(const Common::IBoardItem& item, CurrencyType currency, int price) const
{
    SendBubbleEvent("bubble_appearance", item, currency, price);
}

void Analytics::BubblePurchased(const Common::IBoardItem& item, CurrencyType currency, int price) const
{
    SendBubbleEvent("bubble_purchased", item, currency, price);
}

void Analytics::TaskCompleted(const std::string& taskId) const
{
    // With no event name there is nothing to report the task under, so the call ends silently; the
    // constructor has already logged the error.
    if (!geName.empty())
    {
        manager->SendTaskCompletedEvent(geName, taskId);
    }
}

// Both bubble events share this path, so they carry the same fields and differ in name alone.
void Analytics::SendBubbleEvent(std::string name, const Common::IBoardItem& item, CurrencyType currency,
                                int price) const
{
    AnalyticsEvent event = Tagged(std::move(name));
    Common::AddBubble(event, *manager, item, currency, price);
    manager->Send(event);
}

} // namespace Game::MergeGames::MergeEvent1
