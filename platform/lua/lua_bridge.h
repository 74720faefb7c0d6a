#pragma once

#include "platform/types/value.h"

#include <lua.hpp>

#include <unordered_map>

namespace Platform
{

/// The inside of a LuaState: the interpreter, and the passage of values in and out of it. Only this folder uses it.
class LuaBridge : public std::enable_shared_from_this<LuaBridge>
{
public:
    LuaBridge();
    ~LuaBridge();
    LuaBridge(const LuaBridge&) = delete;
    LuaBridge& operator=(const LuaBridge&) = delete;

    /// The bridge of a state or of any of its coroutines.
    static LuaBridge& Of(lua_State* lua);

    bool IsOpen() const { return main != nullptr; }
    void Close();

    /// Runs `action(lua)` on an empty stack, and throws a Lua error from it as a ScriptError. Does nothing once closed.
    template <class F>
    void Protect(F&& action)
    {
        RunProtected([](lua_State* lua, void* context) { (*static_cast<std::remove_reference_t<F>*>(context))(lua); },
                     &action);
    }

    static std::optional<Value> CallForFirstResult(Callable& function, std::span<const Value> arguments);

    /// What all open states hold together.
    static std::size_t AllocatedBytes();

    void Push(lua_State* lua, const Value& value, int depth = 0);
    int PushAll(lua_State* lua, std::span<const Value> values);
    Value Read(lua_State* lua, int index);
    /// The values from `first` to the top of the stack.
    std::vector<Value> ReadFrom(lua_State* lua, int first);

private:
    class Reference;
    class TableReference;
    class FunctionReference;

    void RunProtected(void (*action)(lua_State*, void*), void* context);
    void PushObject(lua_State* lua, const Value& value, int depth);

    template <class Kind>
    Value ReadReference(lua_State* lua, int index);

    lua_State* main;
    int callDepth = 0;
    bool closeRequested = false;
    /// One reference for each table or function that C++ holds, so that it has one identity there.
    std::unordered_map<const void*, Object*> references;
};

/// Makes `Function` fit to be called by Lua: an exception becomes a Lua error that names the calling script and line.
/// Lua's own errors are exceptions of another kind, and pass through.
template <int (*Function)(lua_State*)>
int LuaEntry(lua_State* lua)
{
    try
    {
        return Function(lua);
    }
    catch (const std::exception& error)
    {
        luaL_where(lua, 1);
        lua_pushstring(lua, error.what());
    }
    lua_concat(lua, 2);
    return lua_error(lua);
}

} // namespace Platform
