/*
 * Supplies the game's own steps to the engine's tournament manager: making matches, filling them
 * from JSON, writing them back and opening the player-name window. The short CreateMatch picks the
 * class by event type, and the long one calls it and then initializes the result. Fill and
 * Serialize work on the engine's Match, which they reach from the interface by a dynamic cast.
 */
#include "game/tournaments/tournament_manager.h"

#include "engine/ui/windows/i_windows_manager.h"
#include "game/tournaments/tournament_matches.h"
#include "platform/types/type.h"

namespace Game::GameOn::Tournaments
{
using OrvelEngine::GameOn::Tournaments::IMatch;
using OrvelEngine::GameOn::Tournaments::IWinPlayerName;
using OrvelEngine::GameOn::Tournaments::Match;

void TournamentManager::Describe(Type<TournamentManager>& type)
{
    type.Base<OrvelEngine::GameOn::Tournaments::ITournamentManager>().Constructor<>().Method(
        "Initialize", &TournamentManager::Initialize);
}

IWinPlayerName* TournamentManager::OpenWinPlayerName()
{
    auto* windows = Container::Get<Windows::IWindowsManager>();
    // The cast also gives null when no window opened or when the opened one is not an
    // IWinPlayerName, so callers have a single failure to test for.
    return windows ? dynamic_cast<IWinPlayerName*>(windows->OpenWindow(WinPlayerNameWindow)) : nullptr;
}

std::shared_ptr<IMatch> TournamentManager::CreateMatch(const std::string& eventType)
{
    if (eventType == MergeTournamentMatch::EventType)
    {
        return std::make_shared<MergeTournamentMatch>();
    }
    if (eventType == BoardGameMatch::EventType)
    {
        return std::make_shared<BoardGameMatch>();
    }
    // An event type that matches neither class is logged and gives null, which the longer
    // CreateMatch passes on without initializing.
    logger().Error("Handler for matchId '" + eventType + "' is not implemented!");
    return nullptr;
}

std::shared_ptr<IMatch> TournamentManager::CreateMatch(const std::string& matchId, const std::string& metadata,
                                                       const OrvelEngine::GameOn::Tournaments::ITournament& tournament,
                                                       const OrvelEngine::GameOn::Models::PlayerAttributes& attributes)
{
    std::shared_ptr<IMatch> match = CreateMatch(tournament.Type());
    if (match)
    {
        match->Initialize(matchId, metadata, tournament, attributes);
    }
    return match;
}

bool TournamentManager::Fill(IMatch& match, const std::string& json)
{
    auto* stored = dynamic_cast<Match*>(&match);
    // When the match is no engine Match the JSON is not read and the result is false.
    return stored != nullptr && FillFromJsonText(json, *stored);
}

// The returned reference is to a member that the next call overwrites, so a caller that keeps the
// text must copy it.
const std::string& TournamentManager::Serialize(const IMatch& match)
{
    if (const auto* stored = dynamic_cast<const Match*>(&match))
    {
        WriteJsonText(*stored, serialized);
    }
    else
    {
        // Cleared so that the caller does not get the text of the match serialized before.
        serialized.clear();
    }
    return serialized;
}

} // namespace Game::GameOn::Tournaments
