/*
 * Loads the chapter for tests of locations and collects each console line that begins with "trace:
 * ", which is how Lua code reports back to C++. A test acts through Run() or the base class and
 * then takes the lines with TakeTrace(). The listener is added once and stays over RestartGame(),
 * so hooks that run during a restart are collected too.
 */
#pragma once

#include "engine/core/container.h"
#include "engine/resources/builtin_assets.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/app/types.h"
#include "game/scenes/game_chapters.h"
#include "platform/core/console.h"
#include "platform/objects/template.h"
#include "tests/support/scene_test.h"

namespace Testing
{

/// The pack "locations" with its chapter "village" loaded, which brings the garden. Its scripts report their hooks.
class LocationsTest : public SceneTest
{
protected:
    using Lines = std::vector<std::string>;

    LocationsTest() : SceneTest("test-content/locations", Game::RegisterGameTypes)
    {
        // Added before StartGame(), so that the hooks run by loading the chapter are caught as
        // well.
        listener = Platform::Console::AddListener([this](const Platform::LogEntry& entry) {
            constexpr std::string_view Prefix = "trace: ";
            if (entry.message.starts_with(Prefix))
            {
                trace.emplace_back(entry.message.substr(Prefix.size()));
            }
        });
        StartGame();
    }

    // The callback captures this, so it has to go before the trace is destroyed.
    ~LocationsTest() override { Platform::Console::RemoveListener(listener); }

    void StartGame()
    {
        using namespace OrvelEngine;
        ResourceSystem::BuiltinAssets::LoadTemplate("CloseupHandlers")->Instantiate();
        Container::Register<Chapters::IChaptersManager>(std::make_shared<Game::Chapters::GameChaptersManager>());
        chapters = Container::Get<Chapters::IChaptersManager>();
        LuaAppScriptReflection::Initialize();
        EXPECT_TRUE(chapters->LoadChapter("village"));
        EXPECT_TRUE(StepUntil([this] { return !scenes->IsLoading(); }));
    }

    void RestartGame()
    {
        Restart();
        StartGame();
    }

    /// The hooks that have run since the last call.
    Lines TakeTrace() { return std::exchange(trace, {}); }

    /// Runs Lua code in a loaded location's script.
    void Run(const std::string& sceneName, const std::string& code)
    {
        SceneNamed(sceneName)->OnMessage("run", code);
        // The script reports the "run" message itself too. Dropping that line leaves only what the
        // code has caused.
        std::erase_if(trace, [](const std::string& line) { return line.find(".OnMessage run") != std::string::npos; });
    }

    // Looks in the garden only. The cast is to a reference, so an item of another type throws
    // std::bad_cast.
    template <class T>
    T& Item(const std::string& itemName) const
    {
        return dynamic_cast<T&>(*Platform::Ref(SceneNamed("garden")->GetItem(itemName)));
    }

    Platform::Ref<OrvelEngine::Chapters::IChaptersManager> chapters;

private:
    Lines trace;
    Platform::Console::ListenerId listener;
};

} // namespace Testing
