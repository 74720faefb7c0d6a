#pragma once

#include "engine/online/request_sender_abstract.h"
#include "engine/tournaments/game_on_models.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine::GameOn::Api
{

/// Renews the session after the service has refused it.
class ISessionExpirationHandler
{
public:
    virtual ~ISessionExpirationHandler() = default;
    /// True when a new session is in place.
    virtual Routine<bool> OnSessionExpired() = 0;
};

/// The client of the tournament service. None of the routines throws for a service or network failure: the answer's
/// `RequestResult`, `HttpResponseCode` and `ErrorCode` tell.
class IGameOnApi : public virtual Object
{
public:
    virtual const std::string& GameApiKey() const = 0;
    virtual const std::optional<std::string>& SessionApiKey() const = 0;
    /// Rebuilds the headers that every later request carries.
    virtual void SetSessionApiKey(std::optional<std::string> key) = 0;
    virtual const std::optional<std::string>& SessionId() const = 0;
    virtual void SetSessionId(std::optional<std::string> id) = 0;
    virtual ISessionExpirationHandler* SessionExpirationHandler() const = 0;
    virtual void SetSessionExpirationHandler(ISessionExpirationHandler* handler) = 0;

    virtual Routine<Models::RegisterPlayerResponse> Register() = 0;
    virtual Routine<Models::AuthPlayerResponse> AuthPlayer(std::optional<std::string> playerToken,
                                                           std::optional<std::string> playerName) = 0;
    virtual Routine<Services::Models::Response> UpdatePlayer(std::string playerName) = 0;
    virtual Routine<Models::GetTournamentListResponse> GetTournamentList(Models::GetTournamentListRequest request) = 0;
    virtual Routine<Models::EnterTournamentResponse> EnterTournament(Models::EnterTournamentRequest request) = 0;
    virtual Routine<Models::GetMatchListResponse> GetMatchList(Models::GetMatchListRequest request) = 0;
    virtual Routine<Models::GetMatchDetailsResponse> GetMatchDetails(Models::GetMatchDetailsRequest request) = 0;
    /// A request that its caller keeps for the next call is the routine's while it runs. The answer is read into
    /// `room`, a spent answer whose texts keep their room; it reads as a new answer all the same.
    virtual Routine<Models::EnterMatchResponse> EnterMatch(std::shared_ptr<const Models::EnterMatchRequest> request,
                                                           Models::EnterMatchResponse room) = 0;
    virtual Routine<Models::SubmitScoreResponse> SubmitScore(
        std::shared_ptr<const Models::SubmitScoreRequest> request) = 0;
    Routine<Models::EnterMatchResponse> EnterMatch(Models::EnterMatchRequest request)
    {
        return EnterMatch(std::make_shared<const Models::EnterMatchRequest>(std::move(request)), {});
    }
    Routine<Models::SubmitScoreResponse> SubmitScore(Models::SubmitScoreRequest request)
    {
        return SubmitScore(std::make_shared<const Models::SubmitScoreRequest>(std::move(request)));
    }
    virtual Routine<Models::GetMatchLeaderboardResponse> GetLeaderboard(Models::GetMatchLeaderboardRequest request) = 0;
    virtual Routine<Models::ClaimPrizeListResponse> ClaimPrizes(Models::ClaimPrizeListRequest request) = 0;
    virtual Routine<Models::GetPrizeDetailsResponse> GetPrizeDetails(Models::GetPrizeDetailsRequest request) = 0;
};

/// Sends the game's key in "X-Api-Key" until a session exists, then the session's key and "Session-Id". One header
/// list serves every request, so a request built after a change, the resend after a 401 included, carries the new
/// headers. Registration and authentication answered 401 are failures of their own and renew nothing.
class GameOnApi final : public Services::RequestSenderAbstract<Models::ErrorModel>, public IGameOnApi
{
public:
    static constexpr const char* HeaderApiKey = "X-Api-Key";
    static constexpr const char* HeaderSessionKey = "Session-Id";

    /// `baseUrl` is the service's "{base}/v1"; `gameApiKey` the build flavour's key, GUID text.
    GameOnApi(std::string baseUrl, std::string gameApiKey);

    std::optional<std::string> AuthToken() const override;

    const std::string& GameApiKey() const override { return gameApiKey; }
    const std::optional<std::string>& SessionApiKey() const override { return sessionApiKey; }
    void SetSessionApiKey(std::optional<std::string> key) override;
    const std::optional<std::string>& SessionId() const override { return sessionId; }
    void SetSessionId(std::optional<std::string> id) override;
    ISessionExpirationHandler* SessionExpirationHandler() const override { return expirationHandler; }
    void SetSessionExpirationHandler(ISessionExpirationHandler* handler) override { expirationHandler = handler; }

    Routine<Models::RegisterPlayerResponse> Register() override;
    Routine<Models::AuthPlayerResponse> AuthPlayer(std::optional<std::string> playerToken,
                                                   std::optional<std::string> playerName) override;
    Routine<Services::Models::Response> UpdatePlayer(std::string playerName) override;
    Routine<Models::GetTournamentListResponse> GetTournamentList(Models::GetTournamentListRequest request) override;
    Routine<Models::EnterTournamentResponse> EnterTournament(Models::EnterTournamentRequest request) override;
    Routine<Models::GetMatchListResponse> GetMatchList(Models::GetMatchListRequest request) override;
    Routine<Models::GetMatchDetailsResponse> GetMatchDetails(Models::GetMatchDetailsRequest request) override;
    using IGameOnApi::EnterMatch;
    using IGameOnApi::SubmitScore;
    Routine<Models::EnterMatchResponse> EnterMatch(std::shared_ptr<const Models::EnterMatchRequest> request,
                                                   Models::EnterMatchResponse room) override;
    Routine<Models::SubmitScoreResponse> SubmitScore(
        std::shared_ptr<const Models::SubmitScoreRequest> request) override;
    Routine<Models::GetMatchLeaderboardResponse> GetLeaderboard(Models::GetMatchLeaderboardRequest request) override;
    Routine<Models::ClaimPrizeListResponse> ClaimPrizes(Models::ClaimPrizeListRequest request) override;
    Routine<Models::GetPrizeDetailsResponse> GetPrizeDetails(Models::GetPrizeDetailsRequest request) override;

    const Services::AuthHeaders& Headers() const { return headers; }
    void UpdateHeaders();
    static std::string GetDevice() { return "android"; }
    /// False for the codes that callers handle themselves: 222 (the match has ended) and 2 on a 401 (no session).
    static bool CanShowErrorLog(std::int64_t httpCode, std::int32_t errorCode);

protected:
    Routine<bool> GenerateNewSession() override;
    Routine<bool> GenerateNewSession(const HttpHeaders& refusedHeaders) override;
    void HandleRequestErrorModel(const HttpResponse& answer, const Models::ErrorModel& error,
                                 Services::Models::Response& response) override;
    void HandleRequestErrorModel(const HttpResponse& answer, const std::string& shownUrl,
                                 const Models::ErrorModel& error, Services::Models::Response& response) override;

private:
    template <class TResponse, class TRequest>
    Routine<TResponse> SendWithoutRenewal(TRequest request);

    Services::AuthHeaders headers;
    std::string gameApiKey;
    std::optional<std::string> sessionApiKey;
    std::optional<std::string> sessionId;
    ISessionExpirationHandler* expirationHandler = nullptr;
};

} // namespace OrvelEngine::GameOn::Api

