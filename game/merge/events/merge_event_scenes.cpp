/*
 * Ties each of the three merge event scenes to its event and its script. The shared base does the
 * rest: it asks IsOwnEvent about the current event's info while it sets itself up, and does not
 * take an event that the scene turns down.
 */
#include "game/merge/events/merge_event_scenes.h"

#include "engine/core/paths.h"
#include "game/economy/constants.h"
#include "game/events/merge_event_interfaces.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeEvent1
{
namespace
{

// The scene's name is also the script's file name: scene "Board" is read from "Board.lua" in the
// folder, so the two must be renamed together.
std::string ScriptPath(const std::string& folder, std::string_view sceneName)
{
    return Utils::PathCombine(folder, std::string(sceneName) + ".lua");
}

} // namespace

void MergeEvent1Scene::Describe(Type<MergeEvent1Scene>& type)
{
    type.Base<MergeEventSceneAbstract>();
}

std::string MergeEvent1Scene::GetLuaScriptPath() const
{
    return ScriptPath(Constants::MergeEvent1ScriptsFolder(), Constants::MergeEvent1SceneName);
}

// The info's class decides, not its name. The pointer form of the cast yields null for another
// event instead of throwing.
bool MergeEvent1Scene::IsOwnEvent(const GameEvents::IGameEventMergeInfo& info) const
{
    return dynamic_cast<const GameEvents::IGameEventMerge1Info*>(&info) != nullptr;
}

void MergeEvent2Scene::Describe(Type<MergeEvent2Scene>& type)
{
    type.Base<MergeEventSceneAbstract>();
}

std::string MergeEvent2Scene::GetLuaScriptPath() const
{
    return ScriptPath(Constants::MergeEvent2ScriptsFolder(), Constants::MergeEvent2SceneName);
}

bool MergeEvent2Scene::IsOwnEvent(const GameEvents::IGameEventMergeInfo& info) const
{
    return dynamic_cast<const GameEvents::IGameEventMerge2Info*>(&info) != nullptr;
}

void MergeEvent3Scene::Describe(Type<MergeEvent3Scene>& type)
{
    type.Base<MergeEventSceneAbstract>();
}

std::string MergeEvent3Scene::GetLuaScriptPath() const
{
    return ScriptPath(Constants::MergeEvent3ScriptsFolder(), Constants::MergeEvent3SceneName);
}

// The three checks are independent, so an info class should implement just one of these
// interfaces; with two, two scenes would accept it.
bool MergeEvent3Scene::IsOwnEvent(const GameEvents::IGameEventMergeInfo& info) const
{
    return dynamic_cast<const GameEvents::IGameEventMerge3Info*>(&info) != nullptr;
}

} // namespace Game::MergeGames::MergeEvent1
