#include "platform/lua/lua_globals.h"

#include "platform/core/console.h"
#include "platform/lua/lua_bridge.h"
#include "platform/lua/lua_objects.h"
#include "platform/os/random.h"
#include "platform/time/clock.h"

#include <map>

namespace Platform
{
namespace
{

using Stopwatches = std::map<std::string, Stopwatch>;

int Import(lua_State* lua)
{
    const std::string name = luaL_checkstring(lua, 1);
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type)
    {
        throw ScriptError("Unknown type '" + name + "'");
    }
    LuaObjects::PushObject(lua, Value::OfObject(type));
    return 1;
}

Object* ObjectAt(lua_State* lua, int index)
{
    const Value* value = LuaObjects::ValueAt(lua, index);
    return value ? value->IfObject() : nullptr;
}

int IsAlive(lua_State* lua)
{
    lua_pushboolean(lua, ObjectAt(lua, 1) != nullptr);
    return 1;
}

int IsA(lua_State* lua)
{
    const auto* type = CastObject<TypeInfo>(ObjectAt(lua, 2));
    luaL_argcheck(lua, type, 2, "type expected");
    lua_pushboolean(lua, type->IsInstance(ObjectAt(lua, 1)));
    return 1;
}

template <LogType Level>
int Print(lua_State* lua)
{
    std::string line;
    for (int index = 1, count = lua_gettop(lua); index <= count; ++index, lua_pop(lua, 1))
    {
        line.append(index > 1 ? "\t" : "").append(luaL_tolstring(lua, index, nullptr));
    }
    Console::Write(Level, line);
    return 0;
}

Stopwatches& StopwatchesOf(lua_State* lua)
{
    return *CastObject<Stopwatches>(ObjectAt(lua, lua_upvalueindex(1)));
}

template <void (Stopwatch::*Operation)()>
int DriveStopwatch(lua_State* lua)
{
    (StopwatchesOf(lua)[luaL_checkstring(lua, 1)].*Operation)();
    return 0;
}

int ReadStopwatch(lua_State* lua)
{
    lua_pushinteger(lua, StopwatchesOf(lua)[luaL_checkstring(lua, 1)].ElapsedMilliseconds());
    return 1;
}

int RemoveStopwatch(lua_State* lua)
{
    StopwatchesOf(lua).erase(luaL_checkstring(lua, 1));
    return 0;
}

int MathRandom(lua_State* lua)
{
    const int count = lua_gettop(lua);
    if (count == 0)
    {
        lua_pushnumber(lua, Random::Value());
        return 1;
    }
    const lua_Integer low = count > 1 ? luaL_checkinteger(lua, 1) : 1;
    const lua_Integer high = luaL_checkinteger(lua, count > 1 ? 2 : 1);
    luaL_argcheck(lua, low <= high, count, "interval is empty");
    const lua_Unsigned span = static_cast<lua_Unsigned>(high) - static_cast<lua_Unsigned>(low) + 1;
    const lua_Unsigned offset = span == 0 ? Random::Next() : Random::Next() % span;
    lua_pushinteger(lua, static_cast<lua_Integer>(static_cast<lua_Unsigned>(low) + offset));
    return 1;
}

/// Without a date it answers from the platform's clock; with one it is Lua's own.
int OsTime(lua_State* lua)
{
    if (!lua_isnoneornil(lua, 1))
    {
        return lua_tocfunction(lua, lua_upvalueindex(1))(lua);
    }
    lua_pushinteger(lua, Clock::UtcNow().ToUnixSeconds());
    return 1;
}

} // namespace

void InstallLuaGlobals(lua_State* lua)
{
    static constexpr luaL_Reg globals[] = {{"import", LuaEntry<Import>},
                                           {"is_alive", IsAlive},
                                           {"is_a", LuaEntry<IsA>},
                                           {"print", LuaEntry<Print<LogType::Log>>},
                                           {"printw", LuaEntry<Print<LogType::Warning>>},
                                           {"printe", LuaEntry<Print<LogType::Error>>},
                                           {nullptr, nullptr}};
    static constexpr luaL_Reg timers[] = {{"timer_start", LuaEntry<DriveStopwatch<&Stopwatch::Start>>},
                                          {"timer_stop", LuaEntry<DriveStopwatch<&Stopwatch::Stop>>},
                                          {"timer_reset", LuaEntry<DriveStopwatch<&Stopwatch::Reset>>},
                                          {"timer_elapsed", LuaEntry<ReadStopwatch>},
                                          {"timer_remove", LuaEntry<RemoveStopwatch>},
                                          {nullptr, nullptr}};
    lua_pushglobaltable(lua);
    luaL_setfuncs(lua, globals, 0);
    LuaObjects::PushObject(lua, std::make_shared<Stopwatches>());
    luaL_setfuncs(lua, timers, 1);

    lua_getglobal(lua, "math");
    lua_pushcfunction(lua, MathRandom);
    lua_setfield(lua, -2, "random");

    lua_getglobal(lua, "os");
    lua_getfield(lua, -1, "time");
    lua_pushcclosure(lua, OsTime, 1);
    lua_setfield(lua, -2, "time");
    lua_pop(lua, 3);
}

} // namespace Platform
