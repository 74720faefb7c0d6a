#pragma once

#include "game/economy/currency.h"
#include "game/merge/common/model/board_item.h"

namespace Game::Analytics
{
class IGameAnalyticsManager;
}

namespace Game::MergeGames::MergeGame
{

/// The analytics events of the main game. Emitters are numbered from 1.
class Analytics
{
public:
    /// Needs the analytics manager in the container.
    Analytics();

    void LevelStart() const;
    void LevelComplete(int level) const;
    void EmitterUnlock(int emitterNumber, CurrencyType currency, int price) const;
    void EmitterUnlockAd(int emitterNumber) const;
    void BubbleAppearance(const Common::IBoardItem& item, CurrencyType currency, int price) const;
    void BubblePurchased(const Common::IBoardItem& item, CurrencyType currency, int price) const;
    void TaskCompleted(const std::string& taskId) const;

private:
    void SendBubbleEvent(std::string name, const Common::IBoardItem& item, CurrencyType currency, int price) const;

    Ref<Game::Analytics::IGameAnalyticsManager> manager;
};

} // namespace Game::MergeGames::MergeGame
