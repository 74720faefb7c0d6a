#pragma once

#include "engine/scripting/lua_script_helper.h"

#include <optional>
#include <string>
#include <vector>

namespace Game::Bank::Helpers
{

/// How the bank and its sections read their configuration: values of its tables, and functions kept inside them,
/// which are called by their path so that they need not be globals.
class LuaHelper
{
public:
    /// The key's value as a T. A failed read is logged as "<name>. Key "<key>" is not found" unless `skipError`;
    /// a value of another type is also logged by the table reader.
    template <class T>
    static std::optional<T> TryGetTableValue(const Value& name, const Table& table, const Value& key, bool skipError)
    {
        std::optional<T> value = OrvelEngine::LuaScriptHelper::TryGetTableValue<T>(table, key, false);
        if (!value && !skipError)
        {
            LogKeyNotFound(name, key);
        }
        return value;
    }

    /// Runs "return <name>()"; nothing when the chunk fails.
    static std::optional<std::vector<Value>> CallFunction(OrvelEngine::LuaScriptHelper& lua, const std::string& name);
    /// Runs "return <name>".
    static std::optional<std::vector<Value>> GetObject(OrvelEngine::LuaScriptHelper& lua, const std::string& name);

private:
    static void LogKeyNotFound(const Value& name, const Value& key);
    static std::optional<std::vector<Value>> Run(OrvelEngine::LuaScriptHelper& lua, const std::string& source);
};

} // namespace Game::Bank::Helpers
