#include "game/events/tournaments/game_event_tournament.h"

#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/updater/security/cipher.h"
#include "game/economy/loot_box_manager.h"
#include "platform/json/json.h"
#include "platform/math/scalar.h"
#include "platform/objects/waits.h"
#include "platform/types/type.h"

#include <algorithm>
#include <cmath>

namespace Game::GameEvents
{

using OrvelEngine::GameOn::Tournaments::ApiErrorCode;

void PlaysTournamentMetadataParser::MetadataPlay::MapJson(JsonMapper& json)
{
    json.Member("p", PlaysCount).Member("r", Reward);
}

bool PlaysTournamentMetadataParser::TryParse(const std::string& metadata, TournamentWaypoints& result) const
{
    result.clear();
    if (metadata.empty())
    {
        return false;
    }
    const auto fail = [](std::string_view error) {
        ConsoleLogger().ErrorFormat("{0}: {1} {2}", "PlaysTournamentMetadataParser", "TryParse", error);
        return false;
    };
    const std::optional<std::vector<std::uint8_t>> bytes = OrvelEngine::Security::FromBase64(metadata);
    if (!bytes)
    {
        return fail("the metadata is not Base64");
    }
    std::string text(bytes->begin(), bytes->end());
    if (std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) > 0x7F; }))
    {
        return fail("the metadata is not ASCII text");
    }
    const Result<Json> json = ParseJson(text);
    if (!json)
    {
        return fail(json.Error());
    }
    if (!json->is_array() || json->empty())
    {
        return false;
    }
    auto* boxes = Container::TryGet<Types::LootBoxes::ILootBoxManager>();
    if (!boxes)
    {
        return fail("there is no loot box manager");
    }
    TournamentWaypoints made;
    for (const Json& step : *json)
    {
        MetadataPlay play;
        if (const Result<> read = FillFromJson(step, play); !read)
        {
            return fail(read.Error());
        }
        if (play.PlaysCount < 1)
        {
            ConsoleLogger().ErrorFormat("{0}: {1} skips a step of {2} plays", "PlaysTournamentMetadataParser",
                                        "TryParse", play.PlaysCount);
            continue;
        }
        std::shared_ptr<Types::LootBoxes::ILootBox> box = boxes->CreateLootBox(play.Reward, RewardSource);
        if (!box)
        {
            return fail("no loot box for '" + play.Reward + "'");
        }
        if (box->IsValid())
        {
            made.push_back(std::make_shared<Waypoint>(play, std::move(box)));
        }
    }
    if (made.empty())
    {
        return false;
    }
    result = std::move(made);
    return true;
}

void GameEventTournament::ActivitiesData::MapJson(JsonMapper& json)
{
    json.Member("registered", registered, JsonWrite::Always)
        .Member("handled", handled, JsonWrite::Always)
        .Member("sending", sending, JsonWrite::UnlessDefault);
}

const std::string& GameEventTournament::CurrencyIconName() const
{
    static const std::string icon = "tournament_crown_icon";
    return icon;
}

void GameEventTournament::RestoreContent()
{
    _activitiesData = {};
    const std::optional<std::string> stored = info->GetCustomContent(ActivitiesKey);
    if (!stored || stored->empty())
    {
        return;
    }
    ActivitiesData read;
    if (!FillFromJsonText(*stored, read))
    {
        Logger().ErrorFormat("Initialize. Can't read '{0}' of '{1}'", ActivitiesKey, Name());
        return;
    }
    _activitiesData = read;
}

bool GameEventTournament::ReadGlobals()
{
    const std::optional<std::int64_t> level = ReadInteger(MinItemLevelGlobal);
    if (!level || !GameEventTournamentRuntimeAbstract::ReadGlobals())
    {
        return false;
    }
    minItemLevelToScore = static_cast<int>(*level);
    return true;
}

