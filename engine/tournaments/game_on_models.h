#pragma once

#include "engine/online/request.h"
#include "platform/json/json_fwd.h"

#include <memory>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::GameOn::Enums
{

enum class TournamentStatus : std::int32_t
{
    Upcoming = 0,
    Live = 1,
};

enum class TournamentPeriod : std::int32_t
{
    Day = 0,
    Week = 1,
    Month = 2,
    All = 3,
};

enum class TournamentParticipantType : std::int32_t
{
    Individual = 0,
    Team = 1,
};

enum class MatchStatus : std::int32_t
{
    ClaimedPrizes = 0,
    UnclaimedPrizes = 1,
    FulfilledPrizes = 2,
    PrizesWon = 3,
    NoPrizesWon = 4,
    Live = 5,
    AwaitingProcess = 6,
    All = 7,
};

/// How each travels as a query value: "upcoming", "all", "INDIVIDUAL", "claimed-prizes" and so on.
std::string WireName(TournamentStatus status);
std::string WireName(TournamentPeriod period);
std::string WireName(TournamentParticipantType type);
/// None for a value outside the enumeration.
std::optional<std::string> WireName(MatchStatus status);

} // namespace OrvelEngine::GameOn::Enums

namespace OrvelEngine::GameOn
{

struct GameOnConstants
{
    /// The one player attribute the game sends: the event type of the tournament.
    static constexpr const char* AttributeTournamenType = "event_type";
};

} // namespace OrvelEngine::GameOn

/// The messages of the tournament service. A request body leaves out every member that holds its default (an absent
/// text, list, map or number, a 0, a false); a request whose body would be "{}" goes without one. A query holds the
/// members that are present, each value percent-encoded once. Ids that enter a path are encoded as one path segment.
namespace OrvelEngine::GameOn::Models
{
using Services::Models::Request;
using Services::Models::Response;
namespace AnswerBytes = Services::Models::AnswerBytes;

/// The bounds of the service's answers: one tournament, match or prize with its prizes and texts, and a list of them,
/// which holds at most as many as the service lists at once when no limit is asked for.
inline constexpr std::int64_t DetailBytes = 16 * AnswerBytes::KiB;
inline constexpr std::int32_t MostListed = 100;
constexpr std::int64_t ListBytes(std::optional<std::int32_t> limit)
{
    return AnswerBytes::List(limit.value_or(MostListed), DetailBytes / 2);
}

/// A map of text to text, with its compact JSON text for queries.
class PlayerAttributes : public std::map<std::string, std::string>
{
public:
    using std::map<std::string, std::string>::map;
    std::string AsJson() const;
};

/// `before`, `id` as one path segment, then `after`, made in one block.
std::string PathWithSegment(std::string_view before, const std::string& id, std::string_view after = {});
/// The same, written over `path` in the room it has.
void AssignPathWithSegment(std::string& path, std::string_view before, const std::string& id,
                           std::string_view after = {});

class ErrorModel
{
public:
    std::int32_t errorCode = 0;
    std::optional<std::string> message;
    void MapJson(JsonMapper& json);
};

class PrizeBundle
{
public:
    std::optional<std::string> imageUrl;
    std::int32_t rankFrom = 0;
    std::int32_t rankTo = 0;
    void MapJson(JsonMapper& json);
};

class Tournament
{
public:
    std::optional<std::string> accessKey;
    std::optional<std::string> creatorPlayerName;
    std::optional<std::string> creatorVendorPlayerId;
    std::int64_t dateEnd = 0;
    std::int64_t dateStart = 0;
    std::optional<std::string> imageUrl;
    std::int32_t matchesPerPlayer = 0;
    std::int32_t playerAttemptsPerMatch = 0;
    std::int32_t playersPerMatch = 0;
    std::optional<std::string> subtitle;
    std::optional<std::string> title;
    std::optional<std::string> tournamentId;
    bool canEnter = false;
    std::optional<std::string> leaderboardStat;
    std::optional<std::string> participantType;
    std::optional<std::string> winType;
    std::optional<std::string> scoreType;
    std::optional<std::vector<PrizeBundle>> prizeBundles;
    void MapJson(JsonMapper& json);
};

class Match
{
public:
    std::int32_t attemptsRemaining = 0;
    bool canEnter = false;
    std::int64_t dateEnd = 0;
    std::int64_t dateStart = 0;
    std::optional<std::string> imageUrl;
    std::int32_t matchesPerPlayer = 0;
    std::optional<std::string> matchId;
    std::int32_t playerAttemptsPerMatch = 0;
    std::int32_t playersPerMatch = 0;
    std::optional<std::string> prizeBundleClaimStatus;
    std::vector<PrizeBundle> prizeBundles;
    std::optional<std::string> subtitle;
    std::optional<std::string> teamId;
    std::optional<std::string> title;
    std::optional<std::string> tournamentId;
    std::optional<std::string> tournamentState;
    void MapJson(JsonMapper& json);
};

class PlayerMatch
{
public:
    std::int32_t attemptsRemaining = 0;
    std::optional<std::string> creatorPlayerName;
    std::int64_t dateEnd = 0;
    std::int64_t dateStart = 0;
    std::optional<std::string> imageUrl;
    std::optional<std::string> matchId;
    std::int32_t playerAttemptsPerMatch = 0;
    std::int32_t playersPerMatch = 0;
    std::optional<std::string> scoreType;
    std::optional<std::string> subtitle;
    std::optional<std::string> title;
    std::optional<std::string> tournamentId;
    std::optional<std::string> winType;
    std::optional<std::string> tournamentState;
    void MapJson(JsonMapper& json);
};

class TournamentDetails
{
public:
    std::int64_t dateEnd = 0;
    std::int64_t dateStart = 0;
    std::optional<std::string> description;
    std::optional<std::string> imageUrl;
    std::int32_t playerAttemptsPerMatch = 0;
    std::int32_t playersPerMatch = 0;
    std::optional<std::vector<PrizeBundle>> prizeBundles;
    std::optional<std::string> subtitle;
    std::optional<std::string> title;
    std::optional<std::string> tournamentId;
    std::optional<std::string> tournamentState;
    void MapJson(JsonMapper& json);
};

class AwardedPrize
{
public:
    std::optional<std::string> awardedPrizeId;
    std::int64_t dateOfExpiration = 0;
    std::optional<std::string> description;
    std::optional<std::string> imageUrl;
    std::optional<std::string> prizeInfoType;
    std::optional<std::string> status;
    std::optional<std::string> prizeTitle;
    void MapJson(JsonMapper& json);
};

class ClaimedPrize
{
public:
    std::optional<std::string> matchId;
    std::int64_t dateOfExpiration = 0;
    std::optional<std::string> description;
    std::optional<std::string> imageUrl;
    std::optional<std::string> encryptedPrizeInfo;
    std::optional<std::string> encryptedPrizeInfoV2;
    std::optional<std::string> prizeInfo;
    std::optional<std::string> prizeInfoType;
    std::optional<std::string> status;
    std::optional<std::string> title;
    void MapJson(JsonMapper& json);
};

class MatchLeaderboardItem
{
public:
    std::optional<std::string> externalPlayerId;
    bool isCurrentPlayer = false;
    std::optional<std::string> playerName;
    std::int32_t rank = 0;
    std::int64_t score = 0;
    void MapJson(JsonMapper& json);
};

/// Declared with the other records; no message refers to it.
class PermittedArea
{
public:
    /// Any JSON value.
    std::shared_ptr<Json> gpsCoordinates;
    double radius = 0;
    std::optional<std::string> radiusUnits;
    void MapJson(JsonMapper& json);
};

class SubmitScoreRequestStat
{
public:
    std::optional<std::string> name;
    std::int64_t value = 0;
    void MapJson(JsonMapper& json);
};

// Requests.

class RegisterPlayerRequest final : public Request
{
public:
    RegisterPlayerRequest();
};

class AuthPlayerRequest final : public Request
{
public:
    AuthPlayerRequest();
    void MapJson(JsonMapper& json) override;

