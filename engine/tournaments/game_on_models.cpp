/*
 * Turns the tournament calls into HTTP requests and their answers into objects. A request's
 * constructor fixes its method, path and expected answer size, converts enums to the service's
 * words and escapes ids into the path; its MapJson then names the members that are sent. Answers
 * and the models nested in them are described by the same kind of mapping. The requests for
 * entering a match and submitting a score can also be rebuilt in place, which keeps their strings,
 * map nodes and vector for the next call, provided that nobody is still using the object.
 */
#include "engine/tournaments/game_on_models.h"

#include "platform/json/json_mapper.h"
#include "platform/net/http.h"
#include "platform/net/url_escapes.h"

#include <algorithm>
#include <array>

namespace OrvelEngine::GameOn::Enums
{

// Any value other than Upcoming is sent as "live", so a new enumerator needs its own case here.
std::string WireName(TournamentStatus status)
{
    return status == TournamentStatus::Upcoming ? "upcoming" : "live";
}

std::string WireName(TournamentPeriod period)
{
    // There is no default label, so a compiler that checks switches over enums can report an
    // enumerator left out. All, and a value outside the enum, reach the shared return below.
    switch (period)
    {
    case TournamentPeriod::Day:
        return "day";
    case TournamentPeriod::Week:
        return "week";
    case TournamentPeriod::Month:
        return "month";
    case TournamentPeriod::All:
        break;
    }
    return "all";
}

// These words are in capitals, unlike those of the other enums.
std::string WireName(TournamentParticipantType type)
{
    return type == TournamentParticipantType::Team ? "TEAM" : "INDIVIDUAL";
}

std::optional<std::string> WireName(MatchStatus status)
{
    // Indexed by the enumerator's numeric value, so the order must follow the declaration of
    // MatchStatus: 0 gives "claimed-prizes", 5 gives "live", 7 gives "all". Inserting an
    // enumerator without a name at the same place would shift the later ones.
    static constexpr std::array<const char*, 8> names = {"claimed-prizes",   "unclaimed-prizes",
                                                         "fulfilled-prizes", "prizes-won",
                                                         "no-prizes-won",    "live",
                                                         "awaiting-process", "all"};
    const auto index = static_cast<std::size_t>(status);
    // 8 and above have no name. A negative value becomes a huge one in the cast to an unsigned
    // type and is caught by the same test.
    if (index >= names.size())
    {
        return std::nullopt;
    }
    return names[index];
}

} // namespace OrvelEngine::GameOn::Enums

