/*
 * Runs Lua content files and converts the tables they return into JSON. Evaluate converts a file's
 * table, and EvaluateCalls also calls one function from that table with a series of numbers; both
 * start from a fresh state made by NewState. CheckSyntax compiles a script without running it, and
 * CheckFields checks JSON that has already been converted. Failures in Lua code surface as
 * ContentError with Lua's message, while values that cannot be stored are reported through the
 * source.
 */
#include "tools/content_builder/sources/lua_source.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>
#include <lua.hpp>

namespace Content
{

namespace
{

using State = std::unique_ptr<lua_State, decltype(&lua_close)>;

// Limits the recursion of Converter, which would otherwise never end on a table that contains
// itself.
constexpr int MaxDepth = 100;

// Lua's own generator is the C library's, which all threads share.
constexpr const char* RepeatableRandom = R"(
    local state = 1
    function math.randomseed(seed) state = math.floor(seed) end
    function math.random(low, high)
        state = state * 6364136223846793005 + 1442695040888963407
        local fraction = (state >> 11) / (1 << 53)
        if not low then return fraction end
        if not high then low, high = 1, low end
        return low + math.floor(fraction * (high - low + 1))
    end
)";

/// Leaves the compiled chunk on the stack, or the error.
bool Load(lua_State* lua, const Source& source)
{
    const std::string text = source.ReadText();
    // The "@" tells Lua that the chunk's name is a file name, so messages read "file:line:". The
    // mode "t" accepts source text only and refuses precompiled chunks.
    return luaL_loadbufferx(lua, text.data(), text.size(), ("@" + source.file.string()).c_str(), "t") == LUA_OK;
}

// Called by `require`. "ui.button" is looked up as "ui/button.lua" and then as
// "ui/button/init.lua". It returns the compiled module as the loader, or a string that `require`
// includes in its own error when nothing is found.
int SearchModule(lua_State* lua)
{
    // The pointer was bound as an upvalue in NewState, so the tree must outlive the Lua state.
    const auto& tree = *static_cast<const SourceTree*>(lua_touserdata(lua, lua_upvalueindex(1)));
    std::string name = luaL_checkstring(lua, 1);
    std::ranges::replace(name, '.', '/');
    for (const char* ending : {".lua", "/init.lua"})
    {
        if (const auto module = tree.Find(name + ending))
        {
            return Load(lua, *module) ? 1 : lua_error(lua);
        }
    }
    lua_pushfstring(lua, "\n\tno file '%s.lua' in the content", name.c_str());
    return 1;
}

// Runs as the message handler of lua_pcall, while the failed calls are still on the stack to be
// traced. luaL_tolstring also turns errors that are not strings into text, and level 1 leaves this
// handler out of the trace.
int AddTraceback(lua_State* lua)
{
    luaL_traceback(lua, lua, luaL_tolstring(lua, 1, nullptr), 1);
    return 1;
}

State NewState(const SourceTree& tree)
{
    State state(luaL_newstate(), lua_close);
    lua_State* lua = state.get();
    luaL_openlibs(lua);
    // Needs the `math` table from luaL_openlibs, and must run before any content does. Each new
    // state begins with the same seed, so a file gets the same random numbers on each run.
    static_cast<void>(luaL_dostring(lua, RepeatableRandom));

    lua_getglobal(lua, "package");
    // Replaces the whole list of searchers, so `require` looks for modules that are not yet loaded
    // in the source tree alone, not along Lua's usual paths.
    lua_newtable(lua);
    lua_pushlightuserdata(lua, const_cast<SourceTree*>(&tree));
    lua_pushcclosure(lua, SearchModule, 1);
    lua_rawseti(lua, -2, 1);
    lua_setfield(lua, -2, "searchers");
    lua_pop(lua, 1);
    return state;
}

/// Turns the value on top of a Lua stack into JSON.
struct Converter
{
    lua_State* lua;
    const Source& source;
    const std::string& listField;

    // Converts the value on top of the stack and leaves the stack as it was; the loops in Table
    // rely on that. `path` names the value in errors, such as "result.items[2]".
    Json Value(const std::string& path, int depth) const
    {
        switch (lua_type(lua, -1))
        {
        case LUA_TBOOLEAN:
            return lua_toboolean(lua, -1) != 0;
        case LUA_TNUMBER:
            return Number(path);
        case LUA_TSTRING:
            // The length is passed along so that a string containing zero bytes is not cut short.
            return std::string(lua_tostring(lua, -1), lua_rawlen(lua, -1));
        case LUA_TTABLE:
            return Table(path, depth);
        default:
            throw source.Error(fmt::format("{} is a {}, which cannot be stored", path, luaL_typename(lua, -1)));
        }
    }

    Json Number(const std::string& path) const
    {
        // Keeps Lua's distinction: 3 is stored as an integer and 3.0 as a floating-point number.
        if (lua_isinteger(lua, -1))
        {
            return lua_tointeger(lua, -1);
        }
        if (!std::isfinite(lua_tonumber(lua, -1)))
        {
            throw source.Error(path + " is not a finite number");
        }
        return lua_tonumber(lua, -1);
    }

