/*
 * Gives each match class its smallest score to send, read once from that event's remote settings
 * while the match is constructed.
 */
#include "game/tournaments/tournament_matches.h"

#include "game/tournaments/tournament_settings.h"

namespace Game::GameOn::Tournaments
{

namespace
{

std::int32_t TakeLimit(std::unique_ptr<RemoteConfigJson<GameEvents::TournamentSettings>> settings)
{
    const std::int32_t limit = settings->Value().SendScoreMinLimit;
    // The limit is copied out first, as the settings object is finished with after this single
    // read.
    settings->Dispose();
    return limit;
}

} // namespace

MergeTournamentMatch::MergeTournamentMatch()
    : sendScoreMinLimit(TakeLimit(GameEvents::TournamentSettings::CreateMergeTournamentSettings()))
{
}

BoardGameMatch::BoardGameMatch()
    : sendScoreMinLimit(TakeLimit(GameEvents::TournamentSettings::CreateBoardGameSettings()))
{
}

} // namespace Game::GameOn::Tournaments
