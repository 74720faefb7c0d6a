/*
 * Runs Lua chunks against the engine's services to check what scripts see of saved values,
 * localized texts and timers. The fixture registers the engine types and a script file system
 * before each test and empties the container after it. Many checks are asserts inside the Lua
 * text, which reach the test through the result of DoScript; the timer test reads script globals
 * back instead, because its callbacks run later, from Update.
 */
#include "engine/app/types.h"
#include "engine/core/container.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/timers/event_scheduler.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/scripting/lua_scripts_file_systems.h"
#include "platform/time/clock.h"
#include "tests/support/platform_test.h"
#include "tests/support/test_database.h"

namespace OrvelEngine
{
namespace
{

/// What scripts see of values, strings and timers.
class ScriptAccessTest : public Testing::PlatformTest
{
protected:
    void SetUp() override
    {
        // Scripts import engine types by name, so the types and the file system are in place
        // before a test body builds its LuaScriptHelper.
        RegisterEngineTypes();
        Container::Register<ILuaFileSystem>(std::make_shared<NativeLuaScriptsFileSystem>());
    }

    void TearDown() override { Container::Dispose(); }

    // As a member it outlives TearDown, and since GoogleTest builds a new fixture for each test,
    // no values carry over from one test to the next.
    Testing::TestDatabase database;
};

TEST_F(ScriptAccessTest, ValuesKeepTheirLuaTypes)
{
    LuaScriptHelper script;
    Testing::ExpectError("is not supported");
    // In Lua 5 == 5.0 holds, so math.type is compared as well to tell an integer from a float. The
    // loop ends with "5", and the refused table leaves that value in place, which is why the read
    // after it still finds "5".
    EXPECT_TRUE(script.DoScript(R"(
        local data = import("DataAccess").Instance
        for _, value in ipairs { 5, 5.0, false, "5" } do
            data:GlobalValueSet("v", value)
            data:SceneValueSet("chapter", "scene", "v", value)
            for _, read in ipairs { data:GlobalValueGet("v"), data:SceneValueGet("chapter", "scene", "v") } do
                assert(read == value and math.type(read) == math.type(value))
            end
        end
        data:GlobalValueSet("v", {})
        assert(data:GlobalValueTryGet("v") == "5" and data:GlobalValueTryGet("none") == nil)
        assert(data:GlobalValueGet("none", 3) == 3)

        local query = import("QueriesHolder").GetQuery("GlobalValueGet", "v")
        assert(import("DataRequesterLocal").Instance:GetDataByQuery(query).type[1] == "System.String")
        assert(import("Formuler").Instance:Evaluate("2 * x", function() return 4 end) == 8)
    )",
                                "values"));
}

TEST_F(ScriptAccessTest, AValueStoredAsNoNumberGivesTheNumberThatIsTheDefault)
{
    LuaScriptHelper script;
    Testing::ExpectError("is stored as a String, not as a number; its default applies");
    Testing::ExpectError("is stored as a Boolean, not as a number; its default applies");
    // The type of the default decides: a stored "5" or true gives way to the default 3, but comes
    // back as stored when the default is a string or left out. A stored 7 read with the default
    // 0.5 stays 7, as both are numbers.
    EXPECT_TRUE(script.DoScript(R"(
        local data = import("DataAccess").Instance
        for _, value in ipairs { "5", true } do
            data:GlobalValueSet("v", value)
            data:ChapterValueSet("chapter", "v", value)
            data:SceneValueSet("chapter", "scene", "v", value)
            assert(data:GlobalValueGet("v", 3) == 3)
            assert(data:ChapterValueGet("chapter", "v", 3) == 3)
            assert(data:SceneValueGet("chapter", "scene", "v", 3.5) == 3.5)
            assert(data:GlobalValueGet("v", "") == value and data:GlobalValueGet("v") == value)
        end
        data:GlobalValueSet("v", 7)
        assert(data:GlobalValueGet("v", 0.5) == 7)
    )",
                                "values of another type"));
}

TEST_F(ScriptAccessTest, OptionalArgumentsOfStringsMayBeLeftOut)
{
    LuaScriptHelper script;
    // The reader ignores the path and gives the same line for any file, so one file can be loaded
    // under its own name and again as the group "other".
    LocaleManager::Initialize("en-US", [](const std::string&) { return "TITLE = Shop"; });
    EXPECT_TRUE(script.DoScript(R"(
        local locale = import("LocaleManager").Instance
        assert(locale:LoadStrings("Assets/GameData/bank") and locale:LoadStrings("Assets/GameData/bank", "other"))
        assert(locale:GetString("bank", "TITLE") == "Shop")
        assert(locale:GetString(import("LocaleKey")("TITLE", "other")) == "Shop")
        assert(locale:GetGroup("bank"):TryGetString("NONE") == nil)
    )",
                                "strings"));
    // The instance is shared by the whole process; removing it keeps this one-line reader out of
    // later tests.
    LocaleManager::Instance()->DestroyObject();
}

TEST_F(ScriptAccessTest, AScriptRunsOnATimerAndMissesNoFinishOnceClosed)
{
    LuaScriptHelper script;
    const auto timers = std::make_shared<TimersScheduler>();
    // Registered before the component is added, so that the scheduler is there when the component
    // comes to life. The test keeps its own pointer to call Update by hand.
    Container::Register<ITimersScheduler>(timers);
    Node::Create("events").AddComponent<EventScheduler>();
    ASSERT_TRUE(script.DoScript(R"(
        import("HandlersHolder").Instance:AddHandler("refill", function(count) refills = count end)
        local event = import("EventScheduler").Instance:GetOrAddEvent("energy", "refill", 10, true)
        event.OnFinish:AddListener(function() finished = true end)
        event:AddOnTimePeriodListener(function(left) secondsLeft = left.TotalSeconds end)
    )",
                                "timers"));

    Clock::SkipWallTime(TimeSpan::FromSeconds(25));
    timers->Update();
    // In 25 seconds two periods of 10 have ended, and the handler receives that number as its
    // argument. The period listener sees the time left of the first period, 10 - 25 = -15.
    EXPECT_EQ(script.GetGlobal("refills"), Value(2));
    EXPECT_EQ(script.GetGlobal("finished"), Value(true));
    EXPECT_EQ(script.GetGlobal("secondsLeft"), Value(-15.0));

    script.Dispose();
    Clock::SkipWallTime(TimeSpan::FromSeconds(10));
    timers->Update();
    // At 35 seconds a third period has ended with the script gone. The count of 1 stands for that
    // finish alone, as the first two were already handed to the script.
    EXPECT_EQ(timers->GetTimer("energy")->GetHandlerCallsCount("refill"), 1);
}

} // namespace
} // namespace OrvelEngine
