/*
 * Gives the text names of the tournament search states and finds the board game's info when it is
 * the current event.
 */
#include "game/events/tournament_event_interfaces.h"

#include "engine/core/container.h"

namespace Game::GameEvents
{

std::string_view SearchTournamentStateName(SearchTournamentState state)
{
    switch (state)
    {
    case SearchTournamentState::Success:
        return "Success";
    case SearchTournamentState::NetworkError:
        return "NetworkError";
    case SearchTournamentState::TournamentNotFound:
        return "TournamentNotFound";
    case SearchTournamentState::TournamentFinished:
        return "TournamentFinished";
    }
    // Reached only by a value outside the enumerators, such as a number cast to the enum.
    return "Unknown";
}

IGameEventBoardGameInfo* CurrentBoardGameInfo()
{
    const auto* manager = Container::TryGet<IGameEventsManager>();
    // The cast gives null for any other kind of event.
    return manager ? dynamic_cast<IGameEventBoardGameInfo*>(manager->CurrentEventInfo()) : nullptr;
}

} // namespace Game::GameEvents
