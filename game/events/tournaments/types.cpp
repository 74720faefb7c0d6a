/*
 * Publishes the tournament and board game events under string names and supplies the factories
 * that create their infos. The `Describe` functions tie each name to a getter, a setter or a
 * method. The two free functions at the end work separately: `RegisterTournamentEventInfos` fills
 * the registry it is given, while `RegisterTournamentEventsTypes` registers the types themselves.
 * Prizes cross this border as bare pointers, so small lambdas convert them from and to smart
 * pointers.
 */
#include "game/events/tournaments/types.h"

#include "game/economy/loot_box.h"
#include "game/economy/reward.h"
#include "game/events/tournament_event_interfaces.h"
#include "game/events/tournaments/game_event_board_game.h"
#include "game/events/tournaments/game_event_tournament.h"
#include "platform/types/type.h"

namespace Game::GameEvents
{

// The quoted names are what a lookup by name has to match, so their spelling and case count:
// `winRank` and `currencyIconName` start in lower case, `MinScoreToJoin` does not. A C++ member
// can be renamed freely as long as its string stays.
void IGameEventTournament::Describe(Platform::Type<IGameEventTournament>& type)
{
    // `IsTournamentWindowAvailable` has a setter as well; the other properties are given a getter
    // alone. `winReward` needs a lambda because `WinReward` returns a smart pointer: `get()` hands
    // out the bare pointer and passes on no ownership.
    type.Property("Name", &IGameEventTournament::Name)
        .Property("ScriptsPath", &IGameEventTournament::ScriptsPath)
        .Property("MinItemLevelToScore", &IGameEventTournament::MinItemLevelToScore)
        .Property("MinScoreToJoin", &IGameEventTournament::MinScoreToJoin)
        .Property("currencyIconName", &IGameEventTournament::CurrencyIconName)
        .Property("IsTournamentWindowAvailable", &IGameEventTournament::IsTournamentWindowAvailable,
                  &IGameEventTournament::SetIsTournamentWindowAvailable)
        .Property("GameEventInfo", &IGameEventTournament::GameEventInfo)
        .Property("winRank", &IGameEventTournament::WinRank)
        .Property("winReward", [](IGameEventTournament& self) { return self.WinReward().get(); })
        .Method("PostScore", &IGameEventTournament::PostScore)
        .Method("CancelPostScoreAction", &IGameEventTournament::CancelPostScoreAction)
        .Method("ShowTournamentWindow", &IGameEventTournament::ShowTournamentWindow)
        .Method("OpenJoinWindow", &IGameEventTournament::OpenJoinWindow)
        .Method("HandleFinishWindow", &IGameEventTournament::HandleFinishWindow)
        .Method("GetWaypointProgress", &IGameEventTournament::GetWaypointProgress)
        .Method("GetComplededActivitiesCount", &IGameEventTournament::GetComplededActivitiesCount)
        .Method("GetHandledActivitiesCount", &IGameEventTournament::GetHandledActivitiesCount)
        .Method("SetHandledActivitiesCount", &IGameEventTournament::SetHandledActivitiesCount)
        .Method("WaypointRewardHandler", &IGameEventTournament::WaypointRewardHandler);
}

void IGameEventTournamentInfo::Describe(Platform::Type<IGameEventTournamentInfo>& type)
{
    // `Base` links this to the description of `IGameEventInfo`, where `Type` and `HasType` are
    // listed, so they are not repeated here.
    type.Base<IGameEventInfo>()
        .Property("GameEventTournament", &IGameEventTournamentInfo::GameEventTournament)
        .Property("TournamentType", &IGameEventTournamentInfo::TournamentType)
        .Property("IsTimerActive", &IGameEventTournamentInfo::IsTimerActive)
        .Method("FinishTournament",
                [](IGameEventTournamentInfo& self, Types::LootBoxes::ILootBox* prize, Callback<void()> then) {
                    // A null prize is accepted and finishes the tournament without one; otherwise
                    // `SharedFrom` turns the bare pointer into a shared one. The inner lambda
                    // holds its own copy of `then`, so the callback still exists if it runs after
                    // this call has returned.
                    self.FinishTournament(prize ? SharedFrom(prize) : nullptr, [then] { then(); });
                })
        .Method("StopEventTimer", &IGameEventTournamentInfo::StopEventTimer)
        .Method("CheckTournamentAvailability", &IGameEventTournamentInfo::CheckTournamentAvailability);
}

void IGameEventBoardGame::Describe(Platform::Type<IGameEventBoardGame>& type)
{
    // The property names match those of `IGameEventTournament`, so a reader that goes by name can
    // treat both alike. The methods differ: this one has `PostRealScore` and `Close`, but no
    // `CancelPostScoreAction` and no waypoint or activity calls.
    type.Property("Name", &IGameEventBoardGame::Name)
        .Property("ScriptsPath", &IGameEventBoardGame::ScriptsPath)
        .Property("MinItemLevelToScore", &IGameEventBoardGame::MinItemLevelToScore)
        .Property("MinScoreToJoin", &IGameEventBoardGame::MinScoreToJoin)
        .Property("currencyIconName", &IGameEventBoardGame::CurrencyIconName)
        .Property("IsTournamentWindowAvailable", &IGameEventBoardGame::IsTournamentWindowAvailable,
                  &IGameEventBoardGame::SetIsTournamentWindowAvailable)
        .Property("GameEventInfo", &IGameEventBoardGame::GameEventInfo)
        .Property("winRank", &IGameEventBoardGame::WinRank)
        .Property("winReward", [](IGameEventBoardGame& self) { return self.WinReward().get(); })
        .Method("PostScore", &IGameEventBoardGame::PostScore)
        .Method("PostRealScore", &IGameEventBoardGame::PostRealScore)
        .Method("ShowTournamentWindow", &IGameEventBoardGame::ShowTournamentWindow)
        .Method("OpenJoinWindow", &IGameEventBoardGame::OpenJoinWindow)
        .Method("HandleFinishWindow", &IGameEventBoardGame::HandleFinishWindow)
        .Method("Close", &IGameEventBoardGame::Close);
}

void IGameEventBoardGameInfo::Describe(Platform::Type<IGameEventBoardGameInfo>& type)
{
    // Repeats the names of the tournament info and adds the price, ticket and payment members and
    // `Close`.
    type.Base<IGameEventInfo>()
        .Property("GameEventTournament", &IGameEventBoardGameInfo::GameEventTournament)
        .Property("TournamentType", &IGameEventBoardGameInfo::TournamentType)
        .Property("IsTimerActive", &IGameEventBoardGameInfo::IsTimerActive)
        .Property("RollPrice", &IGameEventBoardGameInfo::RollPrice)
        .Property("Tickets", &IGameEventBoardGameInfo::Tickets)
        .Method("AddTickets", &IGameEventBoardGameInfo::AddTickets)
        .Method("Pay", &IGameEventBoardGameInfo::Pay)
        .Method("FinishTournament",
                [](IGameEventBoardGameInfo& self, Types::Reward* prize, Callback<void()> then) {
                    // Null and callback are handled as in the tournament info, but the prize is a
                    // `Types::Reward` here, not a loot box.
                    self.FinishTournament(prize ? SharedFrom(prize) : nullptr, [then] { then(); });
                })
        .Method("StopEventTimer", &IGameEventBoardGameInfo::StopEventTimer)
        .Method("CheckTournamentAvailability", &IGameEventBoardGameInfo::CheckTournamentAvailability)
        .Method("Close", &IGameEventBoardGameInfo::Close);
}

void RegisterTournamentEventInfos(GameEventInfoRegistry& registry)
{
    // An id that already has a factory keeps it, so an earlier registration wins and a second call
    // of this function changes nothing.
    if (!registry.Factories().contains(GameEventId::BoardGame))
    {
        registry.Register(GameEventId::BoardGame, [] { return std::make_shared<GameEventBoardGameInfo>(); });
    }
    if (!registry.Factories().contains(GameEventId::MergeGame))
    {
        // The `MergeGame` id is served by the general tournament info. Each run of the factory
        // makes a new object.
        registry.Register(GameEventId::MergeGame, [] { return std::make_shared<GameEventTournamentInfo>(); });
    }
}

// Enters the interfaces and the concrete classes alike. The factories are not touched here; they
// come from `RegisterTournamentEventInfos`.
void RegisterTournamentEventsTypes()
{
    RegisterType<SearchTournamentState>();
    RegisterType<IGameEventTournament>();
    RegisterType<IGameEventTournamentInfo>();
    RegisterType<IGameEventBoardGame>();
    RegisterType<IGameEventBoardGameInfo>();
    RegisterType<GameEventTournament>();
    RegisterType<GameEventTournamentInfo>();
    RegisterType<GameEventBoardGame>();
    RegisterType<GameEventBoardGameInfo>();
}

} // namespace Game::GameEvents
