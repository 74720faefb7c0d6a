#pragma once

#include "engine/app/types.h"
#include "engine/scenes/chapters/chapters_manager.h"
#include "engine/scenes/location/location_scene.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/routines/completion.h"
#include "tests/support/resource_test.h"
#include "tests/support/test_app_main.h"
#include "tests/support/test_database.h"

namespace Testing
{

/// A fixture with all that content scenes need, but without the application root: database, strings, scripts, input,
/// cameras, particles, the scene manager, location messages and the quest inventory. It has no chapters manager.
class SceneTest : public ResourceTest
{
protected:
    /// A test of the game's classes gives Game::RegisterGameTypes.
    explicit SceneTest(const std::filesystem::path& contentFolder,
                       void (*registerTypes)() = OrvelEngine::RegisterEngineTypes);
    ~SceneTest() override;

    /// Tears all down and brings it up again on the same database, as quitting and starting the game does.
    void Restart();

    // Each of these runs the frames that it takes, those of a fade included, and gives the reported result.
    bool Load(const std::string& sceneName);
    bool Switch(const std::string& sceneName);
    bool Await(const Platform::Completion<bool>& result);

    /// Null unless the scene is loaded and a T.
    template <class T = OrvelEngine::LocationScene>
    T* SceneNamed(const std::string& sceneName) const
    {
        return dynamic_cast<T*>(scenes->GetSceneObject(sceneName));
    }

    /// Real pointer events, at points of the active camera's world.
    static void Tap(Platform::Vector2 world);
    static void Drag(Platform::Vector2 from, Platform::Vector2 to);

    TestDatabase database;
    Platform::Ref<OrvelEngine::IScenesManager> scenes;

private:
    void StartServices();
    void StopServices();
};

} // namespace Testing
