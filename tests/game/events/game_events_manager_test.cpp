/*
 * Runs the events manager against small Lua files written to a temporary folder, with two bare
 * info classes in place of real events. The configuration file decides which infos are created and
 * in what order, and the manager script decides which of them are active or available. Both files
 * must be on disk, and the registry filled, before the manager is initialised, which Start() sees
 * to. The tests then drive the infos directly and watch what the manager answers, including how it
 * is left when initialisation fails.
 */
#include "game/events/game_events_manager.h"

#include "engine/core/container.h"
#include "engine/events/game_event_info_abstract.h"
#include "engine/events/types.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/scripting/lua_scripts_file_systems.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"
#include "tests/support/log_watch.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_app_main.h"
#include "tests/support/test_database.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace Game::GameEvents
{
namespace
{

using OrvelEngine::GameEvents::EventState;
using testing::ElementsAre;
using Testing::ExpectError;

// The least an info can be: a minute long, no cool-down and no runtime object. It is what the
// configuration's Type = 2 creates in these tests.
class PlainInfo : public OrvelEngine::GameEvents::GameEventInfoAbstract<GameEventType>
{
public:
    static void Describe(Platform::Type<PlainInfo>& type) { type.Base<OrvelEngine::GameEvents::IGameEventInfoBase>(); }

    GameEventType Type() const override { return GameEventType::EventMerge; }
    bool Single() const override { return false; }
    TimeSpan Duration() const override { return TimeSpan::FromSeconds(60); }
    TimeSpan CoolDown() const override { return {}; }
    OrvelEngine::GameEvents::IGameEvent* GameEvent() const override { return nullptr; }

protected:
    // GameEvent() is null for these infos, so there is nothing to destroy.
    void DestroyGameEventObject() override {}
};

// Created for Type = 5. Opening and closing do no more than raise the events, so whatever the
// manager knows of the current event it has learnt from them.
class StandaloneInfo final : public PlainInfo, public IStandaloneGameEventInfo
{
public:
    static void Describe(Platform::Type<StandaloneInfo>& type) { type.Base<PlainInfo>(); }

    OrvelEngine::IOrvelEvent<IStandaloneGameEventInfo*>& OnOpenEvent() override { return onOpen; }
    OrvelEngine::IOrvelEvent<IStandaloneGameEventInfo*>& OnCloseEvent() override { return onClose; }
    void Close() override { onClose.Invoke(this); }
    void Open() { onOpen.Invoke(this); }

private:
    OrvelEngine::OrvelEvent<IStandaloneGameEventInfo*> onOpen;
    OrvelEngine::OrvelEvent<IStandaloneGameEventInfo*> onClose;
};

// The hooks leave traces that can be read back: inited is set once the init hook has run, and
// updates counts the update calls. Only "m1" is active and only "pass" is available, whatever
// state the infos themselves are in.
constexpr const char* Script = R"(
updates = 0
function extern_OnInit() inited = true end
function extern_Update() updates = updates + 1 end
function extern_IsEventActive(info) return info.Name == "m1" end
function extern_IsEventAvailable(info) return info.Name == "pass" end
)";

class GameEventsManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The clock and the working folder are changed for the whole process, so TearDown() has to
        // put both back.
        Clock::UseSteppedTime(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc));
        previous = std::filesystem::current_path();
        // The scripts are written to a relative path, so the move into the temporary folder comes
        // before the folder for them is made.
        std::filesystem::current_path(folder.Path());
        std::filesystem::create_directory("game_events");
        Container::Register<OrvelEngine::ILuaFileSystem>(std::make_shared<OrvelEngine::NativeLuaScriptsFileSystem>());
        Container::Register<OrvelEngine::ITimersScheduler>(std::make_shared<OrvelEngine::TimersScheduler>());
        OrvelEngine::GameEvents::RegisterGameEventsTypes();
        Platform::RegisterType<PlainInfo>();
        Platform::RegisterType<StandaloneInfo>();
        registry.Register(GameEventId::GoldenPass, [] { return std::make_shared<StandaloneInfo>(); });
        registry.Register(GameEventId::EventMerge1, [] { return std::make_shared<PlainInfo>(); });
    }

    void TearDown() override
    {
        // A test that never called Start() has no manager. One that exists is disposed of while
        // the container still holds the services it was started with.
        if (manager)
        {
            manager->Dispose();
            manager.reset();
        }
        Container::Dispose();
        // Leaves the temporary folder before the fixture's members, that folder among them, are
        // destroyed.
        std::filesystem::current_path(previous);
        Clock::UseSystemTime();
    }

    static void Write(const char* name, const std::string& text)
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk when the manager comes to read it.
        std::ofstream("game_events/" + std::string(name)) << text;
    }

    // Initialises the manager with the given list of events. Changes to the registry and the
    // container belong before this call.
    void Start(const std::string& events, const std::string& script = Script)
    {
        Write("events_config.lua", "events = " + events);
        Write("events_manager.lua", script);
        manager = std::make_unique<GameEventsManager>(registry);
        manager->Initialize();
    }

    std::vector<std::string> Names(const std::vector<IGameEventInfo*>& infos) const
    {
        std::vector<std::string> names;
        for (const IGameEventInfo* info : infos)
        {
            names.push_back(info->Name());
        }
        return names;
    }

    // Gives -1 when the script has no such number, which tells a missing counter from one still at
    // 0. It needs a loaded script, as the helper is not checked for null.
    int Updates() const { return manager->LuaHelper()->GetGlobal("updates").TryGet<int>().value_or(-1); }

    Testing::TestDatabase database;
    Testing::TempFolder folder;
    std::filesystem::path previous;
    GameEventInfoRegistry registry;
    std::unique_ptr<GameEventsManager> manager;
};

