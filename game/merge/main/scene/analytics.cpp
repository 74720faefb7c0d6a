/*
 * Turns moments of play into analytics events and sends them through the one manager taken from
 * the container. Each method is complete in itself: it builds what it reports and sends it at
 * once, so the calls need no order among themselves. The two bubble events share
 * SendBubbleEvent().
 */
#include "game/merge/main/scene/analytics.h"

#include "engine/core/container.h"
#include "game/analytics/game_analytics_manager.h"
#include "game/merge/common/model/board_analytics.h"

namespace Game::MergeGames::MergeGame
{
namespace
{

using OrvelEngine::Analytics::AnalyticsEvent;

/// The levels that have an event of their own.
constexpr int FirstMilestone = 4;
// Both ends count: levels 4, 5 and 6.
constexpr int LastMilestone = 6;

} // namespace

Analytics::Analytics() : manager(Container::Get<Game::Analytics::IGameAnalyticsManager>()) {}

void Analytics::LevelStart() const
{
    manager->Send(AnalyticsEvent("level_start"));
}

void Analytics::LevelComplete(int level) const
{
    manager->Send(AnalyticsEvent("level_complete"));
    // Sent in addition to the common event: level 5 gives "level_complete" and "mst_level5", level
    // 7 only the first.
    if (level >= FirstMilestone && level <= LastMilestone)
    {
        manager->Send(AnalyticsEvent(Format("mst_level{0}", level)));
    }
}

void Analytics::EmitterUnlock(int emitterNumber, CurrencyType currency, int price) const
{
    AnalyticsEvent event("emitter_unlock");
    event.AddMetric("entity_value", emitterNumber);
    Common::AddPrice(event, *manager, currency, price);
    manager->Send(event);
}

// An unlock by video has no price to report.
void Analytics::EmitterUnlockAd(int emitterNumber) const
{
    manager->Send(AnalyticsEvent("emitter_unlock_ad").AddMetric("entity_value", emitterNumber));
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
    manager->SendTaskCompletedEvent("mg", taskId);
}

void Analytics::SendBubbleEvent(std::string name, const Common::IBoardItem& item, CurrencyType currency,
                                int price) const
{
    // One place fills in both bubble events, so they keep the same metrics and differ only in
    // name.
    AnalyticsEvent event(std::move(name));
    Common::AddBubble(event, *manager, item, currency, price);
    manager->Send(event);
}

} // namespace Game::MergeGames::MergeGame
