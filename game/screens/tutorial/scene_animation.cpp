/*
 * Does the groundwork for tutorial animations that put a view made from a template into a scene.
 * `FindScene` has to come before `CallSceneScript`: it empties the target list that the scene's
 * script then fills through `AddTarget`.
 */
#include "game/screens/tutorial/scene_animation.h"

#include "engine/core/container.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/scenes/base/scene_base.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/has_lua.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/screens/tutorial/tutorial_helper.h"
#include "platform/objects/template.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

namespace Game::TutorialSystem::Animations
{

void SceneAnimation::Describe(Type<SceneAnimation>& type)
{
    type.Base<IAnimation>()
        .Field("Template", &SceneAnimation::Template)
        .Field("SceneName", &SceneAnimation::SceneName)
        .Field("ApplySettingsLuaFuncName", &SceneAnimation::ApplySettingsLuaFuncName)
        .Method("AddTarget", &SceneAnimation::AddTarget);
}

SceneAnimation::SceneAnimation(IAnimationHandler& animationHandler) : animationHandler(&animationHandler) {}

// When the scene isn't found, the scene, canvas and targets of an earlier search stay as they
// were, so callers must go by the result.
bool SceneAnimation::FindScene()
{
    const auto found = TutorialHelper::TryGetScene(SceneName);
    if (!found)
    {
        return false;
    }
    scene = found->root;
    canvas = found->canvas;
    targets.clear();
    return true;
}

// Having no function to call counts as success. A scene object that is absent or has no Lua
// support ends in the same error as a missing helper.
bool SceneAnimation::CallSceneScript()
{
    if (ApplySettingsLuaFuncName.empty())
    {
        return true;
    }
    const auto* host = dynamic_cast<IHasLua*>(Container::Get<IScenesManager>()->GetSceneObject(SceneName));
    LuaScriptHelper* script = host ? host->LuaHelper() : nullptr;
    if (!script)
    {
        Logger().ErrorFormat("Can't call apply setting lua handler for scene \"{0}\"", SceneName);
        return false;
    }
    script->CallFunction(ApplySettingsLuaFuncName, this);
    return true;
}

Node* SceneAnimation::InstantiateTemplate(Node& parent) const
{
    const auto asset = ResourceSystem::AssetBundlesManager::Instance().LoadResource<Platform::Template>(Template);
    return asset ? &asset->Resource()->Instantiate(&parent) : nullptr;
}

// An instance gets here when its root lacks the wanted component; destroying it keeps a useless
// node from staying under the parent.
void SceneAnimation::RejectTemplate(Node* instance) const
{
    Logger().ErrorFormat("Can't create the view from template \"{0}\"", Template);
    if (instance)
    {
        instance->Destroy();
    }
}

} // namespace Game::TutorialSystem::Animations
