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
    LuaState* state = lua.LuaObject();
    if (!state)
    {
        Logger().ErrorFormat("The script is not loaded: {0}", source);
        return std::nullopt;
    }
    try
    {
        return state->Run(source, "chunk");
    }
    catch (const ScriptError& error)
    {
        Logger().Error(error.what());
        return std::nullopt;
    }
}

} // namespace Game::Bank::Helpers
