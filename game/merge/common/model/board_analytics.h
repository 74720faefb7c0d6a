#pragma once

#include "game/economy/currency.h"

namespace OrvelEngine::Analytics
{
class BaseAnalyticsEvent;
}

namespace Game::Analytics
{
class IGameAnalyticsManager;
}

namespace Game::MergeGames::Common
{

class IBoardItem;

/// What every board's analytics event of a payment adds after what it names: the currency and the amount.
void AddPrice(OrvelEngine::Analytics::BaseAnalyticsEvent& event, const Game::Analytics::IGameAnalyticsManager& manager,
              CurrencyType currency, int price);
/// What every board's event of a bubble adds: the item in the bubble and its price.
void AddBubble(OrvelEngine::Analytics::BaseAnalyticsEvent& event, const Game::Analytics::IGameAnalyticsManager& manager,
               const IBoardItem& item, CurrencyType currency, int price);

} // namespace Game::MergeGames::Common
