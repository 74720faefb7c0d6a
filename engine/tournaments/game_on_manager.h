#pragma once

#include "engine/core/time/service_clock.h"
#include "engine/tournaments/game_on_api.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine
{
class DataAccess;
}

namespace OrvelEngine::GameOn
{

/// The game's tournament calls, each after making sure that the player is registered and has a live session. None
/// throws for a service or network failure.
class IGameOnManager : public virtual Object
{
public:
    virtual bool IsRegistered() const = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual Routine<Services::Models::Response> UpdatePlayerAsync(std::optional<std::string> playerName) = 0;
    virtual Routine<Models::GetTournamentListResponse> GetTournamentsAsync(
        Enums::TournamentStatus filteredBy, Enums::TournamentPeriod period, Enums::TournamentParticipantType type,
        std::optional<std::int32_t> limit, std::optional<Models::PlayerAttributes> attributes) = 0;
    virtual Routine<Models::EnterTournamentResponse> EnterTournamentAsync(
        std::string tournamentId, std::optional<Models::PlayerAttributes> attributes) = 0;
    virtual Routine<Models::GetMatchListResponse> GetMatchListAsync(
        Enums::MatchStatus filter, std::optional<std::int32_t> limit,
        std::optional<Models::PlayerAttributes> attributes) = 0;
    virtual Routine<Models::GetMatchDetailsResponse> GetMatchDetailsAsync(
        std::string matchId, std::optional<Models::PlayerAttributes> attributes) = 0;
    virtual Routine<Models::GetPrizeDetailsResponse> GetPrizeDetailsAsync(std::string prizeId) = 0;
    /// The two calls of every score, which take what they send by reference: `matchId`, `attributes` (none when
    /// null) and `stats` are read when the request is built, which may be after the session check has waited, so
    /// they must outlive the routine.
    virtual Routine<Models::EnterMatchResponse> EnterMatchAsync(const std::string& matchId,
                                                                const Models::PlayerAttributes* attributes) = 0;
    virtual Routine<Models::SubmitScoreResponse> SubmitScoreAsync(
        Models::EnterMatchResponse enterMatchResponse, const std::vector<Models::SubmitScoreRequestStat>& stats,
        std::optional<std::int64_t> score) = 0;
    /// Without a limit it asks for 100 rows.
    virtual Routine<Models::GetMatchLeaderboardResponse> GetLeaderboardAsync(
        std::string matchId, std::optional<std::int32_t> limit, std::optional<std::int32_t> currentPlayerNeighbors) = 0;
    virtual Routine<Models::ClaimPrizeListResponse> ClaimPrizesAsync(std::vector<std::string> prizeIds) = 0;
};

/// Keeps the player's identity and session on the tournament service in one global value, "game_on", and renews the
/// session after the service has refused it. A session with less than 8 hours left counts as expired. A stored or
/// answered session key that is not the running build's switches every call off for the life of the object.
class GameOnManager final : public IGameOnManager, public Api::ISessionExpirationHandler
{
public:
    static constexpr const char* GameOnClientKey = "game_on";
    /// At least this much of a session must be left for it to be used.
    static constexpr std::int64_t SessionReserveMs = 8 * 60 * 60 * 1000;

    /// The persisted record; every member is written, an absent text as null.
    struct GameOnProperties
    {
        std::optional<std::string> playerName;
        std::optional<std::string> playerToken;
        std::optional<std::string> externalPlayerId;
        std::optional<std::string> sessionId;
        std::optional<std::string> sessionApiKey;
        std::int64_t sessionExpirationDate = 0;

        void MapJson(JsonMapper& json);
    };

    static void Describe(Type<GameOnManager>& type);

    /// A stored record wins over `playerName`.
    explicit GameOnManager(std::string playerName);
    ~GameOnManager() override;

    bool IsRegistered() const override;
    bool IsAuthenticated() const override;
    Routine<Services::Models::Response> UpdatePlayerAsync(std::optional<std::string> playerName) override;
    Routine<Models::GetTournamentListResponse> GetTournamentsAsync(
        Enums::TournamentStatus filteredBy, Enums::TournamentPeriod period, Enums::TournamentParticipantType type,
        std::optional<std::int32_t> limit, std::optional<Models::PlayerAttributes> attributes) override;
    Routine<Models::EnterTournamentResponse> EnterTournamentAsync(
        std::string tournamentId, std::optional<Models::PlayerAttributes> attributes) override;
    Routine<Models::GetMatchListResponse> GetMatchListAsync(
        Enums::MatchStatus filter, std::optional<std::int32_t> limit,
        std::optional<Models::PlayerAttributes> attributes) override;
    Routine<Models::GetMatchDetailsResponse> GetMatchDetailsAsync(
        std::string matchId, std::optional<Models::PlayerAttributes> attributes) override;
    Routine<Models::GetPrizeDetailsResponse> GetPrizeDetailsAsync(std::string prizeId) override;
    Routine<Models::EnterMatchResponse> EnterMatchAsync(const std::string& matchId,
                                                        const Models::PlayerAttributes* attributes) override;
    Routine<Models::SubmitScoreResponse> SubmitScoreAsync(Models::EnterMatchResponse enterMatchResponse,
                                                          const std::vector<Models::SubmitScoreRequestStat>& stats,
                                                          std::optional<std::int64_t> score) override;
    Routine<Models::GetMatchLeaderboardResponse> GetLeaderboardAsync(
        std::string matchId, std::optional<std::int32_t> limit,
        std::optional<std::int32_t> currentPlayerNeighbors) override;
    Routine<Models::ClaimPrizeListResponse> ClaimPrizesAsync(std::vector<std::string> prizeIds) override;

    Routine<bool> OnSessionExpired() override;

    const GameOnProperties& Properties() const { return properties; }
    bool SkipsSessionGeneration() const { return skipSessionGeneration; }

    /// The last four characters of a session id, which is all that a log line may show of it.
    static std::string ShownSessionId(const std::optional<std::string>& id);

private:
    void SetupApiKeys();
    void CleanupApiKeys();
    bool ValidateSessionApiKey(const std::optional<std::string>& key);
    /// False, with nothing saved, when the answer's key is not the stored one.
    bool SaveSession(const Models::AuthPlayerResponse& response);
    void SaveProperties();

    template <class T>
    static T CreateResponse(Services::RequestResult result);
    /// Makes sure of a registered player with a live session; Success when the call may go out.
    template <class T>
    Routine<T> TryRegister();
    template <class T, class Send>
    Routine<T> AfterRegistration(Send send);

    /// `kept` when no call holds it any more, else a new request in its place.
    template <class TRequest, class... Arguments>
    static const std::shared_ptr<TRequest>& IdleRequest(std::shared_ptr<TRequest>& kept, const Arguments&... arguments);

    Ref<Api::IGameOnApi> api;
    std::shared_ptr<IServiceClock> serviceClock = ServiceClock::Shared();
    /// The requests that each score sends, rebuilt in place, and the room of the last entry answer, so that a score
    /// takes nothing from the heap.
    std::shared_ptr<Models::EnterMatchRequest> enterMatchRequest;
    std::shared_ptr<Models::SubmitScoreRequest> submitScoreRequest;
    Models::EnterMatchResponse spentEntry;
    /// Gone once the save has closed, as it does in a restart while an answer is still on its way.
    Ref<DataAccess> data;
    GameOnProperties properties;
    bool registrationRunning = false;
    bool sessionRefreshRunning = false;
    bool skipSessionGeneration = false;
};

} // namespace OrvelEngine::GameOn
