#pragma once

// The actions that call into a script or set one of its globals. Each is made either from its values, or from the
// parameters text of a stored row.

#include "engine/actions/action_base.h"
#include "platform/types/value.h"

#include <string>
#include <vector>

namespace OrvelEngine
{
class LuaScriptHelper;
}

namespace OrvelEngine::Actions::Classes
{

/// An action whose parameters are names followed by one value, stored by `ParamsSerializer`. With a value that has no
/// stored form it still works in this run, but cannot be restored.
class ScriptAction : public ActionBase
{
public:
    static void Describe(Type<ScriptAction>& type);

    bool IsInstant() const final { return false; }
    bool IsSerializable() const final { return true; }

protected:
    enum class SceneKind
    {
        Location,
        Any,
    };

    ScriptAction(std::string tag, std::vector<Value> values);
    ScriptAction(std::string tag, const std::string& parameters);

    // These three finish the action, except after setting a value.
    void CallApplicationFunction();
    void CallSceneFunction(SceneKind kind);
    void SetSceneValue(SceneKind kind);

private:
    /// Fails the action unless the parameters are that many names and a value.
    bool CheckNames(std::size_t count);
    const std::string& NameAt(std::size_t index) const { return *values[index].IfText(); }

    /// The script of the scene that the first name names. Without one the action fails.
    LuaScriptHelper* FindSceneScript(SceneKind kind);
    void Fail(const std::string& reason);

    std::vector<Value> values;
};

/// On completion, calls a function of the application script with the value.
class ActionCallAppLuaFunc final : public ScriptAction
{
public:
    static void Describe(Type<ActionCallAppLuaFunc>& type);

    ActionCallAppLuaFunc(std::string tag, const std::string& parameters) : ScriptAction(std::move(tag), parameters) {}
    ActionCallAppLuaFunc(std::string tag, const std::string& funcName, const Value& value)
        : ScriptAction(std::move(tag), std::vector<Value>{funcName, value})
    {
    }

    void Complete() override { CallApplicationFunction(); }
};

/// An action on the global `name` of a loaded scene's script.
class SceneScriptAction : public ScriptAction
{
public:
    SceneScriptAction(std::string tag, const std::string& parameters) : ScriptAction(std::move(tag), parameters) {}
    SceneScriptAction(std::string tag, const std::string& sceneName, const std::string& name, const Value& value)
        : ScriptAction(std::move(tag), std::vector<Value>{sceneName, name, value})
    {
    }
};

/// On completion, calls a function of a location's script with the value.
class ActionCallLocationLuaFunc final : public SceneScriptAction
{
public:
    using SceneScriptAction::SceneScriptAction;
    static void Describe(Type<ActionCallLocationLuaFunc>& type);

    void Complete() override { CallSceneFunction(SceneKind::Location); }
};

/// The same for any scene that has a script.
class ActionCallSceneLuaFunc final : public SceneScriptAction
{
public:
    using SceneScriptAction::SceneScriptAction;
    static void Describe(Type<ActionCallSceneLuaFunc>& type);

    void Complete() override { CallSceneFunction(SceneKind::Any); }
};

/// Sets a global of a location's script when it starts, and again at every restore until its tag is finished.
class ActionSetLocationLuaValue final : public SceneScriptAction
{
public:
    using SceneScriptAction::SceneScriptAction;
    static void Describe(Type<ActionSetLocationLuaValue>& type);

    bool IsRecoverable() const override { return true; }
    void Execute() override { SetSceneValue(SceneKind::Location); }
};

/// The same for any scene that has a script.
class ActionSetSceneLuaValue final : public SceneScriptAction
{
public:
    using SceneScriptAction::SceneScriptAction;
    static void Describe(Type<ActionSetSceneLuaValue>& type);

    bool IsRecoverable() const override { return true; }
    void Execute() override { SetSceneValue(SceneKind::Any); }
};

} // namespace OrvelEngine::Actions::Classes
