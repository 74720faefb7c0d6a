/*
 * Maps the remote JSON of a tournament event onto its settings and makes the live settings object
 * of each event. Both events go through CreateRemoteSettings and differ only in key and default
 * score limit.
 */
#include "game/tournaments/tournament_settings.h"

#include "platform/json/json_mapper.h"

namespace Game::GameEvents
{

void TournamentSettings::MapJson(JsonMapper& json)
{
    json.Member("start_level", StartLevel).Member("score_limit", SendScoreMinLimit).Member("active", _active);
}

std::unique_ptr<RemoteConfigJson<TournamentSettings>> TournamentSettings::CreateRemoteSettings(
    std::string key, TournamentSettings defaults)
{
    return std::make_unique<RemoteConfigJson<TournamentSettings>>(std::move(key), defaults);
}

std::unique_ptr<RemoteConfigJson<TournamentSettings>> TournamentSettings::CreateMergeTournamentSettings()
{
    // The constructor takes no switch and leaves _active at 0, so the event stays off until the
    // remote value's "active" says otherwise.
    return CreateRemoteSettings(MergeTournamentKey, TournamentSettings(0, 12));
}

std::unique_ptr<RemoteConfigJson<TournamentSettings>> TournamentSettings::CreateBoardGameSettings()
{
    return CreateRemoteSettings(BoardGameKey, TournamentSettings(0, 120));
}

} // namespace Game::GameEvents
