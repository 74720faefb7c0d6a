/*
 * Builds short Lua chunks from the path of a value or function and runs them in the caller's Lua
 * state, handing back the values they return.
 */
#include "game/bank/lua_helper.h"

#include "engine/core/logger.h"

namespace Game::Bank::Helpers
{

namespace
{

const ConsoleLogger& Logger()
{
    static const ConsoleLogger logger("LuaHelper");
    return logger;
}

} // namespace

void LuaHelper::LogKeyNotFound(const Value& name, const Value& key)
{
    Logger().ErrorFormat("{0}. Key \"{1}\" is not found", name.ToString(), key.ToString());
}

// For the name ProductGroups[3].Items[2].Price the chunk is "return
// ProductGroups[3].Items[2].Price()", so the path is resolved anew on each call.
std::optional<std::vector<Value>> LuaHelper::CallFunction(OrvelEngine::LuaScriptHelper& lua, const std::string& name)
{
    return Run(lua, "return " + name + "()");
}

std::optional<std::vector<Value>> LuaHelper::GetObject(OrvelEngine::LuaScriptHelper& lua, const std::string& name)
{
    return Run(lua, "return " + name);
}

std::optional<std::vector<Value>> LuaHelper::Run(OrvelEngine::LuaScriptHelper& lua, const std::string& source)
{
    // The host logs a chunk that fails.
    return lua.DoString(source, "chunk");
}

} // namespace Game::Bank::Helpers