namespace OrvelEngine::GameOn::Models
{
using Services::RequestHttpMethod;

// The GET requests carry the attributes as this one text, whereas the POST requests map them as a
// nested object. Starting from an object makes empty attributes come out as an object without
// members.
std::string PlayerAttributes::AsJson() const
{
    Json object = Json::object();
    for (const auto& [key, value] : *this)
    {
        object[key] = value;
    }
    return DumpJson(object);
}

// For constructors, which need the path as a value: "/matches/", "m1" and "/enter" give
// "/matches/m1/enter".
std::string PathWithSegment(std::string_view before, const std::string& id, std::string_view after)
{
    std::string path;
    AssignPathWithSegment(path, before, id, after);
    return path;
}

// `id` is expected unescaped, since the percent sign of an escaped one would be encoded again. It
// must not refer to `path` itself, which is cleared before the id is read. For "/matches/", "a/b"
// and "/score" the room asked for is 9 + 9 + 6 = 24 bytes, while the result "/matches/a%2Fb/score"
// takes 20.
void AssignPathWithSegment(std::string& path, std::string_view before, const std::string& id, std::string_view after)
{
    // Every character but the unreserved ones is encoded, so "/", "." and "?" cannot leave the segment.
    path.clear();
    // Room for an id whose every byte is encoded, so that the path is made in one block.
    path.reserve(before.size() + 3 * id.size() + after.size());
    path.append(before);
    Http::AppendEscapedUrl(path, id);
    path.append(after);
}

namespace
{

/// `from` written over `to`, texts assigned in place when both hold the same keys, so that a map sent again and again
/// keeps its nodes and their room.
void AssignAttributes(std::map<std::string, std::string>& to, const std::map<std::string, std::string>& from)
{
    // The sizes are compared first because this form of std::equal would run past the end of a
    // shorter `from`. Maps iterate in key order, so comparing pair by pair is enough: keys {a, b}
    // match {a, b} whatever their values, while {a, c} leads to a full copy.
    const bool sameKeys = to.size() == from.size() &&
                          std::equal(to.begin(), to.end(), from.begin(),
                                     [](const auto& kept, const auto& given) { return kept.first == given.first; });
    if (!sameKeys)
    {
        to = from;
        return;
    }
    // Both maps hold equal keys in equal order here, so the two iterators stay on the same key and
    // no lookup is needed.
    auto kept = to.begin();
    for (const auto& given : from)
    {
        (kept++)->second = given.second;
    }
}

} // namespace

void ErrorModel::MapJson(JsonMapper& json)
{
    json.Member("errorCode", errorCode).Member("message", message);
}

void PrizeBundle::MapJson(JsonMapper& json)
{
    json.Member("imageUrl", imageUrl).Member("rankFrom", rankFrom).Member("rankTo", rankTo);
}

void Tournament::MapJson(JsonMapper& json)
{
    json.Member("accessKey", accessKey)
        .Member("creatorPlayerName", creatorPlayerName)
        .Member("creatorVendorPlayerId", creatorVendorPlayerId)
        .Member("dateEnd", dateEnd)
        .Member("dateStart", dateStart)
        .Member("imageUrl", imageUrl)
        .Member("matchesPerPlayer", matchesPerPlayer)
        .Member("playerAttemptsPerMatch", playerAttemptsPerMatch)
        .Member("playersPerMatch", playersPerMatch)
        .Member("subtitle", subtitle)
        .Member("title", title)
        .Member("tournamentId", tournamentId)
        .Member("canEnter", canEnter)
        .Member("leaderboardStat", leaderboardStat)
        .Member("participantType", participantType)
        .Member("winType", winType)
        .Member("scoreType", scoreType)
        .Member("prizeBundles", prizeBundles);
}

void Match::MapJson(JsonMapper& json)
{
    json.Member("attemptsRemaining", attemptsRemaining)
        .Member("canEnter", canEnter)
        .Member("dateEnd", dateEnd)
        .Member("dateStart", dateStart)
        .Member("imageUrl", imageUrl)
        .Member("matchesPerPlayer", matchesPerPlayer)
        .Member("matchId", matchId)
        .Member("playerAttemptsPerMatch", playerAttemptsPerMatch)
        .Member("playersPerMatch", playersPerMatch)
        .Member("prizeBundleClaimStatus", prizeBundleClaimStatus)
        .Member("prizeBundles", prizeBundles)
        .Member("subtitle", subtitle)
        .Member("teamId", teamId)
        .Member("title", title)
        .Member("tournamentId", tournamentId)
        .Member("tournamentState", tournamentState);
}

// Close to Match but not interchangeable with it: this one has the creator's name, score type and
// win type, and lacks `canEnter`, `matchesPerPlayer`, the prize bundles and the team.
void PlayerMatch::MapJson(JsonMapper& json)
{
    json.Member("attemptsRemaining", attemptsRemaining)
        .Member("creatorPlayerName", creatorPlayerName)
        .Member("dateEnd", dateEnd)
        .Member("dateStart", dateStart)
        .Member("imageUrl", imageUrl)
        .Member("matchId", matchId)
        .Member("playerAttemptsPerMatch", playerAttemptsPerMatch)
        .Member("playersPerMatch", playersPerMatch)
        .Member("scoreType", scoreType)
        .Member("subtitle", subtitle)
        .Member("title", title)
        .Member("tournamentId", tournamentId)
        .Member("winType", winType)
        .Member("tournamentState", tournamentState);
}

void TournamentDetails::MapJson(JsonMapper& json)
{
    json.Member("dateEnd", dateEnd)
        .Member("dateStart", dateStart)
        .Member("description", description)
        .Member("imageUrl", imageUrl)
        .Member("playerAttemptsPerMatch", playerAttemptsPerMatch)
        .Member("playersPerMatch", playersPerMatch)
        .Member("prizeBundles", prizeBundles)
        .Member("subtitle", subtitle)
        .Member("title", title)
        .Member("tournamentId", tournamentId)
        .Member("tournamentState", tournamentState);
}

// The title is read from "prizeTitle" here but from "title" in ClaimedPrize, so the two mappings
// cannot be shared.
void AwardedPrize::MapJson(JsonMapper& json)
{
    json.Member("awardedPrizeId", awardedPrizeId)
        .Member("dateOfExpiration", dateOfExpiration)
        .Member("description", description)
        .Member("imageUrl", imageUrl)
        .Member("prizeInfoType", prizeInfoType)
        .Member("status", status)
        .Member("prizeTitle", prizeTitle);
}

void ClaimedPrize::MapJson(JsonMapper& json)
{
    json.Member("matchId", matchId)
        .Member("dateOfExpiration", dateOfExpiration)
        .Member("description", description)
        .Member("imageUrl", imageUrl)
        .Member("encryptedPrizeInfo", encryptedPrizeInfo)
        .Member("encryptedPrizeInfoV2", encryptedPrizeInfoV2)
        .Member("prizeInfo", prizeInfo)
        .Member("prizeInfoType", prizeInfoType)
        .Member("status", status)
        .Member("title", title);
}

void MatchLeaderboardItem::MapJson(JsonMapper& json)
{
    json.Member("externalPlayerId", externalPlayerId)
        .Member("isCurrentPlayer", isCurrentPlayer)
        .Member("playerName", playerName)
        .Member("rank", rank)
        .Member("score", score);
}

void PermittedArea::MapJson(JsonMapper& json)
{
    json.Member("gpsCoordinates", gpsCoordinates).Member("radius", radius).Member("radiusUnits", radiusUnits);
}

void SubmitScoreRequestStat::MapJson(JsonMapper& json)
{
    json.Member("name", name).Member("value", value);
}

RegisterPlayerRequest::RegisterPlayerRequest()
    : Request(RequestHttpMethod::Post, "/players/register", AnswerBytes::Small)
{
}

AuthPlayerRequest::AuthPlayerRequest() : Request(RequestHttpMethod::Post, "/players/auth", AnswerBytes::Small) {}

// The text "deviceOSType" is spelled differently from the member `deviceOsType`. The text is what
// goes over the wire, so renaming the member must leave it alone.
void AuthPlayerRequest::MapJson(JsonMapper& json)
{
    json.Member("appBuildType", appBuildType)
        .Member("deviceOSType", deviceOsType)
        .Member("playerName", playerName)
        .Member("playerToken", playerToken);
}

UpdatePlayerRequest::UpdatePlayerRequest() : Request(RequestHttpMethod::Patch, "/players", AnswerBytes::Small) {}

void UpdatePlayerRequest::MapJson(JsonMapper& json)
{
    json.Member("playerName", playerName);
}

// In the initialisers `limit` means the parameter, also in the call to ListBytes. The base is
// constructed before the members, so the member could not be read there yet.
GetTournamentListRequest::GetTournamentListRequest(Enums::TournamentStatus filteredBy, Enums::TournamentPeriod period,
                                                   Enums::TournamentParticipantType type,
                                                   std::optional<std::int32_t> limit,
                                                   const PlayerAttributes* attributes)
    : Request(RequestHttpMethod::Get, "/tournaments", ListBytes(limit)), filterBy(Enums::WireName(filteredBy)),
      limit(limit), period(Enums::WireName(period)), participantType(Enums::WireName(type))
{
    // The attributes are turned into text at once and the pointer is not kept, so the caller's
    // object need not outlive the constructor. With null the member stays as it was declared.
    if (attributes != nullptr)
    {
        playerAttributes = attributes->AsJson();
    }
}

void GetTournamentListRequest::MapJson(JsonMapper& json)
{
    json.Member("filterBy", filterBy)
        .Member("limit", limit)
        .Member("period", period)
        .Member("playerAttributes", playerAttributes)
        .Member("participantType", participantType);
}

EnterTournamentRequest::EnterTournamentRequest(const std::string& tournamentId,
                                               std::optional<PlayerAttributes> attributes)
    : Request(RequestHttpMethod::Post, PathWithSegment("/tournaments/", tournamentId, "/enter"), DetailBytes)
{
    if (attributes)
    {
        // PlayerAttributes is itself a map of strings, so its content is moved into a plain one,
        // which is mapped as a nested object and not as text.
        playerAttributes = std::map<std::string, std::string>(std::move(*attributes));
    }
}

// The constructor leaves `accessKey` alone; a caller that needs one sets it on the request.
void EnterTournamentRequest::MapJson(JsonMapper& json)
{
    json.Member("accessKey", accessKey).Member("playerAttributes", playerAttributes);
}

GetMatchListRequest::GetMatchListRequest(Enums::MatchStatus filter, std::optional<std::int32_t> limit,
                                         const PlayerAttributes* attributes)
    : Request(RequestHttpMethod::Get, "/matches", ListBytes(limit)), filterBy(Enums::WireName(filter)), limit(limit)
{
    if (attributes != nullptr)
    {
        playerAttributes = attributes->AsJson();
    }
}

// `matchType` and `period` are not constructor arguments, so they keep their declared values
// unless the caller assigns them.
void GetMatchListRequest::MapJson(JsonMapper& json)
{
    json.Member("filterBy", filterBy)
        .Member("limit", limit)
        .Member("matchType", matchType)
        .Member("period", period)
        .Member("playerAttributes", playerAttributes);
}

GetMatchDetailsRequest::GetMatchDetailsRequest(const std::string& matchId, const PlayerAttributes* attributes)
    : Request(RequestHttpMethod::Get, PathWithSegment("/matches/", matchId), DetailBytes)
{
    if (attributes != nullptr)
    {
        playerAttributes = attributes->AsJson();
    }
}

void GetMatchDetailsRequest::MapJson(JsonMapper& json)
{
    json.Member("playerAttributes", playerAttributes);
}

// Takes the attributes by value and moves them in, while Rebuild takes a pointer and copies, since
// its caller keeps them for further calls.
EnterMatchRequest::EnterMatchRequest(const std::string& matchId, std::optional<PlayerAttributes> attributes)
    : Request(RequestHttpMethod::Post, PathWithSegment("/matches/", matchId, "/enter"), DetailBytes)
{
    if (attributes)
    {
        playerAttributes = std::map<std::string, std::string>(std::move(*attributes));
    }
}

// Must replace everything the last call left behind, as the object is reused. It writes into the
// path and map directly, so no call may still be sending the request; IdleRequest in the manager
// sees to that by checking for other owners.
void EnterMatchRequest::Rebuild(const std::string& matchId, const PlayerAttributes* attributes)
{
    AssignPathWithSegment(UriInPlace(), "/matches/", matchId, "/enter");
    // Null means that this call has no attributes. Leaving the old map would send those of an
    // earlier match.
    if (attributes == nullptr)
    {
        playerAttributes.reset();
        return;
    }
    // Made only when absent, because emplacing over an existing map would throw away the nodes
    // that AssignAttributes is meant to reuse.
    if (!playerAttributes)
    {
        playerAttributes.emplace();
    }
    AssignAttributes(*playerAttributes, *attributes);
}

void EnterMatchRequest::MapJson(JsonMapper& json)
{
    json.Member("playerAttributes", playerAttributes);
}

// Sets the path only; the score and stats come from Rebuild.
SubmitScoreRequest::SubmitScoreRequest(const std::string& matchId)
    : Request(RequestHttpMethod::Put, PathWithSegment("/matches/", matchId, "/score"), DetailBytes)
{
}

void SubmitScoreRequest::Rebuild(const std::string& matchId, std::optional<std::int64_t> plainScore,
                                 const std::vector<SubmitScoreRequestStat>& scoreStats)
{
    AssignPathWithSegment(UriInPlace(), "/matches/", matchId, "/score");
    // Assigned even when absent, so that an earlier call's score is not sent again.
    score = plainScore;
    // After a rebuild the list is always present: no stats gives an empty list, not a missing one.
    if (!stats)
    {
        stats.emplace();
    }
    // Entry by entry, so that the names keep their room.
    stats->resize(scoreStats.size());
    // The resize has made both lists equally long, so one index serves both. With three entries
    // kept and two given, the third was dropped; with two kept and three given, a fresh one was
    // added, and each is overwritten here.
    for (std::size_t index = 0; index < scoreStats.size(); ++index)
    {
        (*stats)[index].name = scoreStats[index].name;
        (*stats)[index].value = scoreStats[index].value;
    }
}

void SubmitScoreRequest::MapJson(JsonMapper& json)
{
    json.Member("score", score).Member("stats", stats);
}

// The limit and neighbours are assigned after construction, so they play no part in the answer
// size chosen here.
GetMatchLeaderboardRequest::GetMatchLeaderboardRequest(const std::string& matchId)
    : Request(RequestHttpMethod::Get, PathWithSegment("/matches/", matchId, "/leaderboard"), AnswerBytes::Small)
{
}

void GetMatchLeaderboardRequest::MapJson(JsonMapper& json)
{
    json.Member("limit", limit).Member("currentPlayerNeighbors", currentPlayerNeighbors);
}

ClaimPrizeListRequest::ClaimPrizeListRequest() : Request(RequestHttpMethod::Post, "/prizes/claim", AnswerBytes::Small)
{
}

// The ids are sent as a list, so one request can claim several prizes.
void ClaimPrizeListRequest::MapJson(JsonMapper& json)
{
    json.Member("awardedPrizeIds", awardedPrizeIds);
}

GetPrizeDetailsRequest::GetPrizeDetailsRequest(const std::string& prizeId)
    : Request(RequestHttpMethod::Get, PathWithSegment("/prizes/", prizeId), DetailBytes)
{
}

// TryRegister stores the token and the external id from this answer; later authentications are
// made with that token.
void RegisterPlayerResponse::MapJson(JsonMapper& json)
{
    json.Member("encryptedPlayerToken", encryptedPlayerToken)
        .Member("playerToken", playerToken)
        .Member("externalPlayerId", externalPlayerId);
}

// SaveSession compares this key with the stored one before it takes the other two. The date is
// measured against a clock in milliseconds, so it has to be in that unit too.
void AuthPlayerResponse::MapJson(JsonMapper& json)
{
    json.Member("sessionApiKey", sessionApiKey)
        .Member("sessionExpirationDate", sessionExpirationDate)
        .Member("sessionId", sessionId);
}

// The list is absent until a body fills it. GetTournamentsAsync puts an empty one in its place for
// a 204.
void GetTournamentListResponse::MapJson(JsonMapper& json)
{
    json.Member("tournaments", tournaments);
}

void EnterTournamentResponse::MapJson(JsonMapper& json)
{
    json.Member("attemptsRemaining", attemptsRemaining)
        .Member("matchId", matchId)
        .Member("metadata", metadata)
        .Member("tournamentId", tournamentId);
}

// Two separate lists with different element mappings, so code that wants both kinds of match has
// to walk each.
void GetMatchListResponse::MapJson(JsonMapper& json)
{
    json.Member("matches", matches).Member("playerMatches", playerMatches);
}

void GetMatchDetailsResponse::MapJson(JsonMapper& json)
{
    json.Member("canEnter", canEnter)
        .Member("attemptsRemaining", attemptsRemaining)
        .Member("awardedPrizes", awardedPrizes)
        .Member("lastScore", lastScore)
        .Member("lastScoreDate", lastScoreDate)
        .Member("matchId", matchId)
        .Member("tournamentDetails", tournamentDetails);
}

// SubmitScoreAsync takes this answer back and builds the score's path from its `matchId`; without
// that id the score is refused before anything is sent.
void EnterMatchResponse::MapJson(JsonMapper& json)
{
    json.Member("attemptsRemaining", attemptsRemaining)
        .Member("matchId", matchId)
        .Member("metadata", metadata)
        .Member("teamId", teamId)
        .Member("tournamentId", tournamentId);
}

void SubmitScoreResponse::MapJson(JsonMapper& json)
{
    json.Member("score", score).Member("teamScore", teamScore);
}

void GetMatchLeaderboardResponse::MapJson(JsonMapper& json)
{
    json.Member("currentPlayer", currentPlayer)
        .Member("leaderboard", leaderboard)
        .Member("neighbors", neighbors)
        .Member("leaderboardStat", leaderboardStat);
}

// Failed ids have a member of their own beside the prizes, so a successful call alone does not
// show that each id was claimed.
void ClaimPrizeListResponse::MapJson(JsonMapper& json)
{
    json.Member("externalPlayerId", externalPlayerId)
        .Member("failedAwardedPrizeIds", failedAwardedPrizeIds)
        .Member("prizes", prizes);
}

void GetPrizeDetailsResponse::MapJson(JsonMapper& json)
{
    json.Member("dateCreated", dateCreated)
        .Member("description", description)
        .Member("imageUrl", imageUrl)
        .Member("prizeId", prizeId)
        .Member("prizeInfoType", prizeInfoType)
        .Member("title", title);
}

} // namespace OrvelEngine::GameOn::Models