    std::optional<std::string> appBuildType;
    /// Travels as "deviceOSType".
    std::optional<std::string> deviceOsType;
    std::optional<std::string> playerName;
    std::optional<std::string> playerToken;
};

class UpdatePlayerRequest final : public Request
{
public:
    UpdatePlayerRequest();
    void MapJson(JsonMapper& json) override;

    std::optional<std::string> playerName;
};

class GetTournamentListRequest final : public Request
{
public:
    GetTournamentListRequest(Enums::TournamentStatus filteredBy, Enums::TournamentPeriod period,
                             Enums::TournamentParticipantType type, std::optional<std::int32_t> limit,
                             const PlayerAttributes* attributes);
    void MapJson(JsonMapper& json) override;

    std::optional<std::string> filterBy;
    std::optional<std::int32_t> limit;
    std::optional<std::string> period;
    std::optional<std::string> playerAttributes;
    std::optional<std::string> participantType;
};

class EnterTournamentRequest final : public Request
{
public:
    EnterTournamentRequest(const std::string& tournamentId, std::optional<PlayerAttributes> attributes);
    void MapJson(JsonMapper& json) override;

    std::optional<std::string> accessKey;
    std::optional<std::map<std::string, std::string>> playerAttributes;
};

class GetMatchListRequest final : public Request
{
public:
    GetMatchListRequest(Enums::MatchStatus filter, std::optional<std::int32_t> limit,
                        const PlayerAttributes* attributes);
    void MapJson(JsonMapper& json) override;

    std::optional<std::string> filterBy;
    std::optional<std::int32_t> limit;
    std::optional<std::string> matchType;
    std::optional<std::string> period;
    std::optional<std::string> playerAttributes;
};

class GetMatchDetailsRequest final : public Request
{
public:
    GetMatchDetailsRequest(const std::string& matchId, const PlayerAttributes* attributes);
    void MapJson(JsonMapper& json) override;

