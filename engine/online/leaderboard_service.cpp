/*
 * Keeps scores and attributes in a saved queue and delivers them in the background, while other
 * calls go straight to the backend. Scheduling changes `data`, saves it and starts a sending run
 * unless one is active; the run posts scores first, then attributes, and retries failures after
 * growing waits. Each request first passes through `TryRegister`, since the backend knows the
 * player by the registered id. The routines share `data` and a few plain flags without locks, so
 * they rely on taking turns at their `co_await` points, and state read before such a point may
 * have changed after it.
 */
#include "engine/online/leaderboard_service.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/net/reachability.h"
#include "engine/core/player_id_holder.h"
#include "engine/online/busy_flag.h"
#include "engine/persistence/data_access.h"
#include "platform/json/json_mapper.h"
#include "platform/objects/waits.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"

#include <algorithm>

namespace OrvelEngine::Services
{
using namespace Leaderboard::Models;

namespace
{

const ConsoleLogger Logger("LeaderboardService");

// The largest shift whose result fits 32 bits: 8000 << 18 is 2,097,152,000 ms, while a shift of 19
// would give 4,194,304,000.
constexpr int LongestBackOffTry = 18;

} // namespace

void LeaderboardService::LeaderboardData::MapJson(JsonMapper& json)
{
    json.Member("reg_id", RegId)
        .Member("player_name", PlayerName)
        .Member("attributes", Attributes)
        .Member("attr_sent_flag", AttributesSentFlag)
        .Custom(
            "requests",
            [this](const Json& queue) {
                // Anything but an object, null included, leaves no queue, so the null written
                // below for a missing queue reads back as none.
                PostScoreRequests.reset();
                if (!queue.is_object())
                {
                    return;
                }
                PostScoreRequests.emplace();
                for (const auto& [id, score] : queue.items())
                {
                    double value = 0;
                    ReadJson(score, value);
                    PostScoreRequests->emplace_back(id, value);
                }
            },
            [this] {
                if (!PostScoreRequests)
                {
                    return Json();
                }
                Json queue = Json::object();
                for (const auto& [id, score] : *PostScoreRequests)
                {
                    queue[id] = score;
                }
                return queue;
            });
}

LeaderboardService::LeaderboardService(IRequestSender& sender)
    : sender(&sender), playerIdHolder(Container::Get<IPlayerIdHolder>())
{
    // Loading comes first, so that scores and attributes left from an earlier run are found and
    // sent right away.
    Deserialize();
    TrySendRequests();
}

void LeaderboardService::Deserialize()
{
    data = LeaderboardData();
    if (const std::string text = Settings::GetString(LeaderboardDataKey); !text.empty())
    {
        if (const Result<> read = FillFromJsonText(text, data); !read)
        {
            // Only this service writes the value, so a damaged one is a damaged file: start over, and keep nothing.
            Logger.Error(Format("Can't read \"{0}\": {1}", LeaderboardDataKey, read.Error()));
            data = LeaderboardData();
        }
    }
    // The id is also kept in the database, so losing the settings text doesn't force a new
    // registration. The database may be absent; then the id stays 0 and the first request
    // registers.
    if (data.RegId == 0)
    {
        if (const DataAccess* database = DataAccess::Instance())
        {
            data.RegId = database->GlobalValueGetAs<std::int64_t>(LeaderboardRegIdKey, 0);
        }
    }
}

void LeaderboardService::Serialize() const
{
    // Fields at their defaults are left out of the text, which is why `Deserialize` starts from a
    // fresh `LeaderboardData`.
    Settings::SetString(LeaderboardDataKey, ToJsonText(data, JsonOptions{.omitDefaults = true}));
    Settings::Flush();
}

std::int32_t LeaderboardService::GetRetryTimeExp(int tries)
{
    // Try 0 waits 8 s, try 1 waits 16 s and try 3 waits 64 s. The clamp also keeps a negative
    // count from becoming an undefined shift.
    return static_cast<std::int32_t>(8000LL << std::clamp(tries, 0, LongestBackOffTry));
}

bool LeaderboardService::HasPendingScores() const
{
    // Both a missing and an empty list count as nothing to send; reading an empty JSON object
    // leaves the latter.
    return data.PostScoreRequests && !data.PostScoreRequests->empty();
}

void LeaderboardService::SchedulePostScore(const std::string& leaderboardId, double score)
{
    if (!data.PostScoreRequests)
    {
        data.PostScoreRequests.emplace();
    }
    auto& queue = *data.PostScoreRequests;
    const auto found = std::ranges::find(queue, leaderboardId, &std::pair<std::string, double>::first);
    if (found != queue.end())
    {
        // The new score replaces the old one even when it is lower, and keeps its place: with
        // A=10, B=5 queued, scheduling A=7 gives A=7, B=5.
        found->second = score;
    }
    else
    {
        queue.emplace_back(leaderboardId, score);
    }
    // Saved before sending, so a score survives if the program ends before the backend has
    // answered.
    Serialize();
    TrySendRequests();
}

void LeaderboardService::SchedulePostAttributes(const std::string& attributes)
{
    // The same text is either sent already or still marked as unsent, so the flag is right as it
    // stands. A first empty text still passes, because none differs from an empty string.
    if (data.Attributes == attributes)
    {
        return;
    }
    data.Attributes = attributes;
    data.AttributesSentFlag = 1;
    Serialize();
    TrySendRequests();
}

void LeaderboardService::TrySendRequests()
{
    // One run at a time is enough: an active run tests the conditions again before each try and so
    // picks up new work.
    if (sendRequestsFlag || (!PostScoresCondition() && !AttributesCondition()))
    {
        return;
    }
    StartRoutine(this, SendRequests());
}

Routine<> LeaderboardService::SendRequests()
{
    const BusyFlag sending(*this, sendRequestsFlag);
    // A score queued during the attributes phase would otherwise wait for the next start: run again while one is left,
    // unless a phase has used up its tries.
    bool exhausted = false;
    while (!exhausted && (PostScoresCondition() || AttributesCondition()))
    {
        const bool scoresExhausted =
            co_await SendRequestWithRetry(&LeaderboardService::PostScoresCondition, &LeaderboardService::PostScores);
        const bool attributesExhausted = co_await SendRequestWithRetry(&LeaderboardService::AttributesPhaseCondition,
                                                                       &LeaderboardService::SendAttributes);
        // Once a phase has used up its tries the run ends, but the unsent data stays saved; the
        // next scheduling call that reaches `TrySendRequests`, or the next start, tries again.
        exhausted = scoresExhausted || attributesExhausted;
    }
}

Routine<bool> LeaderboardService::SendRequestWithRetry(bool (LeaderboardService::*condition)() const,
                                                       Routine<bool> (LeaderboardService::*action)())
{
    // Counts failures over the whole phase; a success neither adds to it nor resets it. With three
    // scores queued and one failure on the second, the phase ends with `tries` at 1.
    int tries = 0;
    while ((this->*condition)() && tries < MaxTries)
    {
        // Being offline counts as a failed try without calling the action, so a long time offline
        // can also use up the tries.
        if (Utils::IsNetworkReachable() && co_await (this->*action)())
        {
            continue;
        }
        // Only score failures are counted, and before the wait, so that `WaitScoreSubmittion` can
        // return without sitting through the back-off.
        if (condition == &LeaderboardService::PostScoresCondition)
        {
            ++failedScoreTries;
        }
        co_await WaitBeforeRetry(tries);
        ++tries;
    }
    co_return tries >= MaxTries;
}

Routine<> LeaderboardService::WaitBeforeRetry(int tries)
{
    // Clears a request left from before this wait; only one made during the wait may cut it short.
    retryNow = false;
    co_await WaitUntil([this, started = Stopwatch::StartNew(), wait = GetRetryTimeExp(tries)] {
        return retryNow || started.ElapsedMilliseconds() >= wait;
    });
}

Routine<RequestResult> LeaderboardService::TryRegister()
{
    while (registrationSemaphore)
    {
        co_await NextFrame();
    }
    // Tested after the wait: a caller that waited for another registration must not register again.
    if (IsRegistered())
    {
        co_return RequestResult::Success;
    }
    if (!sender || !playerIdHolder)
    {
        co_return RequestResult::ApiError;
    }
    RegistrationResponse answer;
    {
        // The flag covers just the request. Nothing suspends between its release and the storing
        // of `RegId`, so a routine waiting above finds the new id when it resumes.
        const BusyFlag registering(*this, registrationSemaphore);
        answer = co_await sender->PerformRequest<RegistrationResponse>(RegistrationRequest(playerIdHolder->Id()));
    }
    if (answer.IsError())
    {
        co_return answer.RequestResult;
    }
    if (answer.RegId <= 0)
    {
        Logger.Error("The registration's answer holds no reg_id");
        co_return RequestResult::ApiError;
    }
    data.RegId = answer.RegId;
    Serialize();
    if (DataAccess* database = DataAccess::Instance())
    {
        // The second copy of the id, which `Deserialize` falls back on.
        database->GlobalValueSet(LeaderboardRegIdKey, DbValue(answer.RegId));
    }
    co_return RequestResult::Success;
}

// The id is taken by value because the routine can outlive the caller's string. A failed
// registration comes back as `ApiError` whatever its cause, unlike in `PostScoreInternal`, which
// passes the cause on.
Routine<GetLeadboardResponse> LeaderboardService::GetLeaderboard(std::string leaderboardId,
                                                                 std::int32_t topPlayersCount, bool filterByCountry)
{
    if (co_await TryRegister() != RequestResult::Success)
    {
        co_return IRequestSender::CreateResponse<GetLeadboardResponse>(RequestResult::ApiError);
    }
    co_return co_await sender->PerformRequest<GetLeadboardResponse>(
        GetLeaderboardRequest(data.RegId, std::move(leaderboardId), topPlayersCount,
                              filterByCountry ? std::optional<std::string>("") : std::nullopt));
}

Routine<Models::Response> LeaderboardService::UpdatePlayer(std::optional<std::string> playerName)
{
    // Compares with the last name the backend accepted. Since the name is stored only after a
    // success, a failed change can be repeated, and asking for none before any name was set sends
    // nothing.
    if (playerName == data.PlayerName)
    {
        co_return IRequestSender::CreateResponse<Models::Response>(RequestResult::Success);
    }
    if (co_await TryRegister() != RequestResult::Success)
    {
        co_return IRequestSender::CreateResponse<Models::Response>(RequestResult::ApiError);
    }
    Models::Response answer = co_await sender->PerformRequest<Models::Response>(
        UpdatePlayerRequest(data.RegId, playerIdHolder->Id(), playerName));
    if (answer.IsSuccess())
    {
        data.PlayerName = std::move(playerName);
        Serialize();
    }
    co_return answer;
}

// Leaves the queued text and its flag alone, so attributes still waiting in the queue are sent
// later regardless of this call.
Routine<Models::Response> LeaderboardService::UpdatePlayerAttributes(std::string attributes)
{
    if (co_await TryRegister() != RequestResult::Success)
    {
        co_return IRequestSender::CreateResponse<Models::Response>(RequestResult::ApiError);
    }
    co_return co_await sender->PerformRequest<Models::Response>(
        UpdatePlayerAttributesRequest(data.RegId, std::move(attributes)));
}

Routine<PlayerInfoResponse> LeaderboardService::GetPlayerInfo()
{
    if (co_await TryRegister() != RequestResult::Success)
    {
        co_return IRequestSender::CreateResponse<PlayerInfoResponse>(RequestResult::ApiError);
    }
    co_return co_await sender->PerformRequest<PlayerInfoResponse>(PlayerInfoRequest(data.RegId));
}

Routine<RequestResult> LeaderboardService::PostScoreInternal(std::string leaderboardId, double score)
{
    if (const RequestResult registered = co_await TryRegister(); registered != RequestResult::Success)
    {
        co_return registered;
    }
    const Models::Response answer =
        co_await sender->PerformRequest<Models::Response>(PostScoreRequest(data.RegId, leaderboardId, score, ""));
    co_return answer.RequestResult;
}

bool LeaderboardService::PostScoresCondition() const
{
    return HasPendingScores();
}

Routine<bool> LeaderboardService::PostScores()
{
    // Needs a non-empty queue, which `PostScoresCondition` has just confirmed. The entry is copied
    // because the queue may change during the request: if A=10 is on its way and A=12 arrives,
    // only an entry equal to A=10 is removed afterwards.
    const auto [leaderboardId, score] = data.PostScoreRequests->front();
    if (co_await PostScoreInternal(leaderboardId, score) != RequestResult::Success)
    {
        co_return false;
    }
    if (data.PostScoreRequests)
    {
        auto& queue = *data.PostScoreRequests;
        // A newer score queued meanwhile stays, and the next try posts it.
        std::erase_if(queue, [&](const auto& entry) { return entry.first == leaderboardId && entry.second == score; });
        if (queue.empty())
        {
            data.PostScoreRequests.reset();
        }
    }
    Serialize();
    Logger.InfoFormat("Score {0} to \"{1}\" sent.", score, leaderboardId);
    co_return true;
}

bool LeaderboardService::AttributesCondition() const
{
    return data.AttributesSentFlag > 0;
}

bool LeaderboardService::AttributesPhaseCondition() const
{
    // A score queued meanwhile ends the phase, so that the run posts it before it tries the attributes again.
    return AttributesCondition() && !PostScoresCondition();
}

Routine<bool> LeaderboardService::SendAttributes()
{
    const std::string attributes = data.Attributes.value_or(std::string());
    const Models::Response answer = co_await UpdatePlayerAttributes(attributes);
    // If the text changed during the request the flag stays set. The result is still true, so the
    // phase sends the newer text without a wait.
    if (answer.IsSuccess() && data.Attributes.value_or(std::string()) == attributes)
    {
        data.AttributesSentFlag = 0;
        Serialize();
        Logger.Info("Attributes \"" + attributes + "\" saved.");
    }
    co_return answer.IsSuccess();
}

Routine<bool> LeaderboardService::WaitScoreSubmittion()
{
    // Offline gives false even when no score is queued.
    if (!Utils::IsNetworkReachable())
    {
        co_return false;
    }
    if (HasPendingScores())
    {
        TrySendRequests();
        // The answer is that of the try made now, not of the end of a run that may wait for minutes between tries.
        const int failedBefore = failedScoreTries;
        // Set after `TrySendRequests`, so it also ends a wait the run is already in, including one
        // between attribute tries; the queued score then ends that phase and is posted next.
        retryNow = true;
        // Ends when the queue is empty, when a score try fails or when the run stops; only the
        // first makes the result true.
        while (sendRequestsFlag && HasPendingScores() && failedScoreTries == failedBefore)
        {
            co_await NextFrame();
        }
    }
    co_return !HasPendingScores();
}

} // namespace OrvelEngine::Services
