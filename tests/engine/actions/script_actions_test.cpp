/*
 * Runs the script-related actions against a real database and real Lua scripts, with restarts in
 * between. Actions are started from Lua hooks or directly through the worker, then the worker and
 * the scripts are torn down, the database is reopened and the pending rows are restored. The tests
 * then compare script globals, stored values and log counts to show that an effect happens once,
 * or not at all after an error.
 */
#include "engine/actions/script_actions.h"

#include "engine/actions/worker.h"
#include "engine/app/types.h"
#include "engine/core/container.h"
#include "engine/persistence/data_access.h"
#include "engine/scenes/base/scene_base.h"
#include "engine/scenes/manager/scenes_manager.h"
#include "engine/scripting/has_lua.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/scripting/lua_scripts_file_systems.h"
#include "platform/os/files.h"
#include "tests/support/resource_test.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_database.h"

namespace OrvelEngine::Actions::Classes
{
namespace
{

using Testing::ExpectError;

/// A scene with a script that is no location.
struct MenuScene final : SceneBase, IHasLua
{
    LuaScriptHelper* LuaHelper() const override { return &script; }

    // Mutable because the const accessor has to hand out a pointer through which the script can be
    // changed.
    mutable LuaScriptHelper script;
};

// Knows a single scene, so any other name behaves like a scene that is not loaded.
struct MenuOnlyScenes final : ScenesManager
{
    std::optional<SceneBase*> TryGetSceneObject(const std::string& name) const override
    {
        return name == "menu" ? std::optional<SceneBase*>(&menu) : std::nullopt;
    }

    mutable MenuScene menu;
};

class ScriptActionsTest : public Testing::ResourceTest
{
protected:
    ScriptActionsTest() : ResourceTest("test-content/actions")
    {
        RegisterEngineTypes();
        Container::Register<ILuaFileSystem>(std::make_shared<ZipLuaScriptsFileSystem>());
        LuaAppScriptReflection::Initialize();
    }

    // Runs before the database member is destroyed, so the scripts and the worker are gone while
    // the database still exists.
    ~ScriptActionsTest() override { Quit(); }

    static void Quit()
    {
        LuaAppScriptReflection::Dispose();
        Worker::Instance()->DestroyObject();
    }

    // Imitates a new launch: everything in memory is dropped and only the database contents carry
    // over. The worker must go before the reopening, and the scripts come back after it.
    void Restart()
    {
        Quit();
        database.Reopen();
        LuaAppScriptReflection::Initialize();
    }

