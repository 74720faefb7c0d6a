/*
 * Opens a Lua state with a full or a cut-down set of libraries and carries values between host and
 * scripts. Work on the Lua stack runs inside functions handed to the bridge's `Protect`, and
 * results come out through captured locals. The constructor opens the libraries first, because the
 * place for the host's module searcher is counted from the list they leave; `SetModuleSearch`
 * later writes at that place. Control then flows the other way: `require` calls the searcher,
 * which asks the host's callback for source and compiles it.
 */
#include "platform/lua/lua_state.h"

#include "platform/lua/lua_bridge.h"
#include "platform/lua/lua_globals.h"
#include "platform/lua/lua_objects.h"

#include <algorithm>
#include <initializer_list>

namespace Platform
{
namespace
{

/// Pushes the compiled chunk, or raises the compiler's error. Precompiled chunks can crash Lua and are refused.
void Compile(lua_State* lua, std::string_view source, std::string_view chunkName)
{
    // A leading "=" makes Lua show the name as it stands, so messages read "main:3:" and not
    // `[string "main"]:3:`.
    const std::string name = "=" + std::string(chunkName);
    if (luaL_loadbufferx(lua, source.data(), source.size(), name.c_str(), "t") != LUA_OK)
    {
        lua_error(lua);
    }
}

// Follows the protocol of `package.searchers`: argument 1 is the module name, and the results are
// a loader and one extra value for it. The host's callback sits in upvalue 1.
int SearchModule(lua_State* lua)
{
    const std::string name = luaL_checkstring(lua, 1);
    const auto& search = *CastObject<LuaState::ModuleSearch>(LuaObjects::ValueAt(lua, lua_upvalueindex(1))->IfObject());
    const std::optional<std::string> source = search(name);
    if (!source)
    {
        // No result tells `require` to go on to its next searcher.
        return 0;
    }
    Compile(lua, *source, name);
    lua_pushvalue(lua, 1);
    return 2;
}

/// Pushes the table that holds the last part of a dotted name, and gives that part. Nothing when a table is missing.
std::optional<std::string> PushHolder(lua_State* lua, std::string_view name)
{
    lua_pushglobaltable(lua);
    // For "a.b.c" this steps into `a`, then `b`, and leaves "c" as the key. On failure the stack
    // keeps what was pushed, so callers must stop using it.
    for (std::size_t dot; (dot = name.find('.')) != name.npos; name.remove_prefix(dot + 1))
    {
        if (lua_getfield(lua, -1, std::string(name.substr(0, dot)).c_str()) != LUA_TTABLE)
        {
            return std::nullopt;
        }
        lua_remove(lua, -2);
    }
    return std::string(name);
}

/// Lua's own `load`, the upvalue, with the mode forced to source text: a precompiled chunk can crash the state.
int LoadSourceOnly(lua_State* lua)
{
    constexpr int ModeArgument = 3;
    // Pads a short call with nil up to the mode, but no further: `load` tells an absent fourth
    // argument from a nil one, and a nil there would become the chunk's environment.
    const int arguments = std::max(lua_gettop(lua), ModeArgument);
    lua_settop(lua, arguments);
    lua_pushliteral(lua, "t");
    lua_replace(lua, ModeArgument);
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, arguments, LUA_MULTRET);
    return lua_gettop(lua);
}

/// Replaces the global library `name` with a table of only the `kept` members of it.
void KeepOnly(lua_State* lua, const char* name, std::initializer_list<const char*> kept)
{
    lua_getglobal(lua, name);
    lua_newtable(lua);
    for (const char* member : kept)
    {
        lua_getfield(lua, -2, member);
        lua_setfield(lua, -2, member);
    }
    // `package.loaded` needs the new table as well as the global, or `require` would still hand
    // out the full library.
    lua_getglobal(lua, LUA_LOADLIBNAME);
    lua_getfield(lua, -1, "loaded");
    lua_pushvalue(lua, -3);
    lua_setfield(lua, -2, name);
    lua_pop(lua, 2);
    lua_setglobal(lua, name);
    lua_pop(lua, 1);
}

void OpenContentLibraries(lua_State* lua)
{
    constexpr luaL_Reg Libraries[] = {
        {"_G", luaopen_base},
        {LUA_LOADLIBNAME, luaopen_package},
        {LUA_COLIBNAME, luaopen_coroutine},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_OSLIBNAME, luaopen_os},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
        {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const luaL_Reg& library : Libraries)
    {
        // Registers the library in `package.loaded` and, through the final 1, as a global. It also
        // leaves a copy on the stack, which the pop removes.
        luaL_requiref(lua, library.name, library.func, 1);
        lua_pop(lua, 1);
    }

    for (const char* reader : {"dofile", "loadfile"})
    {
        lua_pushnil(lua);
        lua_setglobal(lua, reader);
    }
    lua_getglobal(lua, "load");
    lua_pushcclosure(lua, LoadSourceOnly, 1);
    lua_setglobal(lua, "load");
    KeepOnly(lua, LUA_OSLIBNAME, {"clock", "date", "difftime", "time"});

    // Modules come from `package.preload` and from the host's searcher; Lua's own would read any file or library
    // on the device that `package.path` or `package.cpath` names, and `package.searchpath` would tell which exist.
    lua_getglobal(lua, LUA_LOADLIBNAME);
    for (const char* reader : {"loadlib", "searchpath"})
    {
        lua_pushnil(lua);
        lua_setfield(lua, -2, reader);
    }
    // Only the first searcher, the one for `package.preload`, moves to the new list. `require`
    // reads this field on each call, so the replacement takes effect at once.
    lua_getfield(lua, -1, "searchers");
    lua_newtable(lua);
    lua_rawgeti(lua, -2, 1);
    lua_rawseti(lua, -2, 1);
    lua_setfield(lua, -3, "searchers");
    lua_pop(lua, 2);
}

/// The place after the searchers that the state has now.
int NextSearcherIndex(lua_State* lua)
{
    lua_getglobal(lua, LUA_LOADLIBNAME);
    lua_getfield(lua, -1, "searchers");
    const auto index = static_cast<int>(lua_rawlen(lua, -1)) + 1;
    lua_pop(lua, 2);
    return index;
}

} // namespace

