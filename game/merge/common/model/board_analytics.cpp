/*
 * Adds the common fields of payments and bubbles to an event that the caller has made and must
 * send itself. AddBubble writes the item's key and leaves the rest to AddPrice, so that both kinds
 * of event report currency and amount under the same names.
 */
#include "game/merge/common/model/board_analytics.h"

#include "engine/diagnostics/analytics/analytics_event.h"
#include "game/economy/game_analytics.h"
#include "game/merge/common/model/data_mapper.h"

namespace Game::MergeGames::Common
{

void AddPrice(OrvelEngine::Analytics::BaseAnalyticsEvent& event, const Game::Analytics::IGameAnalyticsManager& manager,
              CurrencyType currency, int price)
{
    event.AddAttribute("currency_name", manager.GetCurrencyName(currency)).AddMetric("quantity", price);
}

void AddBubble(OrvelEngine::Analytics::BaseAnalyticsEvent& event, const Game::Analytics::IGameAnalyticsManager& manager,
               const IBoardItem& item, CurrencyType currency, int price)
{
    event.AddAttribute("entity_id", DataMapper::ToKey(item));
    AddPrice(event, manager, currency, price);
}

} // namespace Game::MergeGames::Common
