#pragma once

#include "engine/tournaments/tournament_manager.h"
#include "game/economy/currency.h"
#include "game/economy/player_game.h"

namespace Game::GameOn::Tournaments
{

/// The game's tournament manager: the merge tournament's and the board game's matches, and the player-name window.
class TournamentManager final : public OrvelEngine::GameOn::Tournaments::TournamentManagerAbstract<
                                    IPlayerGame, OrvelEngine::GameOn::Tournaments::IWinPlayerName, CurrencyType>
{
public:
    /// The name window's class, opened through the window manager.
    static constexpr const char* WinPlayerNameWindow = "WinPlayerName";

    static void Describe(Type<TournamentManager>& type);

protected:
    OrvelEngine::GameOn::Tournaments::IWinPlayerName* OpenWinPlayerName() override;
    std::shared_ptr<OrvelEngine::GameOn::Tournaments::IMatch> CreateMatch(const std::string& eventType) override;
    std::shared_ptr<OrvelEngine::GameOn::Tournaments::IMatch> CreateMatch(
        const std::string& matchId, const std::string& metadata,
        const OrvelEngine::GameOn::Tournaments::ITournament& tournament,
        const OrvelEngine::GameOn::Models::PlayerAttributes& attributes) override;
    bool Fill(OrvelEngine::GameOn::Tournaments::IMatch& match, const std::string& json) override;
    const std::string& Serialize(const OrvelEngine::GameOn::Tournaments::IMatch& match) override;

private:
    std::string serialized;
};

} // namespace Game::GameOn::Tournaments
