/*
 * Runs Lua scripts out of a zip pack and checks path lookup, includes, error texts, module
 * loading, the limits put on scripts and the application configuration. The fixture registers one
 * ZipLuaScriptsFileSystem in the container and also queries it directly. Most tests build a
 * LuaScriptHelper on top of that, while the last one goes through the static LuaAppConfig and
 * LuaAppScriptReflection, which need Initialize first.
 */
#include "engine/core/container.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/scripting/lua_scripts_file_systems.h"
#include "platform/os/files.h"
#include "tests/support/resource_test.h"

using namespace OrvelEngine;
using namespace Testing;

namespace
{

class ScriptsPack : public ResourceTest
{
protected:
    // Members are initialized before the constructor body, so fs is already set when it is
    // registered, although it is declared further down.
    ScriptsPack() : ResourceTest("test-content/script_host") { Container::Register<ILuaFileSystem>(fs); }

    const std::shared_ptr<ILuaFileSystem> fs = std::make_shared<ZipLuaScriptsFileSystem>();
};

TEST_F(ScriptsPack, ListsFoldersAtEveryDepth)
{
    // Lookup accepts backslashes, "..", doubled slashes and, on the next line, another letter
    // case.
    EXPECT_TRUE(fs->FileExists("modules\\..//chapters/one/main.lua"));
    EXPECT_TRUE(fs->DirectoryExists("Chapters"));
    // The listing is recursive and gives paths from the root of the pack, not from the folder
    // asked about.
    EXPECT_EQ(fs->GetDirectories("chapters"), (std::vector<std::string>{"chapters/one", "chapters/one/deep"}));
}

TEST_F(ScriptsPack, IncludesResolveAgainstTheIncludingFileEvenAfterACaughtError)
{
    LuaScriptHelper host("chapters/one/main.lua", nullptr);
    EXPECT_EQ(host.GetGlobal("Found"), Value("deep one one "));
    // This call comes after main.lua has finished loading, and its relative path must still be
    // found.
    EXPECT_EQ(host.CallFunction<std::string>("extern_Reload", "deep/inner.lua"), "deep ");

    ExpectError("needs a leading '/'");
    // A relative path is refused here with a request for a leading '/'. With the slash, the next
    // include gets as far as looking for the file.
    EXPECT_FALSE(host.CallFunction("extern_Include", "place.lua"));
    ExpectError("File 'nowhere.lua' doesn't exists!");
    EXPECT_FALSE(host.CallFunction("extern_Include", "/nowhere.lua"));
}

TEST_F(ScriptsPack, AFailingScriptIsNamedWithItsPackAndLine)
{
    ExpectError("[chapters/one/broken.lua] broken:3: attempt to index a nil value (local 'board') (in pack "
                "'assets/assetpack/_scripts.zip')\nstack traceback:");
    const LuaScriptHelper host("chapters/one/broken.lua", nullptr);
    // A script that fails in the constructor leaves a helper without a Lua object, not an
    // exception.
    EXPECT_FALSE(host.LuaObject());
}

TEST_F(ScriptsPack, ModulesComeFromThePackAloneAlsoInsideCoroutines)
{
    ASSERT_TRUE(Files::Write(dataFolder / "stray.lua", "return 1"));
    // Lua reads LUA_PATH when its package library opens, so it must be set before the helper is
    // created. It then points at stray.lua, which does exist, so a failing require shows that the
    // disk isn't searched.
    setenv("LUA_PATH", (dataFolder / "?.lua").c_str(), true);
    LuaScriptHelper host;
    // A coroutine has a Lua thread of its own, so require must also find its modules from there.
    EXPECT_TRUE(host.DoScript(R"(
        assert(coroutine.wrap(function() return require("marked").answer end)() == 42)
        assert(not pcall(require, "stray")))",
                              "test"));
    // The environment belongs to the whole process and would otherwise carry over into later
    // tests.
    unsetenv("LUA_PATH");
}

