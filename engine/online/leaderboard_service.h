#pragma once

#include "engine/online/leaderboard_models.h"
#include "platform/routines/routine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace OrvelEngine::Services
{

/// The backend's leaderboards. A game may run without them: use `Container::TryGet`. None of the routines throws for a
/// network or backend failure; that comes back in the answer's `RequestResult`.
class ILeaderboardService : public virtual Object
{
public:
    /// Both keep only the latest value, and send it when they can, across restarts.
    virtual void SchedulePostScore(const std::string& leaderboardId, double score) = 0;
    virtual void SchedulePostAttributes(const std::string& attributes) = 0;
    /// The top `topPlayersCount` rows, of the player's country or of the world; the player below them takes the
    /// last row at their real place.
    virtual Routine<Leaderboard::Models::GetLeadboardResponse> GetLeaderboard(std::string leaderboardId,
                                                                              std::int32_t topPlayersCount,
                                                                              bool filterByCountry) = 0;
    /// Changes the name in the player's entries. None stands for the default name.
    virtual Routine<Models::Response> UpdatePlayer(std::optional<std::string> playerName) = 0;
    /// Sends at once, outside the queue.
    virtual Routine<Models::Response> UpdatePlayerAttributes(std::string attributes) = 0;
    /// Whether every queued score has been posted; starts a sending run when scores wait and none runs.
    virtual Routine<bool> WaitScoreSubmittion() = 0;
    virtual Routine<Leaderboard::Models::PlayerInfoResponse> GetPlayerInfo() = 0;
};

} // namespace OrvelEngine::Services

#include "engine/online/request_sender.h"

#include <utility>
#include <vector>

namespace OrvelEngine
{
class IPlayerIdHolder;
}

namespace OrvelEngine::Services
{

/// The client of the backend's leaderboards. Scores and the attributes text go through a queue kept in the settings
/// store, which a sending run delivers with growing waits between tries; reads and the name are sent at once.
class LeaderboardService final : public ILeaderboardService
{
public:
    static constexpr const char* LeaderboardDataKey = "leaderboard_data_json";
    static constexpr const char* LeaderboardRegIdKey = "leaderboard_reg_id";
    static constexpr int MaxTries = 30;

    /// The state that survives restarts.
    struct LeaderboardData
    {
        std::int64_t RegId = 0;
        std::optional<std::string> PlayerName;
        std::optional<std::string> Attributes;
        std::int32_t AttributesSentFlag = 0;
        /// The latest score per leaderboard, in the order they were first queued; none whenever it would be empty.
        std::optional<std::vector<std::pair<std::string, double>>> PostScoreRequests;

        void MapJson(JsonMapper& json);
    };

    explicit LeaderboardService(IRequestSender& sender);

    void SchedulePostScore(const std::string& leaderboardId, double score) override;
    void SchedulePostAttributes(const std::string& attributes) override;
    Routine<Leaderboard::Models::GetLeadboardResponse> GetLeaderboard(std::string leaderboardId,
                                                                      std::int32_t topPlayersCount,
                                                                      bool filterByCountry) override;
    Routine<Models::Response> UpdatePlayer(std::optional<std::string> playerName) override;
    Routine<Models::Response> UpdatePlayerAttributes(std::string attributes) override;
    Routine<bool> WaitScoreSubmittion() override;
    Routine<Leaderboard::Models::PlayerInfoResponse> GetPlayerInfo() override;

    bool IsRegistered() const { return data.RegId > 0; }
    const LeaderboardData& Data() const { return data; }

    /// 8 s doubled for each try so far; from the nineteenth on it stays at the eighteenth's.
    static std::int32_t GetRetryTimeExp(int tries);

private:
    void Deserialize();
    void Serialize() const;
    void TrySendRequests();
    Routine<> SendRequests();
    /// True when the phase used up its tries.
    Routine<bool> SendRequestWithRetry(bool (LeaderboardService::*condition)() const,
                                       Routine<bool> (LeaderboardService::*action)());
    Routine<> WaitBeforeRetry(int tries);
    Routine<RequestResult> TryRegister();
    Routine<RequestResult> PostScoreInternal(std::string leaderboardId, double score);

    bool PostScoresCondition() const;
    Routine<bool> PostScores();
    bool AttributesCondition() const;
    bool AttributesPhaseCondition() const;
    Routine<bool> SendAttributes();
    bool HasPendingScores() const;

    LeaderboardData data;
    bool sendRequestsFlag = false;
    bool registrationSemaphore = false;
    /// Counts the failed or offline tries to post a score, so that a waiter learns the outcome of the try it asked for.
    int failedScoreTries = 0;
    /// Cuts the current wait between tries short.
    bool retryNow = false;
    Ref<IRequestSender> sender;
    Ref<IPlayerIdHolder> playerIdHolder;
};

} // namespace OrvelEngine::Services
