/*
 * Runs script calls and assignments of script globals as actions that can be stored. An action
 * holds its names first and the value last, whether it was made from values, which are also
 * serialized to text, or from that text. The call actions enter through Complete and the setting
 * ones through Execute; both lead to shared methods that check the shape of the values, find the
 * script, and use it. A missing script or function ends the action as failed, while a successful
 * assignment leaves it unfinished.
 */
#include "engine/actions/script_actions.h"

#include "engine/actions/params_serializer.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/script_values.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/location/location_scene.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/lua_app_scripts.h"
#include "platform/text/format.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine::Actions::Classes
{

namespace
{

std::optional<std::string> Serialize(const std::vector<Value>& values)
{
    std::vector<Parameter> parameters;
    for (const Value& value : values)
    {
        // One value that is not a DbValue gives up the whole text, as a gap would shift the values
        // after it.
        const auto scalar = value.TryGet<DbValue>();
        if (!scalar)
        {
            ParamsSerializer::ReportUnsupported(value.TypeName());
            return std::nullopt;
        }
        parameters.emplace_back(*scalar);
    }
    return ParamsSerializer::Serialize(parameters);
}

template <class Action>
void DescribeSceneAction(Type<Action>& type)
{
    // The constructor with two texts takes the tag and the stored parameters, and is the one the
    // worker uses to rebuild a row. The other takes the tag, scene name, global name and value.
    type.template Base<ScriptAction>()
        .template Constructor<std::string, std::string>()
        .template Constructor<std::string, std::string, std::string, Value>();
}

} // namespace

void ScriptAction::Describe(Type<ScriptAction>& type)
{
    // The worker checks for this type to know that a row's parameters are in the format of
    // ParamsSerializer.
    type.Base<ActionBase>();
}

void ActionCallAppLuaFunc::Describe(Type<ActionCallAppLuaFunc>& type)
{
    type.Base<ScriptAction>().Constructor<std::string, std::string>().Constructor<std::string, std::string, Value>();
}

void ActionCallLocationLuaFunc::Describe(Type<ActionCallLocationLuaFunc>& type)
{
    DescribeSceneAction(type);
}

void ActionCallSceneLuaFunc::Describe(Type<ActionCallSceneLuaFunc>& type)
{
    DescribeSceneAction(type);
}

void ActionSetLocationLuaValue::Describe(Type<ActionSetLocationLuaValue>& type)
{
    DescribeSceneAction(type);
}

void ActionSetSceneLuaValue::Describe(Type<ActionSetSceneLuaValue>& type)
{
    DescribeSceneAction(type);
}

// The base is initialized before the member, so Serialize still sees the values before they are
// moved away.
ScriptAction::ScriptAction(std::string tag, std::vector<Value> values)
    : ActionBase(std::move(tag), Serialize(values).value_or("")), values(std::move(values))
{
}

ScriptAction::ScriptAction(std::string tag, const std::string& parameters) : ActionBase(std::move(tag), parameters)
{
    // Text that cannot be read leaves `values` empty. The constructor does not fail; CheckNames
    // refuses the action when it runs.
    for (const Parameter& parameter : ParamsSerializer::Deserialize(parameters).value_or(std::vector<Parameter>()))
    {
        const auto* list = std::get_if<ParameterList>(&parameter);
        // A list becomes one value, so the count that CheckNames tests stays one per parameter.
        values.push_back(list != nullptr ? Value::From(list->elements) : Value::From(std::get<DbValue>(parameter)));
    }
}

void ScriptAction::CallApplicationFunction()
{
    // What the function stores and the action's end reach the database together, so that a kill between them cannot
    // leave the action pending, to be called again at the next restore.
    const TransactionScope transaction;
    // Must come before NameAt and `values.back()`, which rely on the names being texts and the
    // value being there. The action has already failed when this is false.
    if (!CheckNames(1))
    {
        return;
    }
    if (LuaAppScriptReflection::CallHook(NameAt(0), values.back()))
    {
        Finish(true);
    }
    else
    {
        Fail(Format("There is no '{0}' function in the application script!", NameAt(0)));
    }
}

void ScriptAction::CallSceneFunction(SceneKind kind)
{
    // Covers the call and the Finish or Fail after it, for the same reason as in
    // CallApplicationFunction.
    const TransactionScope transaction;
    LuaScriptHelper* script = FindSceneScript(kind);
    if (script == nullptr)
    {
        return;
    }
    if (script->CallFunction(NameAt(1), values.back()))
    {
        Finish(true);
    }
    else
    {
        Fail(Format("There is no '{1}' function in the scene '{0}'!", NameAt(0), NameAt(1)));
    }
}

void ScriptAction::SetSceneValue(SceneKind kind)
{
    const LuaScriptHelper* script = FindSceneScript(kind);
    if (script == nullptr)
    {
        return;
    }
    try
    {
        // Nothing finishes the action after this, so its row stays pending and the next restore
        // sets the global again. FindSceneScript has already ruled out a null LuaObject.
        script->LuaObject()->SetGlobal(NameAt(1), values.back());
    }
    catch (const ScriptError& error)
    {
        // Left pending, a name that cannot be set would break off every later restore.
        Fail(error.what());
    }
}

bool ScriptAction::CheckNames(std::size_t count)
{
    const auto isText = [](const Value& value) { return value.IfText() != nullptr; };
    // With a count of 2, {"main", "speed", 5} fits: three values, of which the first two must be
    // texts and the last may be anything. The size is tested first, so `end() - 1` is not formed
    // on an empty vector.
    const bool fits = values.size() == count + 1 && std::all_of(values.begin(), values.end() - 1, isText);
    if (!fits)
    {
        Fail(Format("The parameters '{0}' don't fit this action!", Parameters()));
    }
    return fits;
}

LuaScriptHelper* ScriptAction::FindSceneScript(SceneKind kind)
{
    if (!CheckNames(2))
    {
        return nullptr;
    }
    const auto* scenes = Container::Get<IScenesManager>();
    SceneBase* scene = scenes != nullptr ? scenes->TryGetSceneObject(NameAt(0)).value_or(nullptr) : nullptr;
    const bool needsLocation = kind == SceneKind::Location;
    // A cast of null gives null, so a missing manager, a missing scene and a scene of the wrong
    // class all reach the one check below.
    const IHasLua* host = needsLocation ? dynamic_cast<LocationScene*>(scene) : dynamic_cast<IHasLua*>(scene);
    LuaScriptHelper* script = host != nullptr ? host->LuaHelper() : nullptr;
    if (script == nullptr || script->LuaObject() == nullptr)
    {
        Fail(Format("There is no loaded scene with name '{0}'{1}!", NameAt(0),
                    needsLocation ? "" : " (or scene has no Lua)"));
        return nullptr;
    }
    return script;
}

void ScriptAction::Fail(const std::string& reason)
{
    EngineLog.Error(SimpleClassName(typeid(*this)) + ": " + reason);
    // Comes last because a listener may let go of the action, so callers return after Fail without
    // touching a member.
    Finish(false);
}

} // namespace OrvelEngine::Actions::Classes