namespace OrvelEngine::GameOn::Tournaments
{

enum class ApiErrorCode : std::int32_t
{
    Unknown = 0,
    EnterTournamentError = 1,
};

template <class T>
class IResult
{
public:
    virtual ~IResult() = default;
    virtual Services::RequestResult RequestResult() const = 0;
    virtual Tournaments::ApiErrorCode ApiErrorCode() const = 0;
    virtual const std::optional<T>& Content() const = 0;
    virtual bool Success() const = 0;
};

/// How the tournament manager reports a call: its outcome, the service's error as the game reads it, and the content.
template <class T>
class Result final : public IResult<T>
{
public:
    /// 222, the match has ended, is the one code the game tells apart.
    static Tournaments::ApiErrorCode Map(std::int32_t code)
    {
        return code == 222 ? ApiErrorCode::EnterTournamentError : ApiErrorCode::Unknown;
    }

    Result() = default;
    explicit Result(Services::RequestResult requestResult) : result(requestResult) {}
    Result(Services::RequestResult requestResult, T content) : result(requestResult), content(std::move(content)) {}
    explicit Result(const Services::Models::Response& response)
        : result(response.RequestResult), errorCode(Map(response.ErrorCode))
    {
    }
    /// The error code stays Unknown here, whatever the response says.
    Result(const Services::Models::Response& response, T content)
        : result(response.RequestResult), content(std::move(content))
    {
    }

    /// One shared failure per T, for callers that fail before any request.
    static const Result& ApiError()
    {
        static const Result failure;
        return failure;
    }

    Services::RequestResult RequestResult() const override { return result; }
    Tournaments::ApiErrorCode ApiErrorCode() const override { return errorCode; }
    const std::optional<T>& Content() const override { return content; }
    bool Success() const override { return result == Services::RequestResult::Success; }

private:
    Services::RequestResult result = Services::RequestResult::ApiError;
    Tournaments::ApiErrorCode errorCode = ApiErrorCode::Unknown;
    std::optional<T> content;
};

} // namespace OrvelEngine::GameOn::Tournaments
