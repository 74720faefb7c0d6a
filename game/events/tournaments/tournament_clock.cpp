/*
 * Picks the clock for tournament ends and supplies one that asks the online services afresh on
 * each call, handing back a completion that a routine fills in later.
 */
#include "game/events/tournaments/tournament_clock.h"

#include "engine/core/container.h"
#include "engine/core/routine_starter.h"
#include "engine/online/server_time_provider.h"
#include "engine/online/services_endpoint.h"

namespace Game::GameEvents
{
namespace
{

/// The services' clock, one request per question.
class ServicesClock final : public OrvelEngine::ITimeService
{
public:
    using ITimeService::GetDateTime;
    using ITimeService::GetUnixTimestamp;

    Completion<std::optional<DateTime>> GetDateTime() override
    {
        Completion<std::optional<DateTime>> time;
        OrvelEngine::RoutineStarter::StartRoutine(Ask(time));
        return time;
    }

    Completion<std::int64_t> GetUnixTimestamp() override
    {
        Completion<std::int64_t> timestamp;
        Completion<std::optional<DateTime>> time = GetDateTime();
        time.Then([timestamp](const std::optional<DateTime>& answer) {
            // No answer becomes 0, which the tournament info's timer sync takes as a failure
            // because it needs 1 or more.
            timestamp.Complete(answer ? answer->ToUnixMilliseconds() : 0);
        });
        return timestamp;
    }

private:
    // Static, with the completion taken by value, so a request under way uses nothing of the clock
    // object and may outlast it.
    static Routine<> Ask(Completion<std::optional<DateTime>> time)
    {
        OrvelEngine::CloudStorage::ServerTimeProvider provider;
        co_await provider.GetTime();
        time.Complete(provider.ServerTime());
    }
};

} // namespace

std::shared_ptr<OrvelEngine::ITimeService> MakeTournamentClock()
{
    if (auto* registered = Container::TryGet<OrvelEngine::ITimeService>())
    {
        return SharedFrom(registered);
    }
    // Checked only during this call: a clock already handed out does not change when an endpoint
    // appears later.
    if (OrvelEngine::Services::ServicesEndpoint::Current() != nullptr)
    {
        return std::make_shared<ServicesClock>();
    }
    return std::make_shared<OrvelEngine::TimeService>();
}

} // namespace Game::GameEvents
