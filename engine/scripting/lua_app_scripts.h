#pragma once

#include "engine/scripting/lua_script_helper.h"

namespace OrvelEngine
{

/// Hosts "application.lua", which receives the application's lifecycle hooks and creates the game's managers.
class LuaAppScriptReflection
{
public:
    /// Why the script did not load; nothing when it did, or when there is none.
    static std::optional<std::string> Initialize();
    static void Dispose();

    /// Null when there is no application script.
    static LuaScriptHelper* LuaHelper();

    /// Calls a hook of the application script; false when there is no script or no such hook, or it failed.
    template <class... Args>
    static bool CallHook(std::string_view name, const Args&... args)
    {
        LuaScriptHelper* helper = LuaHelper();
        return helper && helper->CallFunction(name, args...);
    }

    static void Describe(Type<LuaAppScriptReflection>& type);
};

/// Hosts "_configs/app_config.lua", whose globals are settings.
class LuaAppConfig
{
public:
    /// Why the script did not load; nothing when it did, or when there is none.
    static std::optional<std::string> Initialize();
    static void Dispose();

    /// Present between Initialize and Dispose, even when there is no such script.
    static LuaScriptHelper* LuaHelper();

    /// The global at a dotted path. One of another type is logged; an integer is no float, nor the reverse.
    template <class T>
    static std::optional<T> TryGet(std::string_view path)
    {
        const Value value = Read(path);
        if (value.IsNull())
        {
            return std::nullopt;
        }
        const bool converts =
            (std::is_integral_v<T> && value.IfFloat()) || (std::is_floating_point_v<T> && value.IfInteger());
        std::optional<T> result = converts ? std::nullopt : ConvertLuaValue<T>(value);
        if (!result)
        {
            LogMismatch(path, value, typeid(T));
        }
        return result;
    }

    template <class T>
    static T Get(std::string_view path, T defaultValue = {})
    {
        return TryGet<T>(path).value_or(std::move(defaultValue));
    }

    static void Describe(Type<LuaAppConfig>& type);

private:
    static Value Read(std::string_view path);
    static void LogMismatch(std::string_view path, const Value& value, const std::type_info& wanted);
};

} // namespace OrvelEngine
