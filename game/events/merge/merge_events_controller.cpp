#include "game/events/merge/merge_events_controller.h"

#include "engine/core/container.h"
#include "game/data/game_remote_config.h"
#include "game/economy/player_game.h"
#include "platform/json/json_mapper.h"
#include "platform/math/scalar.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

#include <algorithm>
#include <limits>

namespace Game::GameEvents
{

using OrvelEngine::GameEvents::EventState;

const ConsoleLogger MergeEventsController::Logger("MergeEventsController");

void MergeEventsController::RemoteConfigModel::MapJson(JsonMapper& json)
{
    json.Member("active", Active)
        .Member("start_level", StartLevel)
        .Member("duration_days", DurationDays)
        .Member("cadence_days", CadenceDays);
}

MergeEventsController::MergeEventsController()
    : remoteConfig(Container::Get<IGameRemoteConfig>()), playerGame(Container::Get<IPlayerGame>())
{
    if (remoteConfig)
    {
        remoteConfig->OnActivateNewConfig().AddListener(this, &MergeEventsController::FetchModel);
    }
}

MergeEventsController::~MergeEventsController()
{
    Dispose();
}

void MergeEventsController::Initialize(IGameEventsManager& manager)
{
    events.clear();
    for (IGameEventInfo* info : manager.RegisteredGameEvents())
    {
        if (info && info->HasType(GameEventType::EventMerge))
        {
            if (auto* merge = dynamic_cast<IGameEventMergeInfo*>(info))
            {
                events.push_back(merge);
            }
        }
    }
    FetchModel();
}

void MergeEventsController::FetchModel()
{
    if (!remoteConfig)
    {
        return;
    }
    const std::string text = remoteConfig->GetStringValue(RemoteKey);
    if (text.empty())
    {
        return;
    }
    Result<RemoteConfigModel> parsed = FromJsonText<RemoteConfigModel>(text);
    if (!parsed)
    {
        model.reset();
        cadence = 0;
        Logger.Error(parsed.Error());
        return;
    }
    const TimeSpan parsedDuration = TimeSpan::FromSeconds(parsed->DurationDays * static_cast<float>(SecondsInDay));
    // The events' timers count whole seconds: a run shorter than one, none or one that is no number would start no
    // timer, or one of whatever period the timer held before, and the run would not end when it should. Settings
    // that switch the events on with such a length are refused as ones that do not parse; settings that switch them
    // off offer nothing to time and are taken as they are. The last length that could be timed stays either way.
    const bool timed = parsedDuration >= TimeSpan::FromSeconds(1);
    if (!timed && parsed->Active == 1)
    {
        model.reset();
        cadence = 0;
        Logger.ErrorFormat("A merge event of {0} days can't be timed: no merge event is offered", parsed->DurationDays);
        return;
    }
    model = *parsed;
    const float cadenceSeconds = model->CadenceDays * static_cast<float>(SecondsInDay);
    // A pause too long for whole seconds to count is held at the longest they count, so that it still means
    // "not for a long while" rather than wrapping round to no pause at all.
    constexpr float MaxCadenceSeconds = 9.2233720368547758e18f;
    // A pause that is no number, as the text "nan" reads, is none, like a pause below zero.
    if (!(model->CadenceDays > 0.0f))
    {
        cadence = 0;
    }
    else if (cadenceSeconds >= MaxCadenceSeconds)
    {
        cadence = std::numeric_limits<std::int64_t>::max();
    }
    else
    {
        cadence = static_cast<std::int64_t>(cadenceSeconds);
    }
    if (timed)
    {
        duration = parsedDuration;
    }
}

bool MergeEventsController::IsEventAvailable(const IGameEventMergeInfo& info) const
{
    if (!model || model->Active != 1)
    {
        return false;
    }
    if (!playerGame || playerGame->Level() < model->StartLevel)
    {
        return false;
    }
    return GetNextEventInfo() == &info;
}

bool MergeEventsController::SortByOrder(const Candidate& x, const Candidate& y)
{
    const std::int64_t xTime = x.second->LaunchTime();
    const std::int64_t yTime = y.second->LaunchTime();
    return xTime != yTime ? xTime < yTime : x.first < y.first;
}

IGameEventMergeInfo* MergeEventsController::GetNextEventInfo() const
{
    std::int64_t latest = 0;
    int order = 0;
    std::vector<Candidate> candidates;
    for (IGameEventMergeInfo* info : events)
    {
        const std::int64_t launch = info->LaunchTime();
        if (launch != 0 && launch > latest)
        {
            latest = launch;
        }
        if (info->State() == EventState::Active || info->State() == EventState::Started)
        {
            return nullptr;
        }
        if (info->Disabled() || info->IsCompletedLastTime())
        {
            continue;
        }
        candidates.emplace_back(order++, info);
    }
    if (candidates.empty())
    {
        return nullptr;
    }
    std::ranges::sort(candidates, &MergeEventsController::SortByOrder);
    if (latest == 0)
    {
        return candidates.front().second;
    }
    if (cadence == 0)
    {
        return nullptr;
    }
    // A launch later than now was written under a clock that has since been set back: the pause after it can't be
    // measured, and counts as over rather than holding the events back until the clock catches up.
    const std::int64_t now = Clock::UtcNow().ToUnixSeconds();
    return now < latest || now > Platform::SaturatingAdd(latest, cadence) ? candidates.front().second : nullptr;
}

void MergeEventsController::Dispose()
{
    if (disposed)
    {
        return;
    }
    disposed = true;
    if (remoteConfig)
    {
        remoteConfig->OnActivateNewConfig().RemoveListener(this, &MergeEventsController::FetchModel, true);
    }
}

void MergeEventsController::Describe(Platform::Type<MergeEventsController>& type)
{
    type.Base<IMergeEventsController>()
        .Constructor<>()
        .Method("GetNextEventInfo", &MergeEventsController::GetNextEventInfo)
        .Method("FetchModel", &MergeEventsController::FetchModel)
        .Method("Dispose", &MergeEventsController::Dispose);
}

} // namespace Game::GameEvents
