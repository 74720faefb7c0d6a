/*
 * Stands in for the leaderboard service without any network: posts are dropped, and the routines
 * wait for nothing before they finish. Tables, player details and update responses are
 * default-constructed, so a test that needs real content overrides that one method.
 */
#pragma once

#include "engine/online/leaderboard_service.h"

namespace Testing
{

/// A leaderboard that keeps nothing and answers every request with ApiError; tests override what they watch.
struct TestLeaderboard : OrvelEngine::Services::ILeaderboardService
{
    using Response = OrvelEngine::Services::Models::Response;
    using Table = OrvelEngine::Services::Leaderboard::Models::GetLeadboardResponse;
    using PlayerInfo = OrvelEngine::Services::Leaderboard::Models::PlayerInfoResponse;

    void SchedulePostScore(const std::string&, double) override {}
    void SchedulePostAttributes(const std::string&) override {}
    Platform::Routine<Table> GetLeaderboard(std::string, std::int32_t, bool) override { co_return Table(); }
    Platform::Routine<Response> UpdatePlayer(std::optional<std::string>) override { co_return Response(); }
    Platform::Routine<Response> UpdatePlayerAttributes(std::string) override { co_return Response(); }
    // Unlike the other routines this one reports success, so code that waits for pending scores
    // before it goes on is not held up.
    Platform::Routine<bool> WaitScoreSubmittion() override { co_return true; }
    Platform::Routine<PlayerInfo> GetPlayerInfo() override { co_return PlayerInfo(); }
};

} // namespace Testing
