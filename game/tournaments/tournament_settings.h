#pragma once

#include "game/data/remote_config_json.h"

#include <cstdint>
#include <memory>

namespace Game::GameEvents
{

/// The remote settings of one tournament event: its switch, the lowest level at which it is looked for and the
/// smallest score that its match sends.
class TournamentSettings
{
public:
    /// The merge tournament's key, "mg_tournament", and the board game's, "event_boardgame".
    static constexpr const char* MergeTournamentKey = "mg_tournament";
    static constexpr const char* BoardGameKey = "event_boardgame";

    TournamentSettings() = default;
    TournamentSettings(std::int32_t startLevel, std::int32_t sendScoreMinLimit)
        : StartLevel(startLevel), SendScoreMinLimit(sendScoreMinLimit)
    {
    }

    std::int32_t StartLevel = 0;
    std::int32_t SendScoreMinLimit = 0;

    /// On for any value of "active" but 0.
    bool Active() const { return _active != 0; }
    void MapJson(JsonMapper& json);

    /// A new live settings object that follows `key`, with `defaults` while the key is empty or does not parse.
    static std::unique_ptr<RemoteConfigJson<TournamentSettings>> CreateRemoteSettings(std::string key,
                                                                                      TournamentSettings defaults);
    /// The one of the merge tournament, off by default with a smallest score of 12. The caller
    /// owns it and disposes it when done.
    static std::unique_ptr<RemoteConfigJson<TournamentSettings>> CreateMergeTournamentSettings();
    /// The same for the board game, off by default with a smallest score of 120.
    static std::unique_ptr<RemoteConfigJson<TournamentSettings>> CreateBoardGameSettings();

private:
    std::int32_t _active = 0;
};

} // namespace Game::GameEvents
