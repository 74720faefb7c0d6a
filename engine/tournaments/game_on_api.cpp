/*
 * Sends the tournament service's requests through the base sender, all with one shared header
 * list. The session setters rebuild that list, which decides the key and session that go out.
 * Register and AuthPlayer switch session renewal off, while the other calls leave it to
 * PerformRequest. Renewal ends in the registered expiration handler, and a service error ends in
 * HandleRequestErrorModel, which copies its code into the response.
 */
#include "engine/tournaments/game_on_api.h"

#include "engine/core/app_global.h"
#include "engine/core/net/answer_for_log.h"

#include <algorithm>

namespace OrvelEngine::GameOn::Api
{
using namespace Models;

namespace
{

// Erases before adding, so a name occurs at most once; a null or empty value just removes the
// header.
void SetHeader(Services::AuthHeaders& headers, const char* name, const std::optional<std::string>& value)
{
    std::erase_if(headers, [name](const auto& header) { return header.first == name; });
    if (value && !value->empty())
    {
        headers.emplace_back(name, *value);
    }
}

} // namespace

// The header list starts empty and is first filled by UpdateHeaders, directly or through a session
// setter.
GameOnApi::GameOnApi(std::string baseUrl, std::string gameApiKey)
    : RequestSenderAbstract(std::move(baseUrl), "GameOnApi"), gameApiKey(std::move(gameApiKey))
{
}

// The session id, not the session's API key, serves as the token.
std::optional<std::string> GameOnApi::AuthToken() const
{
    return sessionId;
}

void GameOnApi::SetSessionApiKey(std::optional<std::string> key)
{
    sessionApiKey = std::move(key);
    UpdateHeaders();
}

void GameOnApi::SetSessionId(std::optional<std::string> id)
{
    sessionId = std::move(id);
    UpdateHeaders();
}

// An empty session key counts as none, so clearing it brings the game's key back. The session id
// is handled separately: without one, its header is dropped.
void GameOnApi::UpdateHeaders()
{
    if (sessionApiKey && !sessionApiKey->empty())
    {
        SetHeader(headers, HeaderApiKey, sessionApiKey);
    }
    else
    {
        SetHeader(headers, HeaderApiKey, gameApiKey);
    }
    SetHeader(headers, HeaderSessionKey, sessionId);
}

// Code 2 is hidden only together with a 401: (401, 2) gives false, but (500, 2) gives true. Code
// 222 gives false under any status.
bool GameOnApi::CanShowErrorLog(std::int64_t httpCode, std::int32_t errorCode)
{
    return errorCode != 222 && !(errorCode == 2 && httpCode == 401);
}

// Owns the request through a shared pointer while the routine runs; the final `false` turns
// renewal off.
template <class TResponse, class TRequest>
Routine<TResponse> GameOnApi::SendWithoutRenewal(TRequest request)
{
    // A 401 here is the step's own failure: renewing would authenticate again and could meet the same 401.
    co_return Services::TakeResponse<TResponse>(co_await PerformRequestAs(
        std::make_shared<const TRequest>(std::move(request)), &headers, &Services::MakeResponse<TResponse>, false));
}

Routine<RegisterPlayerResponse> GameOnApi::Register()
{
    return SendWithoutRenewal<RegisterPlayerResponse>(RegisterPlayerRequest());
}

// Leaves the session fields alone, as Register does; the caller applies a new session through the
// setters.
Routine<AuthPlayerResponse> GameOnApi::AuthPlayer(std::optional<std::string> playerToken,
                                                  std::optional<std::string> playerName)
{
    AuthPlayerRequest request;
    request.appBuildType = AppGlobal::IsSandbox() ? "development" : "release";
    request.deviceOsType = GetDevice();
    request.playerName = std::move(playerName);
    request.playerToken = std::move(playerToken);
    return SendWithoutRenewal<AuthPlayerResponse>(std::move(request));
}

// The headers go by pointer to the member, here and in the calls below, so this object must
// outlive the running routine.
Routine<Services::Models::Response> GameOnApi::UpdatePlayer(std::string playerName)
{
    UpdatePlayerRequest request;
    request.playerName = std::move(playerName);
    return PerformRequest<Services::Models::Response>(std::move(request), &headers);
}

Routine<GetTournamentListResponse> GameOnApi::GetTournamentList(GetTournamentListRequest request)
{
    return PerformRequest<GetTournamentListResponse>(std::move(request), &headers);
}

Routine<EnterTournamentResponse> GameOnApi::EnterTournament(EnterTournamentRequest request)
{
    return PerformRequest<EnterTournamentResponse>(std::move(request), &headers);
}

Routine<GetMatchListResponse> GameOnApi::GetMatchList(GetMatchListRequest request)
{
    return PerformRequest<GetMatchListResponse>(std::move(request), &headers);
}

Routine<GetMatchDetailsResponse> GameOnApi::GetMatchDetails(GetMatchDetailsRequest request)
{
    return PerformRequest<GetMatchDetailsResponse>(std::move(request), &headers);
}

// The request is shared rather than copied, so its caller must leave it unchanged until the
// routine ends.
Routine<EnterMatchResponse> GameOnApi::EnterMatch(std::shared_ptr<const EnterMatchRequest> request,
                                                  EnterMatchResponse room)
{
    return PerformRequest<EnterMatchResponse>(std::move(request), &headers, std::move(room));
}

Routine<SubmitScoreResponse> GameOnApi::SubmitScore(std::shared_ptr<const SubmitScoreRequest> request)
{
    return PerformRequest<SubmitScoreResponse>(std::move(request), &headers);
}

Routine<GetMatchLeaderboardResponse> GameOnApi::GetLeaderboard(GetMatchLeaderboardRequest request)
{
    return PerformRequest<GetMatchLeaderboardResponse>(std::move(request), &headers);
}

Routine<ClaimPrizeListResponse> GameOnApi::ClaimPrizes(ClaimPrizeListRequest request)
{
    return PerformRequest<ClaimPrizeListResponse>(std::move(request), &headers);
}

Routine<GetPrizeDetailsResponse> GameOnApi::GetPrizeDetails(GetPrizeDetailsRequest request)
{
    return PerformRequest<GetPrizeDetailsResponse>(std::move(request), &headers);
}

// The handler is a plain pointer that this class does not own: it must stay valid while set.
// Without one the renewal fails with false.
Routine<bool> GameOnApi::GenerateNewSession()
{
    if (expirationHandler == nullptr)
    {
        Logger().Error("GenerateNewSession. SessionExpirationHandler is null");
        co_return false;
    }
    co_return co_await expirationHandler->OnSessionExpired();
}

// If two requests went out under session "A" and both are refused, the first renews it to "B"; the
// second then finds "A" differs from "B" and returns true without renewing again. A refused
// request with no session header, or with the current id, does renew.
Routine<bool> GameOnApi::GenerateNewSession(const HttpHeaders& refusedHeaders)
{
    // A request refused under a session that has since been renewed is sent again under the new one.
    for (const auto& [name, value] : refusedHeaders)
    {
        if (name == HeaderSessionKey && sessionId && !sessionId->empty() && value != *sessionId)
        {
            co_return true;
        }
    }
    co_return co_await GenerateNewSession();
}

// Shares the overload below, with an empty URL in the log line.
void GameOnApi::HandleRequestErrorModel(const HttpResponse& answer, const ErrorModel& error,
                                        Services::Models::Response& response)
{
    HandleRequestErrorModel(answer, std::string(), error, response);
}

void GameOnApi::HandleRequestErrorModel(const HttpResponse& answer, const std::string& shownUrl,
                                        const ErrorModel& error, Services::Models::Response& response)
{
    if (CanShowErrorLog(answer.status, error.errorCode))
    {
        Logger().ErrorFormat("[{0}] Request: {1}\nError: {2}.", error.errorCode, shownUrl,
                             Net::AnswerForLog(error.message.value_or("")));
    }
    // Set even when the log is skipped, because callers recognise codes such as 222 by this field.
    response.ErrorCode = error.errorCode;
}

} // namespace OrvelEngine::GameOn::Api
