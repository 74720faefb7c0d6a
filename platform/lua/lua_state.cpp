#include "platform/lua/lua_state.h"

#include "platform/lua/lua_bridge.h"
#include "platform/lua/lua_globals.h"
#include "platform/lua/lua_objects.h"

namespace Platform
{
namespace
{

/// Lua brings four searchers of its own.
constexpr int OurSearcher = 5;

/// Pushes the compiled chunk, or raises the compiler's error. Precompiled chunks can crash Lua and are refused.
void Compile(lua_State* lua, std::string_view source, std::string_view chunkName)
{
    const std::string name = "=" + std::string(chunkName);
    if (luaL_loadbufferx(lua, source.data(), source.size(), name.c_str(), "t") != LUA_OK)
    {
        lua_error(lua);
    }
}

int SearchModule(lua_State* lua)
{
    const std::string name = luaL_checkstring(lua, 1);
    const auto& search = *CastObject<LuaState::ModuleSearch>(LuaObjects::ValueAt(lua, lua_upvalueindex(1))->IfObject());
    const std::optional<std::string> source = search(name);
    if (!source)
    {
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

} // namespace

LuaState::LuaState() : bridge(std::make_shared<LuaBridge>())
{
    bridge->Protect([](lua_State* lua) {
        luaL_openlibs(lua);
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
    const auto held = bridge;
    held->Close();
}

std::size_t LuaState::MemoryInUse()
{
    return LuaBridge::AllocatedBytes();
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
            lua_pushnil(lua);
        }
        lua_rawseti(lua, -2, OurSearcher);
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
