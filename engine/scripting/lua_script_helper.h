#pragma once

#include "engine/scripting/lua_values.h"
#include "platform/lua/lua_state.h"

#include <functional>
#include <map>

namespace OrvelEngine
{

class ILuaFileSystem;

/// Hosts one Lua state for one script, and calls that script's hooks. The context is the object on whose behalf the
/// script runs; the script sees it as `this`, and the host never keeps it alive. A missing hook is skipped silently,
/// and a failing one is logged once. A host may be disposed, or destroyed, by one of its own calls.
class LuaScriptHelper final : public virtual Object
{
    /// Whether the call succeeded for a void T; else its first result, which is absent when it did not.
    template <class T>
    using CallResult =
        std::conditional_t<std::is_void_v<T>, bool, std::optional<std::conditional_t<std::is_void_v<T>, int, T>>>;

public:
    /// A host without a state.
    LuaScriptHelper();
    /// A host with an empty state.
    explicit LuaScriptHelper(Object* context);
    /// Loads a script; a failed load leaves the host without a state.
    LuaScriptHelper(std::string_view scriptPath, Object* context);
    ~LuaScriptHelper() override;
    LuaScriptHelper(const LuaScriptHelper&) = delete;
    LuaScriptHelper& operator=(const LuaScriptHelper&) = delete;

    /// Runs a file of the script file system in a fresh state.
    bool LoadScript(std::string_view path, Object* context);
    /// Why the last load failed, as Lua tells it, its file and line first; empty after one that succeeded.
    const std::string& LoadError() const { return loadError; }
    /// Told of every file that `LoadScript` cannot load, with its `LoadError`, until it is set to null. The start
    /// listens: a content script that does not load leaves the game without a part of its rules.
    static void SetLoadFailureListener(std::function<void(const std::string& error)> listener);
    /// Runs source text in a fresh state.
    bool DoScript(std::string_view luaScript, std::string_view chunkName, Object* context = nullptr);
    /// Runs a chunk in the loaded state and gives what it returns; nothing, logged, without a state or on an error.
    std::optional<std::vector<Value>> DoString(std::string_view source, std::string_view chunkName);
    void CollectGarbage();
    void Dispose();

    /// For reading and assigning globals. Null before a load, after a failed one and after Dispose.
    LuaState* LuaObject() const { return state.get(); }
    /// A global, or nothing without a state. A dotted name walks nested tables.
    Value GetGlobal(std::string_view name) const;

    std::shared_ptr<LuaFunction> GetFunction(std::string_view funcName) const;
    bool IsFunction(std::string_view funcName) const { return GetFunction(funcName) != nullptr; }
    /// Looks a name up once for the life of the state, whether it is found or not.
    std::shared_ptr<LuaFunction> GetCachedFunction(std::string_view funcName);

    /// `CallFunction(name, ...)` tells whether the function was there and ran without an error.
    /// `CallFunction<T>(name, ...)` gives its first result; test a flag with `.value_or(false)`.
    /// `CallFunction<VarArgs>(name, ...)` gives all its results.
    template <class T = void, class... Args>
    CallResult<T> CallFunction(std::string_view funcName, const Args&... args)
    {
        return Call<T>(GetFunction(funcName), funcName, args...);
    }

    template <class T = void, class... Args>
    CallResult<T> CallFunction(const std::shared_ptr<LuaFunction>& function, const Args&... args)
    {
        return Call<T>(function, "LuaFunction", args...);
    }

    template <class T = void, class... Args>
    CallResult<T> CallCachedFunction(std::string_view funcName, const Args&... args)
    {
        return Call<T>(GetCachedFunction(funcName), funcName, args...);
    }

    /// The core call, for arguments that are already values. Absent when the function is missing or failed.
    std::optional<VarArgs> CallWithValues(std::shared_ptr<LuaFunction> function, std::span<const Value> args);

    /// A table's value as a T; a nested table is a `std::shared_ptr<LuaTable>`. A value of another type is logged, a
    /// missing one only with `logNoKey`.
    template <class T>
    static std::optional<T> TryGetTableValue(const LuaTable& table, const Value& key, bool logNoKey = false)
    {
        const Value value = table.Get(key);
        std::optional<T> result = value.IsNull() ? std::nullopt : ConvertLuaValue<T>(value);
        if (!result && (logNoKey || !value.IsNull()))
        {
            LogTableReadFailure(key, value, typeid(T));
        }
        return result;
    }

    static void Describe(Type<LuaScriptHelper>& type);

private:
    template <class T, class... Args>
    CallResult<T> Call(std::shared_ptr<LuaFunction> function, [[maybe_unused]] std::string_view name,
                       const Args&... args)
    {
        if (!function)
        {
            return {};
        }
        [[maybe_unused]] const std::shared_ptr<const std::string> path = scriptPath;
        const std::array<Value, sizeof...(Args)> values{Value::From(args)...};
        if constexpr (std::is_same_v<T, VarArgs>)
        {
            return CallWithValues(std::move(function), values);
        }
        else if constexpr (std::is_void_v<T>)
        {
            return CallForFirstResult(std::move(function), values).succeeded;
        }
        else
        {
            const auto [succeeded, first] = CallForFirstResult(std::move(function), values);
            if (!succeeded)
            {
                return std::nullopt;
            }
            const bool hasValue = first && (AcceptsLuaNil<T> || !first->IsNull());
            std::optional<T> result = hasValue ? ConvertLuaValue<T>(*first) : std::nullopt;
            if (!result)
            {
                LogBadResult(*path, name, hasValue ? &*first : nullptr, typeid(T));
            }
            return result;
        }
    }

    struct FirstResult
    {
        bool succeeded = false;
        std::optional<Value> value;
    };

    FirstResult CallForFirstResult(std::shared_ptr<LuaFunction> function, std::span<const Value> args);
    template <class Action>
    bool TryCall(const LuaFunction* function, Action call);

    void InitLuaObject(Object* context);
    void CloseState();
    bool InternalLoad(const std::optional<std::string>& source, std::string folder, Object* context,
                      std::string_view chunkName);
    VarArgs DoFile(const std::string& filePath);
    VarArgs ReloadFile(const std::string& filePath);
    VarArgs RunFile(std::string_view baseFolder, std::string_view filePath);
    void SetDefineDirectives();

    /// `pack` is where the script came from, when that is a pack.
    static void Log(const std::string& path, std::string_view message, const std::string& pack = {});
    static void LogBadResult(const std::string& path, std::string_view name, const Value* value,
                             const std::type_info& wanted);
    static void LogTableReadFailure(const Value& key, const Value& value, const std::type_info& wanted);

    std::shared_ptr<LuaState> state;
    std::string luaRoot;
    /// Shared, so that a call that destroys the host can still name the script in the log.
    std::shared_ptr<const std::string> scriptPath = std::make_shared<std::string>();
    std::shared_ptr<const std::string> scriptPack = std::make_shared<std::string>();
    Ref<ILuaFileSystem> fs;
    /// The folders of the files being run, innermost last. Empty outside a load.
    std::vector<std::string> pathStack;
    /// A null entry records a name that has no function.
    std::map<std::string, std::shared_ptr<LuaFunction>, std::less<>> functionsCache;
    bool disposed = false;
    std::string loadError;
};

} // namespace OrvelEngine
