/*
 * Drives LuaScriptHelper from C++: loading script text, calling Lua functions with typed results,
 * reading tables and failing without a throw. The fixture's echo function returns its arguments,
 * so a call sends a C++ value into Lua and converts it back. Failures show up as an empty result
 * or false, in several cases with a log line.
 */
#include "engine/scripting/lua_script_helper.h"

#include "engine/core/container.h"
#include "engine/scripting/lua_scripts_file_systems.h"
#include "platform/core/console.h"
#include "tests/support/platform_test.h"

using namespace OrvelEngine;
using namespace Testing;

namespace
{

class ScriptHost : public PlatformTest
{
protected:
    ScriptHost()
    {
        // The file system is registered before the helper is built.
        Container::Register<ILuaFileSystem>(std::make_shared<NativeLuaScriptsFileSystem>());
        host = std::make_unique<LuaScriptHelper>();
        host->DoScript("function echo(...) return ... end", "test");
    }

    // This body runs before the members are destroyed, so the container is emptied while host, if
    // still set, is alive.
    ~ScriptHost() override { Container::Dispose(); }

    std::unique_ptr<LuaScriptHelper> host;
};

TEST_F(ScriptHost, TypedCallsRoundNumbersAndAcceptNilOnlyWhereItIsAValue)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The extra 9 is ignored because
    // one value is asked for.
    EXPECT_EQ(host->CallFunction<int>("echo", 2.5, 9), 2);
    EXPECT_EQ(host->CallFunction<int>("echo", 3.5), 4);
    EXPECT_EQ(host->CallFunction<std::string>("echo", nullptr), "");
    EXPECT_EQ(host->CallFunction<std::optional<LogType>>("echo", LogType::Log).value(), LogType::Log);
    // The outer optional tells whether the call worked, the inner one whether Lua gave nil. Here
    // the call succeeds with an empty value.
    EXPECT_EQ(host->CallFunction<std::optional<LogType>>("echo", nullptr).value(), std::nullopt);
    EXPECT_EQ(host->CallFunction<VarArgs>("echo", 1, "a")->size(), 2u);
    EXPECT_FALSE(host->CallFunction("missing"));

    ExpectError("[] Lua function 'echo' doesn't return any value!");
    // No result at all and a nil result both fail for bool, since nil is not taken as false.
    EXPECT_FALSE(host->CallFunction<bool>("echo"));
    EXPECT_FALSE(host->CallFunction<bool>("echo", nullptr));
    ExpectError("Lua function 'echo': couldn't cast type");
    EXPECT_FALSE(host->CallFunction<bool>("echo", 1));
    // 1e10 is beyond the range of a 32-bit int, so the cast fails instead of wrapping.
    EXPECT_FALSE(host->CallFunction<int>("echo", 1e10));
    EXPECT_FALSE(host->CallFunction<std::optional<LogType>>("echo", 1));
}

TEST_F(ScriptHost, TableReadsLogAWrongTypeAndOnRequestAMissingKey)
{
    // D3 pads 7 to 007, and the global ANDROID formats as True.
    host->DoScript("row = {count = 5, name = StringFormat('{0:D3}{1}', 7, ANDROID)}", "test");
    const auto row = host->GetGlobal("row").Get<std::shared_ptr<LuaTable>>();
    EXPECT_EQ(LuaScriptHelper::TryGetTableValue<int>(*row, "count"), 5);
    EXPECT_EQ(LuaScriptHelper::TryGetTableValue<std::string>(*row, "name"), "007True");
    // A missing key is silent by default; the third argument, true below, makes it an error in the
    // log.
    EXPECT_FALSE(LuaScriptHelper::TryGetTableValue<std::string>(*row, "quiet"));

    ExpectError("LuaTable: Key 'loud' not found!");
    EXPECT_FALSE(LuaScriptHelper::TryGetTableValue<int>(*row, "loud", true));
    ExpectError("LuaTable: Couldn't convert 'integer' to 'LogType'! Key: 'count'");
    EXPECT_FALSE(LuaScriptHelper::TryGetTableValue<LogType>(*row, "count"));
}

TEST_F(ScriptHost, TheCacheRemembersMissingNamesUntilTheNextLoad)
{
    host->DoScript("function define() function late() return 1 end end", "test");
    // This miss is cached, so the next lookup still fails although define has created the function
    // by then. Only the following DoScript clears the cache.
    EXPECT_FALSE(host->CallCachedFunction("late"));
    host->CallFunction("define");
    EXPECT_FALSE(host->CallCachedFunction("late"));
    host->DoScript("function late() return 2 end", "test");
    EXPECT_EQ(host->CallCachedFunction<int>("late"), 2);
}

TEST_F(ScriptHost, AFailedLoadIsLoggedLiterallyAndLeavesNoState)
{
    ExpectError("[] test:1: {0} }");
    // The braces in the message look like format placeholders and must reach the log untouched.
    // Although hook is defined before the error, the failed load drops the whole state, so it
    // can't be called afterwards.
    EXPECT_FALSE(host->DoScript("function hook() end error('{0} }')", "test"));
    EXPECT_EQ(host->LuaObject(), nullptr);
    EXPECT_FALSE(host->CallFunction("hook"));
}

TEST_F(ScriptHost, AHookMayDestroyItsOwnHostAndTheContextIsNotKeptAlive)
{
    auto context = std::make_shared<Object>();
    host->DoScript("function hook(destroy) destroy() return is_alive(this) end", "test", context.get());
    // The callback frees the context and then the helper while hook is still running. The Lua
    // state must outlast that call for is_alive(this) to run and return false, which also shows
    // that the script holds no owning reference to the context.
    const Callback<void()> destroy = [&] { context.reset(), host.reset(); };
    EXPECT_EQ(host->CallFunction<bool>("hook", destroy), false);
}

} // namespace
