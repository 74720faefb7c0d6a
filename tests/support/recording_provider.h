/*
 * Stands in for the analytics service in tests: events sent to it are stored in order, with their
 * names in a parallel list for easy comparison.
 */
#pragma once

#include "engine/diagnostics/analytics/analytics_event.h"
#include "game/analytics/game_analytics_manager.h"

#include <string>
#include <vector>

namespace Testing
{

/// An analytics provider that keeps the events that it is sent.
class RecordingProvider : public Game::Analytics::IFirebaseAnalyticsProvider
{
public:
    void Send(const Game::Analytics::BaseAnalyticsEvent& event) override
    {
        // An event of another type makes the cast throw before either list grows, so their indexes
        // keep matching.
        events.push_back(dynamic_cast<const Game::Analytics::AnalyticsEvent&>(event));
        names.push_back(events.back().Name());
    }

    void SetDaysFromLastPurchaseProperty(int) override {}
    void SubscribeToPropertiesEvents(Game::Analytics::IAppsFlyerAnalytics*, Game::Ads::IGameAdManager*,
                                     OrvelEngine::IAppMain&) override
    {
    }

    std::vector<Game::Analytics::AnalyticsEvent> events;
    std::vector<std::string> names;
};

} // namespace Testing
