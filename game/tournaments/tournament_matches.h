#pragma once

#include "engine/tournaments/match.h"

#include <cstdint>
#include <optional>

namespace Game::GameOn::Tournaments
{

/// The merge tournament's match ("event_tournament"). Its smallest score to send is the remote one of the moment it
/// is made, so a match read back after a restart takes the value of that run.
class MergeTournamentMatch final : public OrvelEngine::GameOn::Tournaments::Match
{
public:
    static constexpr const char* EventType = "event_tournament";

    MergeTournamentMatch();
    std::optional<std::int32_t> SendScoreMinLimit() const override { return sendScoreMinLimit; }

private:
    std::int32_t sendScoreMinLimit = 0;
};

/// The board game's match ("event_boardgame"), made in the same way.
class BoardGameMatch final : public OrvelEngine::GameOn::Tournaments::Match
{
public:
    static constexpr const char* EventType = "event_boardgame";

    BoardGameMatch();
    std::optional<std::int32_t> SendScoreMinLimit() const override { return sendScoreMinLimit; }

private:
    std::int32_t sendScoreMinLimit = 0;
};

} // namespace Game::GameOn::Tournaments