    Json Table(const std::string& path, int depth) const
    {
        // Each level of nesting leaves values on the Lua stack, so room for them is requested
        // before going deeper.
        if (depth > MaxDepth || !lua_checkstack(lua, LUA_MINSTACK))
        {
            throw source.Error("a table contains itself");
        }
        Json list = Json::array();
        // Reads the list part from index 1 up to the first nil, which is popped after the loop.
        for (lua_Integer index = 1; lua_rawgeti(lua, -1, index) != LUA_TNIL; ++index)
        {
            list.push_back(Value(fmt::format("{}[{}]", path, index), depth + 1));
            lua_pop(lua, 1);
        }
        lua_pop(lua, 1);

        Json fields = Json::object();
        for (lua_pushnil(lua); lua_next(lua, -2) != 0; lua_pop(lua, 1))
        {
            // The type is tested before lua_tostring is called, because that call would turn a
            // number key into a string in place and confuse lua_next.
            if (lua_type(lua, -2) == LUA_TSTRING)
            {
                const std::string key = lua_tostring(lua, -2);
                fields[key] = Value(path + "." + key, depth + 1);
            }
            else if (const lua_Integer index = lua_tointeger(lua, -2); index < 1 || index > std::ssize(list))
            {
                // For {"a", nil, "c"} the list ends after one element, so key 3 lies beyond it and
                // the message names [2]. Keys that are not integers read as 0 and are refused here
                // too.
                throw source.Error(fmt::format("{}[{}] is nil in the middle of a list", path, list.size() + 1));
            }
        }

        // An empty table has neither part and becomes an empty list, not an empty object.
        if (fields.empty())
        {
            return list;
        }
        if (!list.empty())
        {
            if (listField.empty())
            {
                throw source.Error(path + " mixes a list with named fields", fields.begin().key());
            }
            // With "items" as the list field, {"a", name = "b"} becomes an object whose "items" is
            // ["a"] and whose "name" is "b".
            fields[listField] = std::move(list);
        }
        return fields;
    }
};

} // namespace

void CheckSyntax(const Source& script)
{
    const State state(luaL_newstate(), lua_close);
    if (!Load(state.get(), script))
    {
        throw ContentError(lua_tostring(state.get(), -1));
    }
}

Json Evaluate(const Source& source, const SourceTree& tree, const std::string& listField)
{
    const State state = NewState(tree);
    lua_State* lua = state.get();
    lua_pushcfunction(lua, AddTraceback);
    // At -2 lies the traceback handler, just below the compiled chunk. Whether loading or running
    // fails, the message is left on top of the stack.
    if (!Load(lua, source) || lua_pcall(lua, 0, 1, -2) != LUA_OK)
    {
        throw ContentError(lua_tostring(lua, -1));
    }
    if (!lua_istable(lua, -1))
    {
        throw source.Error("the file must return a table");
    }
    return Converter{lua, source, listField}.Value("result", 0);
}

Json EvaluateCalls(const Source& source, const SourceTree& tree, const std::string& function,
                   const std::function<std::vector<double>(const Json&)>& arguments, std::vector<Json>& results,
                   const std::string& listField)
{
    const State state = NewState(tree);
    lua_State* lua = state.get();
    lua_pushcfunction(lua, AddTraceback);
    // Kept as an absolute index, because values pile up above the handler and a relative index
    // would shift.
    const int traceback = lua_gettop(lua);
    if (!Load(lua, source) || lua_pcall(lua, 0, 1, traceback) != LUA_OK)
    {
        throw ContentError(lua_tostring(lua, -1));
    }
    if (!lua_istable(lua, -1))
    {
        throw source.Error("the file must return a table");
    }
    const int table = lua_gettop(lua);
    lua_getfield(lua, table, function.c_str());
    if (!lua_isfunction(lua, -1))
    {
        throw source.Error("'" + function + "' must be a function", function);
    }
    const int called = lua_gettop(lua);
    // A function cannot be stored as JSON, so its field is set to nil before the conversion. The
    // copy at `called` keeps it callable, and the table pushed here is on top, where the converter
    // expects it.
    lua_pushvalue(lua, table);
    lua_pushnil(lua);
    lua_setfield(lua, -2, function.c_str());
    const Converter converter{lua, source, listField};
    const Json fields = converter.Value("result", 0);

    results.clear();
    // The caller chooses the arguments after seeing the converted fields. The calls share one
    // state, so globals and the random sequence carry over from one to the next; if a call fails,
    // `results` keeps those before it.
    for (const double argument : arguments(fields))
    {
        lua_pushvalue(lua, called);
        lua_pushnumber(lua, argument);
        if (lua_pcall(lua, 1, 1, traceback) != LUA_OK)
        {
            throw ContentError(lua_tostring(lua, -1));
        }
        results.push_back(converter.Value(fmt::format("{}({})", function, argument), 0));
        // lua_pcall has already consumed the function and its argument, so removing the result
        // brings the stack back to its height before the call.
        lua_pop(lua, 1);
    }
    return fields;
}

// Refuses unknown names so that a misspelt field is reported instead of being silently replaced by
// its default. It does not check that fields are present.
void CheckFields(const Json& table, std::initializer_list<std::string_view> known)
{
    if (!table.is_object())
    {
        throw std::runtime_error("expected a table of named fields");
    }
    for (const auto& field : table.items())
    {
        if (std::ranges::find(known, field.key()) == known.end())
        {
            throw std::runtime_error(
                fmt::format("unknown field '{}' (known: {})", field.key(), fmt::join(known, ", ")));
        }
    }
}

} // namespace Content
