/*
 * Builds the game around a HUD screen and takes it down again. The constructor loads the texts,
 * registers the services and the player in the container, and then shows the screen, whose widgets
 * look for them there. A test can call ShowScreen again, after which references into the former
 * screen must not be used.
 */
#include "tests/game/ui/hud/hud_test.h"

#include "engine/core/time/time_tools.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/ui/badges/badge_handler.h"
#include "game/data/tools.h"
#include "platform/objects/template.h"

namespace Game
{

HudTest::HudTest() : WindowTest("test-content/hud")
{
    LocaleManager::Instance()->LoadStrings("Assets/GameData/_windows/WinFortuneWheel");
    LocaleManager::Instance()->LoadStrings("Assets/GameData/_scenes/ui/_locale/_preload", "preload");
    const auto common = LocaleManager::Instance()->GetGroup("common");
    // The time formats come out of the string group, so the strings must be loaded first.
    TimeTools::Initialize(common->GetString("TIME_HH_MM_SS"), common->GetString("TIME_MM_SS"),
                          Helpers::TimeFormatLocStrings::CreateList(common.get()));
    LuaAppConfig::Initialize();
    Container::Register<IPlayerIdHolder>(std::make_shared<FixedPlayerId>());
    Container::Register<ITimersScheduler>(std::make_shared<TimersScheduler>());
    player = std::make_shared<PlayerGame>();
    player->Initialize(false);
    Container::Register<IPlayerGame>(player);

    counters = std::make_shared<UI::CurrencyUIHandlersManager>();
    Container::Register<UI::ICurrencyUIHandlersManager>(counters);
    Container::Register<UI::Badges::IBadgeHandler>(std::make_shared<UI::Badges::BadgeHandler>());
    ShowScreen();
}

HudTest::~HudTest()
{
    dynamic_cast<IDisposable&>(*Container::Get<ITimersScheduler>()).Dispose();
    LuaAppConfig::Dispose();
    TimeTools::Reset();
}

void HudTest::ShowScreen()
{
    // Empty on the first call, and also when a test has destroyed the screen itself.
    if (screen)
    {
        screen->Destroy();
    }
    screen = &ResourceSystem::AssetBundlesManager::Instance().FindTemplate("screen")->Instantiate();
    StepFrames(2);
}

Node& HudTest::Layer(std::string_view name) const
{
    // The layers hang under the stub, not under the screen, so what is in them outlives a screen
    // that is replaced.
    return *Ref(UI::CurrencyUIHandlerStub::Instance()->GetNode().FindDescendant(name));
}

std::shared_ptr<Types::Reward> HudTest::RewardOf(std::initializer_list<CurrencyValue> currencies)
{
    auto reward = std::make_shared<Types::Reward>("test");
    for (const CurrencyValue& value : currencies)
    {
        reward->AddCurrency(value);
    }
    return reward;
}

} // namespace Game