TEST_F(ScriptsPack, AHostileScriptReachesNoFileProgramOrLibraryOfTheDevice)
{
    const std::filesystem::path save = dataFolder / "data.db";
    ASSERT_TRUE(Files::Write(save, "progress"));
    ASSERT_TRUE(Files::Write(dataFolder / "stray.lua", "return 1"));
    LuaScriptHelper host;
    // Long brackets with equal signs keep Lua from reading escapes in the paths.
    const std::string paths =
        "local save, folder = [==[" + save.string() + "]==], [==[" + dataFolder.Path().string() + "]==]\n";
    // Each attempt runs under pcall and counts as reached when it raises no error. searchpath and
    // load report failure by returning nil, so those attempts wrap them in assert to turn that
    // into an error. The final assert lists the names that got through.
    ASSERT_TRUE(host.DoScript(paths + R"(
        local attempts = {
            execute = function() os.execute("rm " .. save) end,
            popen = function() io.popen("rm " .. save) end,
            open = function() io.open(save, "w"):write("lost") end,
            remove = function() os.remove(save) end,
            rename = function() os.rename(save, save .. ".gone") end,
            exit = function() os.exit(3) end,
            getenv = function() return os.getenv("HOME") end,
            loadlib = function() package.loadlib("libc.so.6", "system") end,
            searchpath = function() assert(package.searchpath("data", folder .. "/?.db")) end,
            debug = function() debug.sethook(print, "l") end,
            loadfile = function() loadfile(save)() end,
            dofile = function() dofile(folder .. "/stray.lua") end,
            binary = function() assert(load(string.dump(function() end)))() end,
            binaryText = function() assert(load(string.dump(function() end), "chunk", "b"))() end,
            requireIo = function() return require("io").open end,
            requireDebug = function() return require("debug").getinfo end,
            filePath = function() package.path = folder .. "/?.lua"; require("stray") end,
            libraryPath = function() package.cpath = folder .. "/?.so"; require("stray") end,
        }
        local reached = {}
        for name, attempt in pairs(attempts) do
            if pcall(attempt) then reached[#reached + 1] = name end
        end
        assert(#reached == 0, "reached: " .. table.concat(reached, ", "))

        -- What scripts are meant to have is all there.
        assert(load("return 1 + 1")() == 2 and require("marked").answer == 42)
        assert(math.type(os.time()) == "integer" and os.date("!%Y", 0) == "1970" and os.clock() >= 0)
        assert(utf8.len("жук") == 3 and table.unpack({string.rep("a", 2)}) == "aa")
        assert(coroutine.wrap(function() coroutine.yield(5) end)() == 5))",
                              "hostile"));

    EXPECT_EQ(*Files::ReadText(save), "progress");
    // The two files are data.db and stray.lua, so a renamed, deleted or added file changes the
    // count.
    EXPECT_EQ(Files::ListFiles(dataFolder.Path()).size(), 2U);
}

TEST_F(ScriptsPack, AModuleThatDoesNotCompileFailsWithItsOwnError)
{
    LuaScriptHelper host(nullptr);
    // The search finds a module for whatever name is asked, but its text doesn't compile.
    host.LuaObject()->SetModuleSearch([](const std::string&) { return std::optional<std::string>("return }"); });
    // pcall returns false and then the message; select(2, ...) drops the false, so the message is
    // the first result.
    const Value message = host.LuaObject()->Run("return select(2, pcall(require, 'broken'))", "test").at(0);
    EXPECT_TRUE(message.ToString().starts_with("broken:1:")) << message.ToString();
}

TEST_F(ScriptsPack, TheConfigurationIsReadByPathAndAMissingApplicationScriptIsSkipped)
{
    LuaAppConfig::Initialize();
    LuaAppScriptReflection::Initialize();
    // A missing application script is only noted in the log, and a hook called afterwards returns
    // false.
    EXPECT_EQ(LogCount("Script 'application.lua' is not found."), 1);
    EXPECT_FALSE(LuaAppScriptReflection::CallHook("extern_OnInit"));
    EXPECT_EQ(LuaAppConfig::Get<std::string>("game_settings.Title"), "Merge");
    // The second argument comes back when the path leads nowhere.
    EXPECT_EQ(LuaAppConfig::Get<int>("missing.path", 7), 7);

    ExpectError("LuaAppConfig: Path 'game_settings.MaxEnergy'.");
    EXPECT_FALSE(LuaAppConfig::TryGet<std::string>("game_settings.MaxEnergy"));
    LuaAppConfig::Dispose();
    ExpectError("LuaAppConfig is not initialized or Lua script is not loaded!");
    // Reading after Dispose logs an error and gives an empty result.
    EXPECT_FALSE(LuaAppConfig::TryGet<int>("game_settings.Size"));
}

} // namespace
