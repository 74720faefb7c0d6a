#pragma once

#include "engine/scripting/lua_script_helper.h"
#include "platform/text/maps.h"

namespace Game::MergeGames::Common
{

/// Calls the functions that a board's script must have. Unlike the script host, it logs each call of a missing one.
class LuaFunctionCache final : public virtual Object
{
public:
    explicit LuaFunctionCache(LuaScriptHelper* helper) : helper(helper) {}

    std::shared_ptr<LuaFunction> TryGetFunction(std::string_view funcName);

    /// `Call(name, ...)` tells whether the function ran; `Call<T>(name, ...)` gives its first result, if it did.
    template <class T = void, class... Args>
    auto Call(std::string_view funcName, const Args&... args)
    {
        const std::shared_ptr<LuaFunction> function = TryGetFunction(funcName);
        using Outcome = decltype(helper->CallFunction<T>(function, args...));
        return function && helper ? helper->CallFunction<T>(function, args...) : Outcome{};
    }

    /// The low 32 bits of a number; 0 when the call fails.
    template <class... Args>
    int CallForInt(std::string_view funcName, const Args&... args)
    {
        return static_cast<int>(Call<std::int64_t>(funcName, args...).value_or(0));
    }

    /// False when the call fails.
    template <class... Args>
    bool CallForFlag(std::string_view funcName, const Args&... args)
    {
        return Call<bool>(funcName, args...).value_or(false);
    }

    void DestroyCachedFunctions() { cachedFunctions.clear(); }

private:
    Ref<LuaScriptHelper> helper;
    StringMap<std::shared_ptr<LuaFunction>> cachedFunctions;
};

} // namespace Game::MergeGames::Common
