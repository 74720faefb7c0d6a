/*
 * Registers the game's reflected types with the type system, so that they are known before a scene
 * is loaded. Launch's constructor calls RegisterGameTypes ahead of setting and loading the first
 * scene. That function takes the engine's types first, then the start-up classes listed in this
 * unit, then the types of the game's modules through one function for each area. The calls run
 * straight through with no condition and no result, so the same set is registered in each run.
 */
#include "game/app/types.h"

#include "engine/app/types.h"
#include "game/analytics/analytics_providers.h"
#include "game/analytics/game_analytics_manager.h"
#include "game/app/console_commands.h"
#include "game/app/game_consent.h"
#include "game/app/game_main.h"
#include "game/app/win_consent.h"
#include "game/bank/types.h"
#include "game/data/types.h"
#include "game/economy/payments/types.h"
#include "game/economy/types.h"
#include "game/events/board_game/types.h"
#include "game/events/golden_pass/types.h"
#include "game/events/leaderboards/types.h"
#include "game/events/merge/game_event_merge_events.h"
#include "game/events/tournaments/types.h"
#include "game/events/types.h"
#include "game/events/widgets/types.h"
#include "game/merge/collections/types.h"
#include "game/merge/common/types.h"
#include "game/merge/events/types.h"
#include "game/merge/main/emitters/types.h"
#include "game/merge/main/inventory/types.h"
#include "game/merge/main/level/types.h"
#include "game/merge/main/scene/types.h"
#include "game/merge/main/types.h"
#include "game/scenes/types.h"
#include "game/screens/areas/types.h"
#include "game/screens/cloud/types.h"
#include "game/screens/collections/types.h"
#include "game/screens/conversations/types.h"
#include "game/screens/events/types.h"
#include "game/screens/fortune_wheel/types.h"
#include "game/screens/golden_pass/golden_pass_windows.h"
#include "game/screens/intro/intro_scene.h"
#include "game/screens/leaderboard/types.h"
#include "game/screens/loot_boxes/types.h"
#include "game/screens/main/main_screen.h"
#include "game/screens/marketing/win_test_message.h"
#include "game/screens/merge_items/types.h"
#include "game/screens/offers/types.h"
#include "game/screens/options/types.h"
#include "game/screens/rate_us_controller.h"
#include "game/screens/rewards/types.h"
#include "game/screens/store/test_store_sheet.h"
#include "game/screens/tournaments/tournament_windows.h"
#include "game/screens/tutorial/types.h"
#include "game/store/offers/types.h"
#include "game/store/types.h"
#include "game/tournaments/types.h"
#include "game/ui/dialogs/message_box.h"
#include "game/ui/dialogs/types.h"
#include "game/ui/hud/types.h"
#include "game/ui/loading/loading_screen.h"
#include "game/ui/loading/loading_screen_initial.h"
#include "game/ui/resource_tasks/types.h"
#include "game/ui/rewards/types.h"
#include "game/ui/stand_ins/test_advert_card.h"
#include "game/ui/widgets/types.h"
#include "game/updater/game_resources_updater_controller.h"
#include "game/updater/update_time_checker.h"
#include "platform/types/type.h"

namespace Game
{

namespace
{

// These classes have no module function of their own, so a new class of the application root, the
// consent or the updater gets its line here. Interfaces stand in the list beside concrete classes:
// BankManager, for one, asks the container for IGameAnalyticsManager and not for a class that
// implements it.
void RegisterStartUpTypes()
{
    RegisterType<Analytics::AppsFlyerCallbackHandler>();
    RegisterType<Analytics::IGameAnalyticsManager>();
    RegisterType<ConsoleCommands>();
    RegisterType<GameConsent>();
    RegisterType<SandboxConsoleCommands>();
    RegisterType<GameMain>();
    RegisterType<Helpers::IRateUsController>();
    RegisterType<Helpers::WindowsHelpers>();
    RegisterType<LoadingScreen>();
    RegisterType<LoadingScreenInitial>();
    RegisterType<Windows::WinConsent>();
    // The two checkers are in the engine's namespace, but it is the game that registers them here.
    RegisterType<OrvelEngine::UpdateSystem::IUpdateTimeChecker>();
    RegisterType<OrvelEngine::UpdateSystem::IAppUpdateSkipTimeChecker>();
    RegisterType<UpdateSystem::GameResourcesUpdaterController>();
}

} // namespace

// A class added to a module belongs in that module's own function, which keeps this list to one
// line per area. A new area needs both its include above and its call here; a header alone
// registers nothing.
void RegisterGameTypes()
{
    // The engine goes first because game classes build on its classes, as GameMain does on
    // AppMain.
    OrvelEngine::RegisterEngineTypes();
    RegisterStartUpTypes();
    RegisterDataTypes();
    RegisterGameEconomyTypes();
    RegisterGamePaymentsTypes();
    RegisterStoreTypes();
    // The test classes are registered without a check for a test run, here and at the end of the
    // list. Registration makes a type known and does not by itself show a card or open a window.
    RegisterType<UI::TestAdvertCard>();
    RegisterType<Windows::WinTestMessage>();
    UI::RegisterGameWidgetTypes();
    Windows::RegisterDialogTypes();
    UI::RegisterGameHudTypes();
    UI::RegisterRewardViewTypes();
    Windows::RegisterRewardWindowTypes();
    Windows::RegisterMergeItemWindowTypes();
    Windows::RegisterFortuneWheelTypes();
    Windows::RegisterOfferWindowTypes();
    Windows::RegisterEventWindowTypes();
    // The golden pass and the tournaments are spread over several calls with similar names: their
    // windows are registered here, the tournaments themselves by GameOn::Tournaments, and the
    // event side of both by GameEvents further down. Dropping one as a duplicate of another would
    // leave out a different set of types.
    Windows::RegisterGoldenPassWindowTypes();
    Windows::RegisterTournamentWindowTypes();
    Marketing::Offers::RegisterOfferTypes();
    RegisterGameScenesTypes();
    RegisterConversationTypes();
    TutorialSystem::RegisterTutorialTypes();
    MergeGames::Common::RegisterMergeCommonTypes();
    Collections::RegisterCollectionTypes();
    RegisterCollectionScreenTypes();
    Locations::RegisterLootBoxOpeningTypes();
    MergeGames::MergeGame::RegisterMainGameTypes();
    MergeGames::MergeGame::RegisterMainSceneTypes();
    MergeGames::MergeGame::RegisterMainLevelTypes();
    MergeGames::MergeGame::RegisterMainEmitterTypes();
    MergeGames::MergeGame::RegisterMainInventoryTypes();
    MergeGames::MergeEvent1::RegisterMergeEventTypes();
    Bank::RegisterBankTypes();
    GameOn::Tournaments::RegisterTournamentTypes();
    GameEvents::RegisterGameEventsTypes();
    GameEvents::RegisterGoldenPassTypes();
    GameEvents::RegisterMergeEventsTypes();
    GameEvents::RegisterTournamentEventsTypes();
    GameEvents::RegisterGameEventWidgetTypes();
    GameEvents::UI::RegisterLeaderboardWidgetTypes();
    Helpers::RegisterResourceTaskTypes();
    RegisterAreaTypes();
    GameEvents::BoardGame::RegisterBoardGameTypes();
    Windows::RegisterOptionsWindowTypes();
    Windows::RegisterCloudWindowTypes();
    Windows::RegisterLeaderboardWindowTypes();
    // Single classes without a module function close the list.
    RegisterType<UI::MainScreen>();
    RegisterType<Locations::IntroScene>();
    RegisterType<Store::TestStoreSheetView>();
}

} // namespace Game