TEST_F(GameEventsManagerTest, RegistersReadableEntriesInOrderAndSkipsTheRest)
{
    // This one is for "off", which has no Type; the next is for "odd", whose 9 has no registered
    // class. Neither stops the entries after it.
    ExpectError("LuaTable: Key 'Type' not found!");
    ExpectError("GameEventsManager: Couldn't create instance of the '9' ('odd')!");
    Start(R"({ {"pass", {Type = 5}}, {"off", {Disabled = true}}, {"odd", {Type = 9}}, {"m1", {Type = 2}} })");
    EXPECT_THAT(Names(manager->RegisteredGameEvents()), ElementsAre("pass", "m1"));
    EXPECT_TRUE(manager->LuaHelper()->GetGlobal("inited").TryGet<bool>().value_or(false));
    // Initialisation makes the first update call itself.
    EXPECT_EQ(Updates(), 1);
}

// Activity comes from the script's answers, so "m1" is listed as active before anyone activates
// it.
TEST_F(GameEventsManagerTest, TheScriptDecidesWhatIsActiveAndReplansAfterEachFinish)
{
    Start(R"({ {"pass", {Type = 5}}, {"m1", {Type = 2}} })");
    EXPECT_THAT(Names(manager->GetActiveEvents()), ElementsAre("m1"));
    EXPECT_THAT(Names(manager->GetAvailableEvents()), ElementsAre("pass"));

    std::vector<std::string> activated;
    manager->OnEventActivate().AddListener(manager.get(),
                                           [&](IGameEventInfo* info) { activated.push_back(info->Name()); });
    IGameEventInfo* m1 = manager->RegisteredGameEvents()[1];
    manager->ActivateEvent(m1);
    ExpectError("Activate(): Game event 'm1' has 'Active' state!");
    manager->ActivateEvent(m1);
    // The second activation is reported as an error, yet the listeners hear of it too.
    EXPECT_THAT(activated, ElementsAre("m1", "m1"));
    EXPECT_EQ(manager->GetActiveEvent("m1"), m1);
    EXPECT_EQ(manager->GetActiveEvent("pass"), nullptr);

    m1->Stop();
    EXPECT_EQ(m1->State(), EventState::Inactive);
    // The count goes from 1 to 2: the end of an event makes the manager call the script's update
    // again.
    EXPECT_EQ(Updates(), 2);

    // A name that was never configured is an error, unlike "pass" above, which is known and merely
    // not active.
    ExpectError("GameEventsManager: There is no event with name 'nope'!");
    EXPECT_EQ(manager->GetActiveEvent("nope"), nullptr);
}

TEST_F(GameEventsManagerTest, TheEventsGoWithTheRootWhileTheSaveIsStillOpen)
{
    const auto root = std::make_shared<Testing::TestAppMain>();
    // The root has to be in the container before Start(), or the manager would not find it while
    // initialising.
    Container::Register<OrvelEngine::IAppMain>(root);
    Start(R"({ {"m1", {Type = 2}} })");
    root->OnDestroyEvent.Invoke();
    EXPECT_TRUE(manager->RegisteredGameEvents().empty());
    EXPECT_EQ(manager->LuaHelper(), nullptr) << "the events script answers nothing more";
}

TEST_F(GameEventsManagerTest, WithoutHooksNothingIsActive)
{
    Start(R"({ {"m1", {Type = 2}} })", "");
    // Even an activated event is not listed as active, since a missing hook counts as a no.
    manager->ActivateEvent(manager->RegisteredGameEvents()[0]);
    EXPECT_TRUE(manager->GetActiveEvents().empty());
    EXPECT_EQ(manager->GetActiveEvent("m1"), nullptr);
}

TEST_F(GameEventsManagerTest, TheOpenStandaloneEventIsCurrentUntilItCloses)
{
    Start(R"({ {"pass", {Type = 5}} })");
    // The list hands out the general interface, and Open() exists only on the test's own class.
    auto* pass = dynamic_cast<StandaloneInfo*>(manager->RegisteredGameEvents()[0]);
    ASSERT_NE(pass, nullptr);
    pass->Open();
    EXPECT_EQ(manager->CurrentEventInfo(), pass);
    pass->Close();
    EXPECT_EQ(manager->CurrentEventInfo(), nullptr);
}

TEST_F(GameEventsManagerTest, AnIdWithTwoClassesEndsInitialisation)
{
    // SetUp() has already registered this id. The registry takes the second class without
    // complaint; the clash comes out when the manager initialises.
    registry.Register(GameEventId::EventMerge1, [] { return std::make_shared<PlainInfo>(); });
    ExpectError("GameEventsManager: Two info classes have one event id!");
    Start(R"({ {"m1", {Type = 2}} })");
    EXPECT_TRUE(manager->RegisteredGameEvents().empty());
    EXPECT_EQ(manager->LuaHelper(), nullptr);
}

TEST_F(GameEventsManagerTest, ANameConfiguredTwiceEndsInitialisation)
{
    ExpectError("GameEventsManager: The event name 'm1' is configured twice!");
    Start(R"({ {"m1", {Type = 2}}, {"m1", {Type = 2}} })");
    // The first "m1" was created before the clash was met and stays, but the script is dropped, so
    // the manager has no helper to ask.
    EXPECT_THAT(Names(manager->RegisteredGameEvents()), ElementsAre("m1"));
    EXPECT_EQ(manager->LuaHelper(), nullptr);
}

} // namespace
} // namespace Game::GameEvents
