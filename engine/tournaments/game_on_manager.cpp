/*
 * Puts a registration and session check in front of the tournament service's calls. The record in
 * `properties` is what the rest follows: the constructor loads it, SetupApiKeys copies its session
 * into the API client, and it is written back after a registration, a new session or a rename.
 * Public calls turn away unusable input first, then hand a callable to AfterRegistration, which
 * sends it at once or after TryRegister has obtained what is missing. OnSessionExpired is the
 * second way to a new session, entered through the client's handler. Overlapping routines wait on
 * two flags, and `skipSessionGeneration`, once set, closes both ways.
 */
#include "engine/tournaments/game_on_manager.h"

#include "engine/online/shown_answer.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/net/reachability.h"
#include "engine/core/time/service_clock.h"
#include "engine/online/busy_flag.h"
#include "engine/online/shown_answer.h"
#include "engine/persistence/data_access.h"
#include "platform/core/block_pool.h"
#include "platform/json/json_mapper.h"
#include "platform/math/scalar.h"
#include "platform/objects/waits.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

namespace OrvelEngine::GameOn
{
using namespace Models;
using Services::RequestResult;

namespace
{

const ConsoleLogger Logger("GameOnManager");

// Absent and empty text count the same throughout the class, so a record holding "" for a token or
// session reads as having none.
bool IsEmpty(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

/// Whether an id from the service can stand as one segment of a request's path. Encoded or not, an empty id, "." or
/// ".." would make the path another one for a server that normalises it, and the request carries the session.
bool IsPathSegment(const std::string& id, std::string_view kind)
{
    if (!id.empty() && id != "." && id != "..")
    {
        return true;
    }
    Logger.ErrorFormat("A {0} id of '{1}' cannot be sent", kind, id);
    return false;
}

} // namespace

// One mapping serves both the read in the constructor and the write in SaveProperties. Changing a
// name here would orphan that value in records already stored; for "playerToken" the player would
// be registered a second time.
void GameOnManager::GameOnProperties::MapJson(JsonMapper& json)
{
    json.Member("playerName", playerName, JsonWrite::Always)
        .Member("playerToken", playerToken, JsonWrite::Always)
        .Member("externalPlayerId", externalPlayerId, JsonWrite::Always)
        .Member("sessionId", sessionId, JsonWrite::Always)
        .Member("sessionApiKey", sessionApiKey, JsonWrite::Always)
        .Member("sessionExpirationDate", sessionExpirationDate, JsonWrite::Always);
}

void GameOnManager::Describe(Type<GameOnManager>& type)
{
    type.Base<IGameOnManager>()
        .Constructor<std::string>()
        .Property("IsRegistered", &GameOnManager::IsRegistered)
        .Property("IsAuthenticated", &GameOnManager::IsAuthenticated);
}

// The order matters: the record is read first, then its session goes to the client, and last its
// key is compared with the build's. Without `data` or a stored text the object starts with just
// the given name; without `api` it still loads the record, but TryRegister answers ApiError.
GameOnManager::GameOnManager(std::string playerName)
    : api(Container::Get<Api::IGameOnApi>()), data(DataAccess::Instance())
{
    if (api)
    {
        api->SetSessionExpirationHandler(this);
    }
    const std::string stored = data ? data->GlobalValueGetAs<std::string>(GameOnClientKey, "") : std::string();
    bool read = false;
    if (!stored.empty())
    {
        if (const Platform::Result<> filled = FillFromJsonText(stored, properties); filled)
        {
            read = true;
        }
        else
        {
            // A record that cannot be read counts as none: the player registers anew.
            Logger.ErrorFormat("Can't read '{0}': {1}", GameOnClientKey, Services::ShownReadError(filled.Error()));
            // Drops whatever the failed read may have filled in, so that no half-read token or
            // session is used or saved later.
            properties = GameOnProperties();
        }
    }
    if (!read)
    {
        properties.playerName = std::move(playerName);
    }
    SetupApiKeys();
    if (api)
    {
        ValidateSessionApiKey(api->GameApiKey());
    }
}

GameOnManager::~GameOnManager()
{
    // Another manager may have installed itself as the handler since this one was built. Clearing
    // without the comparison would cut that one off, while leaving a pointer to this object would
    // let the client call into a destroyed handler.
    if (Api::IGameOnApi* client = api.Get(); client && client->SessionExpirationHandler() == this)
    {
        client->SetSessionExpirationHandler(nullptr);
    }
}

// An absent id gives "null", "abcdefgh" gives "...efgh", and an id of four characters or fewer
// appears whole after the dots. The size test comes first because the subtraction would wrap round
// for a shorter id.
std::string GameOnManager::ShownSessionId(const std::optional<std::string>& id)
{
    if (!id)
    {
        return "null";
    }
    return "..." + (id->size() > 4 ? id->substr(id->size() - 4) : *id);
}

// Copies absent values too, so the client ends up with exactly what the record holds.
void GameOnManager::SetupApiKeys()
{
    if (!api)
    {
        return;
    }
    api->SetSessionId(properties.sessionId);
    api->SetSessionApiKey(properties.sessionApiKey);
}

// Clears the client's copy only. The session key in `properties` stays, since SaveSession needs it
// to compare with the next answer.
void GameOnManager::CleanupApiKeys()
{
    if (!api)
    {
        return;
    }
    api->SetSessionId(std::nullopt);
    api->SetSessionApiKey(std::nullopt);
}

// A record without a key accepts any, which is how a first session gets in. Otherwise the two must
// be equal, and an absent `key` counts as a mismatch. The flag set here is not cleared again, so
// one mismatch also stops later calls in TryRegister and OnSessionExpired.
bool GameOnManager::ValidateSessionApiKey(const std::optional<std::string>& key)
{
    if (IsEmpty(properties.sessionApiKey) || properties.sessionApiKey == key)
    {
        return true;
    }
    skipSessionGeneration = true;
    Logger.Warning("ValidateSessionApiKey Skip session generation. Incorrect session api key.");
    return false;
}

bool GameOnManager::IsRegistered() const
{
    return !IsEmpty(properties.playerToken);
}

// The reserve is 28,800,000 ms: exactly that much left still passes, 28,799,999 does not. A
// missing session id fails whatever the date says.
bool GameOnManager::IsAuthenticated() const
{
    // The expiry is the service's date, so it is measured on the service's clock once that is known. A date too far
    // from now for the difference to be counted is long past or far ahead, never wrapped round to the other.
    const std::int64_t left = Platform::SaturatingSub(properties.sessionExpirationDate, serviceClock->NowMs());
    return !IsEmpty(properties.sessionId) && left > SessionReserveMs - 1;
}

bool GameOnManager::SaveSession(const AuthPlayerResponse& response)
{
    // The first answer's key is adopted and later ones must match it. The comparison comes before
    // the id and date are assigned, so a refused answer leaves the record as it was.
    if (IsEmpty(properties.sessionApiKey))
    {
        properties.sessionApiKey = response.sessionApiKey;
    }
    else if (!ValidateSessionApiKey(response.sessionApiKey))
    {
        return false;
    }
    properties.sessionId = response.sessionId;
    properties.sessionExpirationDate = response.sessionExpirationDate;
    SaveProperties();
    Logger.Info("Session Id: " + ShownSessionId(properties.sessionId));
    return true;
}

void GameOnManager::SaveProperties()
{
    // With the save closed the change lives on in memory only, and the calls go on working with
    // it.
    if (data)
    {
        data->GlobalValueSet(GameOnClientKey, ToJsonText(properties));
    }
}

// Gives a failure or success found on this side the same type as the service's answer, so callers
// check one result whether or not a request went out.
template <class T>
T GameOnManager::CreateResponse(RequestResult result)
{
    T response;
    response.RequestResult = result;
    return response;
}

template <class T>
Routine<T> GameOnManager::TryRegister()
{
    if (skipSessionGeneration || !api)
    {
        co_return CreateResponse<T>(RequestResult::ApiError);
    }
    if (!Utils::IsNetworkReachable())
    {
        co_return CreateResponse<T>(RequestResult::NetworkError);
    }
    // One registration runs at a time. There is no co_await between the end of this loop and the
    // flag being taken below, so of several waiters resumed in turn on one thread the first goes
    // on and the others find the flag raised again.
    while (registrationRunning)
    {
        co_await NextFrame();
    }
    // A waiter usually finds the work done by the routine it waited for. If that one failed, the
    // waiter goes on and makes its own attempt.
    if (IsRegistered() && IsAuthenticated())
    {
        co_return CreateResponse<T>(RequestResult::Success);
    }
    const Services::BusyFlag registering(*this, registrationRunning);
    // The old session is taken from the client before registering or authenticating. An error
    // return below leaves it cleared, and the next call starts here again.
    CleanupApiKeys();
    if (!IsRegistered())
    {
        const RegisterPlayerResponse registered = co_await api->Register();
        if (registered.IsError())
        {
            co_return CreateResponse<T>(registered.RequestResult);
        }
        properties.playerToken = registered.playerToken;
        properties.externalPlayerId = registered.externalPlayerId;
        // Saved before authentication starts: if that fails or the game closes meanwhile, the
        // token is kept and the next attempt skips registration.
        SaveProperties();
        Logger.Info("Player registered. ExternalPlayerId " + properties.externalPlayerId.value_or(""));
    }
    if (!IsAuthenticated())
    {
        const AuthPlayerResponse auth = co_await api->AuthPlayer(properties.playerToken, properties.playerName);
        if (auth.IsError())
        {
            co_return CreateResponse<T>(auth.RequestResult);
        }
        if (!SaveSession(auth))
        {
            // The service answered another game's key: the session is not this build's to use.
            co_return CreateResponse<T>(RequestResult::ApiError);
        }
    }
    SetupApiKeys();
    Logger.Info("API SessionId " + ShownSessionId(api->SessionId()));
    co_return CreateResponse<T>(RequestResult::Success);
}

// `send` is held by value in this routine, but the callables capture their caller's variables by
// reference. That works because the caller awaits this routine and its frame stays alive
// meanwhile. Only one of the two send() calls is reached, so a callable may move out of what it
// captured.
template <class T, class Send>
Routine<T> GameOnManager::AfterRegistration(Send send)
{
    // What TryRegister would find at once, without a routine of its own.
    if (!skipSessionGeneration && api && Utils::IsNetworkReachable() && !registrationRunning && IsRegistered() &&
        IsAuthenticated())
    {
        co_return co_await send();
    }
    T registered = co_await TryRegister<T>();
    if (registered.IsError())
    {
        co_return registered;
    }
    co_return co_await send();
}

// An empty name is refused, and an unchanged one succeeds without any session check or request. A
// new name is recorded only once the service has accepted it, because the recorded one is what
// later authentications send.
Routine<Services::Models::Response> GameOnManager::UpdatePlayerAsync(std::optional<std::string> playerName)
{
    if (IsEmpty(playerName))
    {
        co_return CreateResponse<Services::Models::Response>(RequestResult::ApiError);
    }
    if (playerName == properties.playerName)
    {
        co_return CreateResponse<Services::Models::Response>(RequestResult::Success);
    }
    Services::Models::Response registered = co_await TryRegister<Services::Models::Response>();
    if (registered.IsError())
    {
        co_return registered;
    }
    Services::Models::Response answer = co_await api->UpdatePlayer(*playerName);
    if (answer.IsSuccess())
    {
        properties.playerName = std::move(playerName);
        SaveProperties();
    }
    co_return answer;
}

Routine<GetTournamentListResponse> GameOnManager::GetTournamentsAsync(Enums::TournamentStatus filteredBy,
                                                                      Enums::TournamentPeriod period,
                                                                      Enums::TournamentParticipantType type,
                                                                      std::optional<std::int32_t> limit,
                                                                      std::optional<PlayerAttributes> attributes)
{
    GetTournamentListResponse answer = co_await AfterRegistration<GetTournamentListResponse>([&] {
        return api->GetTournamentList(
            GetTournamentListRequest(filteredBy, period, type, limit, attributes ? &*attributes : nullptr));
    });
    // 204 is HTTP's "No Content", so there is no body to fill the list from. Setting an empty list
    // lets callers tell "no tournaments" from an answer that carries none because it failed.
    if (answer.HttpResponseCode == 204)
    {
        answer.tournaments.emplace();
    }
    co_return answer;
}

Routine<EnterTournamentResponse> GameOnManager::EnterTournamentAsync(std::string tournamentId,
                                                                     std::optional<PlayerAttributes> attributes)
{
    // Checked before the session, so an unusable id costs neither a registration nor a request.
    if (!IsPathSegment(tournamentId, "tournament"))
    {
        co_return CreateResponse<EnterTournamentResponse>(RequestResult::ApiError);
    }
    co_return co_await AfterRegistration<EnterTournamentResponse>(
        [&] { return api->EnterTournament(EnterTournamentRequest(tournamentId, attributes)); });
}

Routine<GetMatchListResponse> GameOnManager::GetMatchListAsync(Enums::MatchStatus filter,
                                                               std::optional<std::int32_t> limit,
                                                               std::optional<PlayerAttributes> attributes)
{
    co_return co_await AfterRegistration<GetMatchListResponse>(
        [&] { return api->GetMatchList(GetMatchListRequest(filter, limit, attributes ? &*attributes : nullptr)); });
}

Routine<GetMatchDetailsResponse> GameOnManager::GetMatchDetailsAsync(std::string matchId,
                                                                     std::optional<PlayerAttributes> attributes)
{
    if (!IsPathSegment(matchId, "match"))
    {
        co_return CreateResponse<GetMatchDetailsResponse>(RequestResult::ApiError);
    }
    co_return co_await AfterRegistration<GetMatchDetailsResponse>(
        [&] { return api->GetMatchDetails(GetMatchDetailsRequest(matchId, attributes ? &*attributes : nullptr)); });
}

Routine<GetPrizeDetailsResponse> GameOnManager::GetPrizeDetailsAsync(std::string prizeId)
{
    if (!IsPathSegment(prizeId, "prize"))
    {
        co_return CreateResponse<GetPrizeDetailsResponse>(RequestResult::ApiError);
    }
    co_return co_await AfterRegistration<GetPrizeDetailsResponse>(
        [&] { return api->GetPrizeDetails(GetPrizeDetailsRequest(prizeId)); });
}

// `arguments` serve only when a new object is made; a reused one still holds the previous call's
// content, so the caller must rebuild it either way. If two calls overlap, the first request has a
// second owner, so the second call gets a new one and the first lives on with its own call. The
// result refers to the member itself, which a later call may replace.
template <class TRequest, class... Arguments>
const std::shared_ptr<TRequest>& GameOnManager::IdleRequest(std::shared_ptr<TRequest>& kept,
                                                            const Arguments&... arguments)
{
    // A call still on its way holds a share of it.
    if (!kept || kept.use_count() > 1)
    {
        kept = std::allocate_shared<TRequest>(PoolAllocator<TRequest>(), arguments...);
    }
    return kept;
}

Routine<EnterMatchResponse> GameOnManager::EnterMatchAsync(const std::string& matchId,
                                                           const PlayerAttributes* attributes)
{
    if (!IsPathSegment(matchId, "match"))
    {
        co_return CreateResponse<EnterMatchResponse>(RequestResult::ApiError);
    }
    co_return co_await AfterRegistration<EnterMatchResponse>([&] {
        // Built inside the callable, after any wait for a session. Picked earlier, the same idle
        // request could be taken by another call during that wait. The constructor arguments are
        // placeholders that Rebuild overwrites at once.
        const std::shared_ptr<EnterMatchRequest>& request =
            IdleRequest(enterMatchRequest, std::string(), std::optional<PlayerAttributes>());
        request->Rebuild(matchId, attributes);
        return api->EnterMatch(request, std::move(spentEntry));
    });
}

Routine<SubmitScoreResponse> GameOnManager::SubmitScoreAsync(EnterMatchResponse enterMatchResponse,
                                                             const std::vector<SubmitScoreRequestStat>& stats,
                                                             std::optional<std::int64_t> score)
{
    // A lasting string to refer to when the answer has no match id, so that the conditional yields
    // a reference and copies nothing. A missing id is then refused as an empty one.
    static const std::string none;
    if (!IsPathSegment(enterMatchResponse.matchId ? *enterMatchResponse.matchId : none, "match"))
    {
        co_return CreateResponse<SubmitScoreResponse>(RequestResult::ApiError);
    }
    co_return co_await AfterRegistration<SubmitScoreResponse>([&] {
        const std::shared_ptr<SubmitScoreRequest>& request = IdleRequest(submitScoreRequest, none);
        // Must come before the move below, which takes the match id along with the rest of the
        // answer.
        request->Rebuild(enterMatchResponse.matchId ? *enterMatchResponse.matchId : none, score, stats);
        // Its match id is in the path now: the entry answer's room serves the next entry.
        spentEntry = std::move(enterMatchResponse);
        return api->SubmitScore(request);
    });
}

Routine<GetMatchLeaderboardResponse> GameOnManager::GetLeaderboardAsync(
    std::string matchId, std::optional<std::int32_t> limit, std::optional<std::int32_t> currentPlayerNeighbors)
{
    if (!IsPathSegment(matchId, "match"))
    {
        co_return CreateResponse<GetMatchLeaderboardResponse>(RequestResult::ApiError);
    }
    co_return co_await AfterRegistration<GetMatchLeaderboardResponse>([&] {
        GetMatchLeaderboardRequest request(matchId);
        // Only an absent limit becomes 100; an explicit 0 is sent as 0. Absent neighbours stay
        // absent.
        request.limit = limit.value_or(100);
        request.currentPlayerNeighbors = currentPlayerNeighbors;
        return api->GetLeaderboard(std::move(request));
    });
}

Routine<ClaimPrizeListResponse> GameOnManager::ClaimPrizesAsync(std::vector<std::string> prizeIds)
{
    co_return co_await AfterRegistration<ClaimPrizeListResponse>([&] {
        ClaimPrizeListRequest request;
        // The ids travel as a mapped member and not in the path, so they skip the segment check.
        // An empty list is sent as it is.
        request.awardedPrizeIds = std::move(prizeIds);
        return api->ClaimPrizes(std::move(request));
    });
}

// Answers true once a new session is recorded and set on the client, false when none could be had.
// It authenticates with the stored token and never registers.
Routine<bool> GameOnManager::OnSessionExpired()
{
    if (skipSessionGeneration || !api)
    {
        co_return false;
    }
    if (sessionRefreshRunning)
    {
        while (sessionRefreshRunning)
        {
            co_await NextFrame();
        }
        // The refresh that was waited for cleared the session id first, so a live session here is
        // a new one. If it failed, this routine falls through and tries for itself.
        if (IsAuthenticated())
        {
            co_return true;
        }
    }
    // Declared outside the block so that the answer outlives the busy flag. Nothing awaits between
    // the block's end and SetupApiKeys, so on one thread a waiter resumes only after the outcome
    // is recorded.
    AuthPlayerResponse auth;
    {
        const Services::BusyFlag refreshing(*this, sessionRefreshRunning);
        Logger.Info("Session " + ShownSessionId(api->SessionId()) + " expired.");
        CleanupApiKeys();
        // The date may still lie far ahead, so dropping the id is what makes IsAuthenticated
        // false. Saving now keeps a restart during the request from taking up the refused session
        // again.
        properties.sessionId.reset();
        SaveProperties();
        auth = co_await api->AuthPlayer(properties.playerToken, properties.playerName);
    }
    if (auth.IsError())
    {
        Logger.Error("Can't re-auth player.");
        co_return false;
    }
    if (!SaveSession(auth))
    {
        co_return false;
    }
    SetupApiKeys();
    co_return true;
}

} // namespace OrvelEngine::GameOn