    std::optional<std::string> playerAttributes;
};

class EnterMatchRequest final : public Request
{
public:
    EnterMatchRequest(const std::string& matchId, std::optional<PlayerAttributes> attributes);
    /// Makes this the request for another match, or the same one again, in the room the last call left.
    void Rebuild(const std::string& matchId, const PlayerAttributes* attributes);
    void MapJson(JsonMapper& json) override;

    std::optional<std::map<std::string, std::string>> playerAttributes;
};

class SubmitScoreRequest final : public Request
{
public:
    explicit SubmitScoreRequest(const std::string& matchId);
    /// Makes this the request for another score, in the room the last call left.
    void Rebuild(const std::string& matchId, std::optional<std::int64_t> plainScore,
                 const std::vector<SubmitScoreRequestStat>& scoreStats);
    void MapJson(JsonMapper& json) override;

    std::optional<std::int64_t> score;
    std::optional<std::vector<SubmitScoreRequestStat>> stats;
};

class GetMatchLeaderboardRequest final : public Request
{
public:
    explicit GetMatchLeaderboardRequest(const std::string& matchId);
    void MapJson(JsonMapper& json) override;

    /// The rows asked for, the player's neighbours either side and the player's own.
    std::int64_t MaxAnswerBytes() const override
    {
        return AnswerBytes::List(std::int64_t{limit.value_or(MostListed)} + 2 * currentPlayerNeighbors.value_or(0) + 1,
                                 RowBytes);
    }
    /// A row: the player's ids, name, rank and score.
    static constexpr std::int64_t RowBytes = AnswerBytes::KiB;

    std::optional<std::int32_t> limit = 10;
    std::optional<std::int32_t> currentPlayerNeighbors;
};

class ClaimPrizeListRequest final : public Request
{
public:
    ClaimPrizeListRequest();
    void MapJson(JsonMapper& json) override;

    /// A prize's record for each prize claimed.
    std::int64_t MaxAnswerBytes() const override
    {
        return AnswerBytes::List(awardedPrizeIds ? static_cast<std::int64_t>(awardedPrizeIds->size()) : 0, DetailBytes);
    }

    std::optional<std::vector<std::string>> awardedPrizeIds;
};

class GetPrizeDetailsRequest final : public Request
{
public:
    explicit GetPrizeDetailsRequest(const std::string& prizeId);
};

// Responses.

class RegisterPlayerResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    std::optional<std::string> encryptedPlayerToken;
    std::optional<std::string> playerToken;
    std::optional<std::string> externalPlayerId;
};

class AuthPlayerResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    std::optional<std::string> sessionApiKey;
    std::int64_t sessionExpirationDate = 0;
    std::optional<std::string> sessionId;
};

class GetTournamentListResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    /// Absent after a 204; the session holder makes it an empty list.
    std::optional<std::vector<Tournament>> tournaments;
};

class EnterTournamentResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    std::int32_t attemptsRemaining = 0;
    std::optional<std::string> matchId;
    std::optional<std::string> metadata;
    std::optional<std::string> tournamentId;
};

class GetMatchListResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    std::vector<Match> matches;
    std::vector<PlayerMatch> playerMatches;
};

class GetMatchDetailsResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    bool canEnter = false;
    std::int32_t attemptsRemaining = 0;
    std::optional<std::vector<AwardedPrize>> awardedPrizes;
    std::int64_t lastScore = 0;
    std::int64_t lastScoreDate = 0;
    std::optional<std::string> matchId;
    std::optional<TournamentDetails> tournamentDetails;
};

class EnterMatchResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    std::int32_t attemptsRemaining = 0;
    std::optional<std::string> matchId;
    std::optional<std::string> metadata;
    std::optional<std::string> teamId;
    std::optional<std::string> tournamentId;
};

class SubmitScoreResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    /// None when the answer leaves it out, as an empty body does.
    std::optional<std::int64_t> score;
    std::int64_t teamScore = 0;
};

class GetMatchLeaderboardResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    std::optional<MatchLeaderboardItem> currentPlayer;
    std::optional<std::vector<MatchLeaderboardItem>> leaderboard;
    std::optional<std::vector<MatchLeaderboardItem>> neighbors;
    std::optional<std::string> leaderboardStat;
};

class ClaimPrizeListResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    std::optional<std::string> externalPlayerId;
    std::optional<std::vector<std::string>> failedAwardedPrizeIds;
    std::optional<std::vector<ClaimedPrize>> prizes;
};

class GetPrizeDetailsResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    std::int64_t dateCreated = 0;
    std::optional<std::string> description;
    std::optional<std::string> imageUrl;
    std::optional<std::string> prizeId;
    std::optional<std::string> prizeInfoType;
    std::optional<std::string> title;
};

} // namespace OrvelEngine::GameOn::Models