void GameEventTournament::AfterInitialize()
{
    if (info->State() == EventState::Started && _tournamentManager)
    {
        if (IMatch* match = info->GetMatch())
        {
            StartRoutine(this, SendQueuedScores(SharedFrom(match)));
        }
    }
}

Routine<> GameEventTournament::SendQueuedScores(std::shared_ptr<IMatch> match)
{
    const Ref<GameEventTournament> self(this);
    // The points that were on their way when the process ended go out again with the match's queue; they count once
    // the queue is answered, or not at all when the tournament was over.
    const std::int64_t carried = _activitiesData.sending;
    const Ref<OrvelEngine::GameOn::Tournaments::ITournamentManager> manager = _tournamentManager;
    const bool open = match->CanEnter();
    const auto answer = co_await manager->SubmitAllScores(match);
    if (!self || carried == 0)
    {
        co_return;
    }
    // A match closed before the start keeps its queue for good.
    const bool ended = !open || (!answer.Success() && answer.ApiErrorCode() == ApiErrorCode::EnterTournamentError);
    SettleSending(carried, !ended);
}

void GameEventTournament::SettleSending(std::int64_t score, bool counted)
{
    // The run may have been cleaned up meanwhile, with nothing left on its way.
    const std::int64_t settled = std::min(score, _activitiesData.sending);
    if (settled <= 0)
    {
        return;
    }
    _activitiesData.sending -= settled;
    if (counted)
    {
        _activitiesData.registered = Platform::SaturatingAdd(_activitiesData.registered, settled);
    }
    SaveActivities();
}

void GameEventTournament::PostScore(std::int64_t score, Callback<void(int)> onFinish)
{
    if (!info || info->State() == EventState::Inactive || _finished)
    {
        onFinish(1);
        return;
    }
    SendScoreHelper& helper = ScoreHelper();
    if (!helper.Score())
    {
        _postScoreAction = true;
        // The points are kept as on their way in the one write that queues them on the match: the queue goes out
        // again at the next start if the process ends meanwhile, and so must their activities. They count toward the
        // waypoints only once the service has taken them, so that no waypoint is paid for points that it refuses.
        const OrvelEngine::TransactionScope transaction;
        _activitiesData.sending = Platform::SaturatingAdd(_activitiesData.sending, score);
        SaveActivities();
        StartRoutine(this, SendScore(score, [this, onFinish](int result) {
                         if (result != 0)
                         {
                             isTournamentWindowAvailable = true;
                         }
                         if (result == -1)
                         {
                             _finished = true;
                         }
                         if (_postScoreAction)
                         {
                             onFinish(result);
                         }
                     }));
        return;
    }
    bool reached = false;
    {
        const OrvelEngine::TransactionScope transaction;
        reached = helper.AddScore(score);
        SaveScore();
        RegisterActivities(score, false);
    }
    if (reached)
    {
        isTournamentWindowAvailable = true;
    }
    onFinish(reached ? 1 : 0);
}

Routine<> GameEventTournament::SendScore(std::int64_t score, std::function<void(int)> handler)
{
    const Ref<GameEventTournament> self(this);
    IMatch* match = info ? info->GetMatch() : nullptr;
    if (!_tournamentManager)
    {
        co_return;
    }
    // A match that a refresh has found closed, or that is gone, queues nothing: its points are refused as those of
    // the ended tournament are, and must count for no waypoint while the finish waits for its final place.
    const bool closed = !match || !match->CanEnter();
    auto answer = co_await _tournamentManager->SubmitScore(match ? SharedFrom(match) : nullptr, score);
    if (!self)
    {
        co_return;
    }
    if (closed)
    {
        // Refused without a request, it is told a frame later, as an answer is: not inside the action that posted it.
        co_await Platform::NextFrame();
        if (!self)
        {
            co_return;
        }
    }
    const bool ended = closed || (!answer.Success() && answer.ApiErrorCode() == ApiErrorCode::EnterTournamentError);
    if (handler)
    {
        // Failures other than the end are queued on the match record and count as sent; the points that the ended
        // tournament refused count for no waypoint.
        SettleSending(score, !ended);
    }
    if (ended)
    {
        if (info)
        {
            info->StopEventTimer();
        }
        if (handler)
        {
            handler(-1);
        }
        co_return;
    }
    if (handler)
    {
        handler(IsWaypointReached(_activitiesData.registered) ? 1 : 0);
    }
}

