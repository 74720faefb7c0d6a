#pragma once

#include "game/economy/currency.h"
#include "game/merge/common/model/board_item.h"

namespace Game::Analytics
{
class IGameAnalyticsManager;
}

namespace OrvelEngine::Analytics
{
class AnalyticsEvent;
}

namespace Game::MergeGames::MergeEvent1
{

/// The analytics events of the merge-event boards, tagged with the running event and the stage it is in.
class Analytics
{
public:
    /// Needs the analytics manager in the container. An empty `eventName` is logged; the events then go untagged and
    /// task completions are not reported.
    explicit Analytics(std::string eventName);

    /// The stage being played, from 1.
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }

    void EmitterUnlock(const std::string& emitterKey, CurrencyType currency, int price) const;
    void EmitterUnlockAd(const std::string& emitterKey) const;
    void BubbleAppearance(const Common::IBoardItem& item, CurrencyType currency, int price) const;
    void BubblePurchased(const Common::IBoardItem& item, CurrencyType currency, int price) const;
    void TaskCompleted(const std::string& taskId) const;

private:
    OrvelEngine::Analytics::AnalyticsEvent Tagged(std::string name) const;
    void SendBubbleEvent(std::string name, const Common::IBoardItem& item, CurrencyType currency, int price) const;

    Ref<Game::Analytics::IGameAnalyticsManager> manager;
    std::string geName;
    int level = 0;
};

} // namespace Game::MergeGames::MergeEvent1
