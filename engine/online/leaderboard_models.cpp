/*
 * Describes each leaderboard exchange with the backend as a pair of a constructor and a JSON
 * mapping. A request's constructor hands the HTTP method, the path and a limit for the answer's
 * size to the base class, and moves its arguments into public fields. `MapJson` then ties those
 * fields to the backend's key names, so a field can be renamed freely but a key can't. Responses
 * have only the mapping and keep the defaults of their fields until it fills them.
 */
#include "engine/online/leaderboard_models.h"

#include "platform/json/json_mapper.h"

namespace OrvelEngine::Services::Leaderboard::Models
{
namespace AnswerBytes = Services::Models::AnswerBytes;

RegistrationRequest::RegistrationRequest(std::string playerId)
    : Request(RequestHttpMethod::Post, "/leaderboard/player", AnswerBytes::Small), PlayerId(std::move(playerId))
{
}

void RegistrationRequest::MapJson(JsonMapper& json)
{
    json.Member("player_id", PlayerId);
}

// `RegId` starts at 0, and the service takes any value that isn't positive as an answer without an
// id.
void RegistrationResponse::MapJson(JsonMapper& json)
{
    json.Member("reg_id", RegId);
}

// Registration, this update and the player's info share one path, so the HTTP method alone tells
// them apart: POST, PUT and GET.
UpdatePlayerRequest::UpdatePlayerRequest(std::int64_t regId, std::string playerId,
                                         std::optional<std::string> playerName)
    : Request(RequestHttpMethod::Put, "/leaderboard/player", AnswerBytes::Small), RegId(regId),
      PlayerId(std::move(playerId)), PlayerName(std::move(playerName))
{
}

void UpdatePlayerRequest::MapJson(JsonMapper& json)
{
    json.Member("reg_id", RegId).Member("player_id", PlayerId).Member("player_name", PlayerName, JsonWrite::UnlessNull);
}

UpdatePlayerAttributesRequest::UpdatePlayerAttributesRequest(std::int64_t regId, std::string attributes)
    : Request(RequestHttpMethod::Put, "/leaderboard/player/attributes", AnswerBytes::Small), RegId(regId),
      Attributes(std::move(attributes))
{
}

void UpdatePlayerAttributesRequest::MapJson(JsonMapper& json)
{
    json.Member("reg_id", RegId).Member("attributes", Attributes);
}

PlayerInfoRequest::PlayerInfoRequest(std::int64_t regId)
    : Request(RequestHttpMethod::Get, "/leaderboard/player", AnswerBytes::Small), RegId(regId)
{
}

void PlayerInfoRequest::MapJson(JsonMapper& json)
{
    json.Member("reg_id", RegId);
}

void PlayerInfoResponse::MapJson(JsonMapper& json)
{
    json.Member("id", Id).Member("name", Name).Member("country", Country).Member("city", City);
}

PostScoreRequest::PostScoreRequest(std::int64_t regId, std::string leaderboardId, double score, std::string country)
    : Request(RequestHttpMethod::Post, "/leaderboard/score", AnswerBytes::Small), RegId(regId),
      LeaderboardId(std::move(leaderboardId)), Score(score), Country(std::move(country))
{
}

void PostScoreRequest::MapJson(JsonMapper& json)
{
    // The country travels even when empty: the backend reads an empty one as the player's own.
    json.Member("reg_id", RegId)
        .Member("leaderboard", LeaderboardId)
        .Member("score", Score)
        .Member("country", Country, JsonWrite::Always);
}

// The size limit is computed from the parameter because the base class is built before
// `PlayersCount` is set. Widening to 64 bits comes before the addition, so even the largest count
// can't overflow; a count of 10 allows for 11 rows.
GetLeaderboardRequest::GetLeaderboardRequest(std::int64_t regId, std::string leaderboardId, std::int32_t playersCount,
                                             std::optional<std::string> country)
    : Request(RequestHttpMethod::Get, "/leaderboard", AnswerBytes::List(std::int64_t{playersCount} + 1, RowBytes)),
      RegId(regId), LeaderboardId(std::move(leaderboardId)), PlayersCount(playersCount), Country(std::move(country))
{
}

void GetLeaderboardRequest::MapJson(JsonMapper& json)
{
    // None and an empty country mean different things here, so neither may be turned into the
    // other on the way.
    json.Member("reg_id", RegId)
        .Member("leaderboard", LeaderboardId)
        .Member("top_players_count", PlayersCount)
        .Member("country", Country);
}

void LeaderboardRecord::MapJson(JsonMapper& json)
{
    json.Member("n", Position)
        .Member("id", PlayerId)
        .Member("name", Name)
        .Member("score", Score)
        .Member("player_flag", IsPlayer)
        .Member("attributes", Attributes);
}

void GetLeadboardResponse::MapJson(JsonMapper& json)
{
    json.Member("items", Items);
}

} // namespace OrvelEngine::Services::Leaderboard::Models