void GameEventTournament::Connect(std::function<void(SearchTournamentState)> done)
{
    StartRoutine(this, ConnectAsync(std::move(done)));
}

Routine<> GameEventTournament::ConnectAsync(std::function<void(SearchTournamentState)> done)
{
    const Ref<GameEventTournament> self(this);
    SearchTournamentState state = SearchTournamentState::NetworkError;
    if (IMatch* match = info ? info->GetMatch() : nullptr; match && _tournamentManager)
    {
        auto updated = co_await _tournamentManager->UpdateMatch(SharedFrom(match));
        if (!self)
        {
            co_return;
        }
        if (!updated.Success() || !updated.Content() || !*updated.Content())
        {
            state = SearchTournamentState::NetworkError;
        }
        else
        {
            state = (*updated.Content())->CanEnter() ? SearchTournamentState::Success
                                                     : SearchTournamentState::TournamentFinished;
        }
    }
    else
    {
        state = co_await EnterTournament();
        if (!self)
        {
            co_return;
        }
    }
    done(state);
}

void GameEventTournament::OnJoined(OrvelEngine::Windows::WindowAbstract& window)
{
    {
        // The start, the hand-on of the gathered points and their sent mark are one write: after a kill between,
        // the points would stay in the sender for good.
        const OrvelEngine::TransactionScope transaction;
        if (!info->Start())
        {
            return;
        }
        SendScoreHelper& helper = ScoreHelper();
        if (helper.Score())
        {
            if (*helper.Score() > 0)
            {
                StartRoutine(this, SendScore(*helper.Score(), nullptr));
            }
            helper.ScoreSent();
            SaveScore();
        }
    }
    window.Close();
    ShowTournamentWindow();
}

bool GameEventTournament::RegisterActivities(std::int64_t score, bool check)
{
    // The counts add without wrapping, here and for the points on their way: a damaged save may hold one that no
    // further point fits.
    _activitiesData.registered = Platform::SaturatingAdd(_activitiesData.registered, score);
    SaveActivities();
    return check && IsWaypointReached(_activitiesData.registered);
}

bool GameEventTournament::IsWaypointReached(std::int64_t registered)
{
    const std::shared_ptr<const TournamentWaypoints> waypoints = WaypointsData();
    if (!waypoints)
    {
        return false;
    }
    std::int64_t sum = 0;
    for (const auto& waypoint : *waypoints)
    {
        sum += waypoint->ActivitiesCount();
        if (_activitiesData.handled < sum && registered >= sum)
        {
            return true;
        }
    }
    return false;
}

void GameEventTournament::SaveActivities()
{
    if (info)
    {
        info->SetCustomContent(ActivitiesKey, ToJsonText(_activitiesData));
    }
}

float GameEventTournament::GetWaypointProgress(std::int64_t activities)
{
    const std::shared_ptr<const TournamentWaypoints> waypoints = WaypointsData();
    if (!waypoints)
    {
        return 0;
    }
    float passed = 0;
    for (const auto& waypoint : *waypoints)
    {
        const std::int64_t count = waypoint->ActivitiesCount();
        if (count >= activities)
        {
            return passed + static_cast<float>(static_cast<double>(activities) / static_cast<double>(count));
        }
        activities -= count;
        passed += 1;
    }
    return passed;
}