LuaState::LuaState(LuaLibraries libraries) : bridge(std::make_shared<LuaBridge>())
{
    bridge->Protect([&](lua_State* lua) {
        if (libraries == LuaLibraries::All)
        {
            luaL_openlibs(lua);
        }
        else
        {
            OpenContentLibraries(lua);
        }
        // Counted once, before any host searcher exists, so that repeated `SetModuleSearch` calls
        // overwrite one place. With the content libraries it is 2.
        moduleSearchIndex = NextSearcherIndex(lua);
        LuaObjects::Install(lua);
        InstallLuaGlobals(lua);
    });
}

LuaState::~LuaState()
{
    Close();
}

void LuaState::Close()
{
    // The local copy keeps the bridge alive until its `Close` returns, even if this object is
    // destroyed meanwhile.
    const auto held = bridge;
    held->Close();
}

bool LuaState::IsOpen() const
{
    return bridge->IsOpen();
}

std::vector<Value> LuaState::Run(std::string_view source, std::string_view chunkName)
{
    std::vector<Value> results;
    bridge->Protect([&](lua_State* lua) {
        Compile(lua, source, chunkName);
        lua_call(lua, 0, LUA_MULTRET);
        // The call replaces the chunk with its results, so they start at index 1 provided the
        // chunk was compiled onto an empty stack.
        results = LuaBridge::Of(lua).ReadFrom(lua, 1);
    });
    return results;
}

Value LuaState::GetGlobal(std::string_view name) const
{
    Value value;
    bridge->Protect([&](lua_State* lua) {
        if (const auto key = PushHolder(lua, name))
        {
            lua_getfield(lua, -1, key->c_str());
            value = LuaBridge::Of(lua).Read(lua, -1);
        }
    });
    return value;
}

void LuaState::SetGlobal(std::string_view name, const Value& value)
{
    bridge->Protect([&](lua_State* lua) {
        const auto key = PushHolder(lua, name);
        if (!key)
        {
            throw ScriptError("There is no table to hold '" + std::string(name) + "'");
        }
        LuaBridge::Of(lua).Push(lua, value);
        lua_setfield(lua, -2, key->c_str());
    });
}

std::shared_ptr<Table> LuaState::NewTable()
{
    Value table;
    bridge->Protect([&](lua_State* lua) {
        lua_newtable(lua);
        table = LuaBridge::Of(lua).Read(lua, -1);
    });
    return table.Get<std::shared_ptr<Table>>();
}

void LuaState::SetModuleSearch(ModuleSearch search)
{
    bridge->Protect([&](lua_State* lua) {
        // The dot at the end makes the walk enter `searchers` itself, which is then on top of the
        // stack.
        if (!PushHolder(lua, "package.searchers."))
        {
            return;
        }
        if (search)
        {
            LuaObjects::PushObject(lua, std::make_shared<ModuleSearch>(search));
            lua_pushcclosure(lua, LuaEntry<SearchModule>, 1);
        }
        else
        {
            // `require` stops at the first nil in the list, so this takes the searcher out.
            lua_pushnil(lua);
        }
        lua_rawseti(lua, -2, moduleSearchIndex);
    });
}

std::optional<Value> LuaState::CallForFirstResult(Callable& function, std::span<const Value> arguments)
{
    return LuaBridge::CallForFirstResult(function, arguments);
}

void LuaState::CollectGarbage()
{
    bridge->Protect([](lua_State* lua) { lua_gc(lua, LUA_GCCOLLECT, 0); });
}

} // namespace Platform
