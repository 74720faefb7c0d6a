#pragma once

#include "engine/online/request.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::Services::Leaderboard::Models
{
using Services::Models::Request;
using Services::Models::Response;

class RegistrationRequest final : public Request
{
public:
    explicit RegistrationRequest(std::string playerId);
    void MapJson(JsonMapper& json) override;

    std::string PlayerId;
};

class RegistrationResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    std::int64_t RegId = 0;
};

class UpdatePlayerRequest final : public Request
{
public:
    UpdatePlayerRequest(std::int64_t regId, std::string playerId, std::optional<std::string> playerName);
    void MapJson(JsonMapper& json) override;

    std::int64_t RegId;
    std::string PlayerId;
    /// None leaves the name out of the body.
    std::optional<std::string> PlayerName;
};

class UpdatePlayerAttributesRequest final : public Request
{
public:
    UpdatePlayerAttributesRequest(std::int64_t regId, std::string attributes);
    void MapJson(JsonMapper& json) override;

    std::int64_t RegId;
    /// Travels as a JSON string, not as a nested object.
    std::string Attributes;
};

class PlayerInfoRequest final : public Request
{
public:
    explicit PlayerInfoRequest(std::int64_t regId);
    void MapJson(JsonMapper& json) override;

    std::int64_t RegId;
};

class PlayerInfoResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    std::string Id;
    std::string Name;
    std::string Country;
    std::string City;
};

class PostScoreRequest final : public Request
{
public:
    PostScoreRequest(std::int64_t regId, std::string leaderboardId, double score, std::string country);
    void MapJson(JsonMapper& json) override;

    std::int64_t RegId;
    std::string LeaderboardId;
    double Score;
    std::string Country;
};

class GetLeaderboardRequest final : public Request
{
public:
    /// A country of none asks for the world; an empty one for the player's own country.
    GetLeaderboardRequest(std::int64_t regId, std::string leaderboardId, std::int32_t playersCount,
                          std::optional<std::string> country);
    void MapJson(JsonMapper& json) override;
    /// The rows asked for and the player's own below them.
    std::int64_t MaxAnswerBytes() const override
    {
        return Services::Models::AnswerBytes::List(std::int64_t{PlayersCount} + 1, RowBytes);
    }
    /// A row: ids, a name of at most 32 characters and attributes of at most 1 KiB, escaped within a text.
    static constexpr std::int64_t RowBytes = 3 * Services::Models::AnswerBytes::KiB;

    std::int64_t RegId;
    std::string LeaderboardId;
    std::int32_t PlayersCount;
    std::optional<std::string> Country;
};

/// One row of a leaderboard table.
struct LeaderboardRecord
{
    std::int32_t Position = 0;
    /// A public id, never the account's name.
    std::string PlayerId;
    std::string Name;
    double Score = 0;
    bool IsPlayer = false;
    std::string Attributes;

    void MapJson(JsonMapper& json);
};

class GetLeadboardResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    /// None when the answer holds no list: a broken answer, not a leaderboard without players.
    std::optional<std::vector<LeaderboardRecord>> Items;
};

} // namespace OrvelEngine::Services::Leaderboard::Models