std::int64_t GameEventTournament::GetProgressInPlays(int index)
{
    const std::shared_ptr<const TournamentWaypoints> waypoints = WaypointsData();
    if (!waypoints || waypoints->empty() || index < 0)
    {
        return 0;
    }
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < waypoints->size() && i <= static_cast<std::size_t>(index); ++i)
    {
        sum += (*waypoints)[i]->ActivitiesCount();
    }
    return sum;
}

void GameEventTournament::SetHandledActivitiesCount(std::int64_t count)
{
    _activitiesData.handled = count;
    SaveActivities();
}

std::shared_ptr<const TournamentWaypoints> GameEventTournament::WaypointsData()
{
    if (_waypointsData)
    {
        return _waypointsData;
    }
    IMatch* match = info ? info->GetMatch() : nullptr;
    if (!match)
    {
        ConsoleLogger().Error("GameEventTournament.WaypointsData: Match is not available!");
        return nullptr;
    }
    auto parsed = std::make_shared<TournamentWaypoints>();
    if (!PlaysTournamentMetadataParser().TryParse(match->Metadata(), *parsed))
    {
        parsed->clear();
    }
    _waypointsData = std::move(parsed);
    return _waypointsData;
}

void GameEventTournament::WaypointRewardHandler(int index)
{
    const std::shared_ptr<const TournamentWaypoints> waypoints = WaypointsData();
    if (!waypoints || index < 0 || static_cast<std::size_t>(index) >= waypoints->size())
    {
        return;
    }
    {
        // The box and the handled mark are one write: a kill between would pay the waypoint again.
        const OrvelEngine::TransactionScope transaction;
        if (auto* boxes = Container::TryGet<Types::LootBoxes::ILootBoxManager>())
        {
            boxes->AddLootBox((*waypoints)[index]->Reward());
        }
        _activitiesData.handled = GetProgressInPlays(index);
        SaveActivities();
    }
    if (auto* analytics = Container::TryGet<OrvelEngine::Analytics::IAnalyticsManager>())
    {
        analytics->Send(OrvelEngine::Analytics::AnalyticsEvent("game_event_waypoint")
                            .AddAttribute("entity_name", Name())
                            .AddMetric("entity_value", index + 1));
    }
}

void GameEventTournament::OnPlayerRanked()
{
    const std::shared_ptr<const TournamentWaypoints> waypoints = WaypointsData();
    if (!waypoints || waypoints->empty())
    {
        return;
    }
    double handled = GetWaypointProgress(_activitiesData.handled);
    const double reached = GetWaypointProgress(_activitiesData.registered);
    const auto count = static_cast<std::int64_t>(reached) - static_cast<std::int64_t>(handled);
    for (std::int64_t i = 0; i < count; ++i)
    {
        handled = std::floor(handled) + 1;
        if (reached >= handled)
        {
            WaypointRewardHandler(static_cast<int>(handled) - 1);
        }
    }
}

void GameEventTournament::CleanUp()
{
    GameEventTournamentRuntimeAbstract::CleanUp();
    _waypointsData.reset();
    _activitiesData = {};
    // A tournament that refused a score is over; the next run of the event starts afresh.
    _finished = false;
}

void GameEventTournament::Describe(Platform::Type<GameEventTournament>& type)
{
    type.Base<IGameEventTournament>();
}

std::unique_ptr<RemoteConfigJson<TournamentSettings>> GameEventTournamentInfo::CreateRemoteSettings()
{
    return TournamentSettings::CreateRemoteSettings(TournamentSettings::MergeTournamentKey, TournamentSettings(0, 12));
}

void GameEventTournamentInfo::GrantPrize(std::shared_ptr<Types::LootBoxes::ILootBox> reward)
{
    if (auto* boxes = Container::TryGet<Types::LootBoxes::ILootBoxManager>())
    {
        boxes->OpenLootBox(std::move(reward));
    }
}

void GameEventTournamentInfo::Describe(Platform::Type<GameEventTournamentInfo>& type)
{
    type.Base<IGameEventTournamentInfo>();
}

} // namespace Game::GameEvents
