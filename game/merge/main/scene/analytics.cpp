#include "game/merge/main/scene/analytics.h"

#include "engine/core/container.h"
#include "game/analytics/game_analytics_manager.h"
#include "game/merge/common/model/data_mapper.h"

namespace Game::MergeGames::MergeGame
{
namespace
{

using OrvelEngine::Analytics::AnalyticsEvent;

/// The levels that have an event of their own.
constexpr int FirstMilestone = 4;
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
    if (level >= FirstMilestone && level <= LastMilestone)
    {
        manager->Send(AnalyticsEvent(Format("mst_level{0}", level)));
    }
}

void Analytics::EmitterUnlock(int emitterNumber, CurrencyType currency, int price) const
{
    manager->Send(AnalyticsEvent("emitter_unlock")
                      .AddMetric("entity_value", emitterNumber)
                      .AddAttribute("currency_name", manager->GetCurrencyName(currency))
                      .AddMetric("quantity", price));
}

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
    manager->Send(AnalyticsEvent(std::move(name))
                      .AddAttribute("entity_id", Common::DataMapper::ToKey(item))
                      .AddAttribute("currency_name", manager->GetCurrencyName(currency))
                      .AddMetric("quantity", price));
}

} // namespace Game::MergeGames::MergeGame