    Testing::TestDatabase database;
};

TEST_F(ScriptActionsTest, CallsThatAScriptPutOffRunOnceAfterARestart)
{
    // One value of each kind, including a string with a quote and a colon, must pass through the
    // stored parameters and reach the script in the order of the calls.
    for (const Value& value : {Value("it's: me"), Value(2.5), Value(true), Value()})
    {
        LuaAppScriptReflection::CallHook("StartCall", "Receive", value);
    }
    LuaAppScriptReflection::CallHook("StartCall", "Missing", 1.0);
    Restart();

    ExpectError("ActionCallAppLuaFunc: There is no 'Missing' function in the application script!");
    Worker::Instance()->RestorePendingActionsByTag("call");
    // The second restore must find nothing left to do. Otherwise the received text would be
    // doubled and the missing function reported twice.
    Worker::Instance()->RestorePendingActionsByTag("call");
    EXPECT_EQ(LuaAppScriptReflection::LuaHelper()->GetGlobal("received"), Value("it's: me 2.5 true nil "));
    EXPECT_EQ(Testing::LogCount("There is no 'Missing' function"), 1);
}

TEST_F(ScriptActionsTest, ACallThatTheScriptCompletesIsStoredWithWhatItDidSoAKillCannotRepeatIt)
{
    // What a kill leaves on disk as the called function returns, before the action's end is written.
    const Testing::TempFolder killed;
    const std::filesystem::path file = database.File();
    // Copies the database with its write-ahead log, where SQLite may still keep recent commits.
    // The target is removed first, so that an old log cannot be paired with a new database file.
    const auto copyFiles = [](const std::filesystem::path& from, const std::filesystem::path& to) {
        for (const char* suffix : {"", "-wal"})
        {
            ASSERT_TRUE(Files::Remove(to.string() + suffix));
            if (Files::IsFile(from.string() + suffix))
            {
                ASSERT_TRUE(Files::Copy(from.string() + suffix, to.string() + suffix));
            }
        }
    };
    const auto granted = [] {
        return DataAccess::Instance()->GlobalValueTryGet("granted").value_or(DbValue()).As<double>();
    };
    // Takes the snapshot from within the running call, when the script invokes the after_grant
    // global.
    const Callback<void()> kill = [&] { copyFiles(file, killed / "database.db"); };
    LuaAppScriptReflection::LuaHelper()->LuaObject()->SetGlobal("after_grant", Value::From(kill));
    LuaAppScriptReflection::CallHook("CallNow", "Grant", 2.5);
    ASSERT_EQ(granted(), 2.5);

    Quit();
    database.Close();
    // The shared-memory index describes the log that is being replaced. SQLite builds a new one on
    // opening.
    ASSERT_TRUE(Files::Remove(file.string() + "-shm"));
    copyFiles(killed / "database.db", file);
    database.Open();
    LuaAppScriptReflection::Initialize();
    // The snapshot must already hold the action as ended together with its grant. If the row were
    // still pending there, these restores would call the function again.
    Worker::Instance()->RestorePendingActionsByTag("now");
    Worker::Instance()->RestorePendingActionsByTag("now");
    EXPECT_EQ(granted(), 2.5);
}

// The function writes its value and then raises an error, so the write has to be rolled back while
// the failure itself is kept. The last restart proves that the failure was stored and not merely
// remembered: the log count stays at one.
TEST_F(ScriptActionsTest, ACallThatEndsInALuaErrorKeepsNothingItWroteAndFailsOnce)
{
    LuaAppScriptReflection::CallHook("StartCall", "GrantThenFail", 2.5);
    Restart();

    ExpectError("the grant's mark cannot be written");
    ExpectError("There is no 'GrantThenFail' function in the application script!");
    Worker::Instance()->RestorePendingActionsByTag("call");
    Worker::Instance()->RestorePendingActionsByTag("call");
    EXPECT_EQ(DataAccess::Instance()->GlobalValueTryGet("granted"), std::nullopt);
    EXPECT_EQ(Testing::LogCount("the grant's mark cannot be written"), 1);

    Restart();
    Worker::Instance()->RestorePendingActionsByTag("call");
    EXPECT_EQ(DataAccess::Instance()->GlobalValueTryGet("granted"), std::nullopt);
    EXPECT_EQ(Testing::LogCount("the grant's mark cannot be written"), 1);
}

TEST_F(ScriptActionsTest, SceneActionsReachTheScriptOfTheRightKindOfScene)
{
    MenuOnlyScenes scenes;
    Container::Register<IScenesManager>(&scenes);
    LuaScriptHelper& script = scenes.menu.script;
    // Running the script again replaces the door table with an empty one, so a colour found after
    // the restart must come from the restored action.
    const auto loadMenu = [&script] { script.DoScript("door = {} function Open(how) opened = how end", "menu"); };
    loadMenu();

    Worker::Instance()->StartAction<ActionSetSceneLuaValue>({}, "set", "menu", "door.colour", "red");
    Worker::Instance()->StartAction<ActionCallSceneLuaFunc>({}, "call", "menu", "Open", "wide");
    EXPECT_EQ(script.GetGlobal("door.colour"), Value("red"));
    // Setting a value takes effect on start, but the call waits until it is completed or restored.
    EXPECT_TRUE(script.GetGlobal("opened").IsNull());

    Restart();
    loadMenu();
    // The empty mask selects pending actions of every tag.
    Worker::Instance()->RestorePendingActionsByTagMask("");
    EXPECT_EQ(script.GetGlobal("door.colour"), Value("red"));
    EXPECT_EQ(script.GetGlobal("opened"), Value("wide"));

    // The menu scene exists and has a script, but it is no location, so the location variant must
    // refuse it.
    ExpectError("ActionSetLocationLuaValue: There is no loaded scene with name 'menu'!");
    EXPECT_EQ(Worker::Instance()->StartAction<ActionSetLocationLuaValue>({}, "a", "menu", "x", true)->State(),
              ActionState::Failed);
    ExpectError("There is no loaded scene with name 'hall' (or scene has no Lua)!");
    Worker::Instance()->StartAction<ActionCallSceneLuaFunc>({}, "b", "hall", "Open", true)->Complete();
    // The script defines door but no window table, and the action does not create one.
    ExpectError("There is no table to hold 'window.colour'");
    EXPECT_EQ(Worker::Instance()->StartAction<ActionSetSceneLuaValue>({}, "c", "menu", "window.colour", true)->State(),
              ActionState::Failed);
}

} // namespace
} // namespace OrvelEngine::Actions::Classes
