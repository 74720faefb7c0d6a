/*
 * Sets up the player economy on top of a scene test and gives the recording doubles their
 * behaviour. StartEconomy registers the services first and then the player, the currency helper
 * and the loot boxes; StopEconomy takes them down. Both serve the fixture's own start and end as
 * well as RestartAfter, so what one creates the other has to release. The doubles keep lines, shop
 * sections and callbacks for a test to inspect or call.
 */
#include "tests/game/economy/economy_test.h"

#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/scripting/lua_app_scripts.h"
#include "game/app/types.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

namespace Game
{

namespace
{

void RegisterTypesAndScenes()
{
    RegisterGameTypes();
    RegisterType<PlainScene>();
    RegisterType<RecordingOpeningScene>();
}

} // namespace

void EconomyAnalytics::Send(const Analytics::BaseAnalyticsEvent& event)
{
    // The event must carry one of the two attributes; its value ends the line, as in
    // "lootbox_added Reward1".
    const char* subject = event.Attributes().contains("entity_name") ? "entity_name" : "collection_name";
    lines.push_back(dynamic_cast<const Analytics::AnalyticsEvent&>(event).Name() + " " +
                    std::string(event.Attributes().at(subject)));
}

void EconomyAnalytics::CurrencyAddEvent(CurrencyType currency, std::int64_t quantity, const std::string& source)
{
    lines.push_back(Format("+{0} {1} {2}", quantity, currency, source));
}

void EconomyAnalytics::SpendEvent(CurrencyType currency, std::int64_t quantity, const std::string& spentOn)
{
    lines.push_back(Format("-{0} {1} {2}", quantity, currency, spentOn));
}

bool RecordingBank::OpenShop(CurrencyType currency, bool, Callback<void()> onCloseAction)
{
    // An empty section means closed. While the shop is open, a further call only changes the
    // section, returns false and drops its callback, so onClose stays that of the first opener.
    const bool wasClosed = std::exchange(section, EnumName(currency)).empty();
    if (wasClosed)
    {
        onClose = std::move(onCloseAction);
    }
    return wasClosed;
}

bool RecordingBank::OpenShop(Bank::ProductGroups::ProductGroupType group, bool, Callback<void()>)
{
    section = EnumName(group);
    return true;
}

void PlainScene::Describe(Type<PlainScene>& type)
{
    type.Base<LocationScene>();
}

void RecordingOpeningScene::Describe(Type<RecordingOpeningScene>& type)
{
    type.Base<PlainScene>();
}

void RecordingOpeningScene::StartAnimation(std::shared_ptr<Types::LootBoxes::ILootBox> lootBox,
                                           Callback<void(bool)> onAnimationComplete, Callback<void()> onClaim)
{
    shownSources.push_back(lootBox->Source());
    // Nothing is called here. A new box replaces both callbacks, so complete and claim belong to
    // the box shown last.
    complete = std::move(onAnimationComplete);
    claim = std::move(onClaim);
}

EconomyTest::EconomyTest() : SceneTest("test-content/economy", RegisterTypesAndScenes)
{
    StartEconomy();
}

EconomyTest::~EconomyTest()
{
    StopEconomy();
}

void EconomyTest::StartEconomy()
{
    LocaleManager::Instance()->DestroyObject();
    LocaleManager::Initialize("en-US", [](const std::string& path) -> std::optional<std::string> {
        if (path.find("common") != std::string::npos)
        {
            return "NTF_ENERGY_REFILL_MSG = full\nNTF_ENERGY_REFILL_TITLE = energy\nNTF_RETURN_PLAYER_MSG = return";
        }
        return "DEFAULT_PLAYER_NAME = Player";
    });
    LocaleManager::Instance()->LoadStrings("preload", "preload");
    LuaAppConfig::Initialize();

    analytics = std::make_shared<EconomyAnalytics>();
    Container::Register<Analytics::IGameAnalyticsManager>(analytics);
    Container::Register<IPlayerIdHolder>(std::make_shared<FixedPlayerId>());
    Container::Register<ITimersScheduler>(std::make_shared<TimersScheduler>());

    player = std::make_shared<PlayerGame>();
    // The player is initialized before it is registered, so nobody finds it half ready in the
    // container.
    player->Initialize(false);
    Container::Register<IPlayerGame>(player);
    helper = std::make_shared<Helpers::CurrencyHelper>();
    Container::Register<Helpers::ICurrencyHelper>(helper);
    lootBoxes = std::make_shared<Types::LootBoxes::LootBoxManager>();
    Container::Register<Types::LootBoxes::ILootBoxManager>(lootBoxes);
}

void EconomyTest::StopEconomy()
{
    // The scheduler is disposed of while the objects below are still held; those are then let go
    // in the reverse order of their creation. The cast is by reference, so a scheduler that is not
    // disposable throws.
    dynamic_cast<IDisposable&>(*Container::Get<ITimersScheduler>()).Dispose();
    lootBoxes = nullptr;
    helper = nullptr;
    player = nullptr;
    LuaAppConfig::Dispose();
}

void EconomyTest::RestartAfter(double seconds, const std::function<void()>& registerServices)
{
    StopEconomy();
    Restart();
    // Time is skipped while the economy is down, so the new player object meets it as time spent
    // away.
    Clock::SkipWallTime(TimeSpan::FromSeconds(seconds));
    if (registerServices)
    {
        registerServices();
    }
    StartEconomy();
}

void EconomyTest::Skip(double seconds)
{
    Clock::SkipWallTime(TimeSpan::FromSeconds(seconds));
    StepFrames();
}

Value EconomyTest::Lua(const std::string& source)
{
    // The prefix defines the two names as locals; the source needs a return of its own, or the
    // result is an empty Value.
    const auto results =
        lua.Run("local LootBoxType, CurrencyType = import('LootBoxType'), import('CurrencyType') " + source, "test");
    return results.empty() ? Value() : results.front();
}

Types::Reward EconomyTest::RewardOf(const std::string& luaTable)
{
    // The result is dereferenced at once, so luaTable must be one that the Reward constructor
    // accepts.
    return *Lua("return import('Game.Types.Reward')(" + luaTable + ", 'test')").Get<std::shared_ptr<Types::Reward>>();
}

} // namespace Game
