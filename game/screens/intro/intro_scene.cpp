/*
 * Builds the path of the scene's Lua script from the scene's own name, inside the `ui` folder of
 * the scripts.
 */
#include "game/screens/intro/intro_scene.h"

#include "engine/core/app_paths.h"
#include "engine/core/paths.h"
#include "platform/types/type.h"

namespace Game::Locations
{

void IntroScene::Describe(Type<IntroScene>& type)
{
    type.Base<LocationScene>();
}

std::string IntroScene::GetLuaScriptPath() const
{
    return Utils::PathCombine(AppPaths::LuaScripts(), "ui", SceneName() + ".lua");
}

} // namespace Game::Locations
