/*
 * Finds script functions by name and keeps those found, so later calls skip the helper until the
 * cache is cleared. A miss is not kept: it is logged and looked up anew each time.
 */
#include "game/merge/common/model/lua_function_cache.h"

#include "engine/core/logger.h"

namespace Game::MergeGames::Common
{

std::shared_ptr<LuaFunction> LuaFunctionCache::TryGetFunction(std::string_view funcName)
{
    if (const auto* cached = FindValue(cachedFunctions, funcName))
    {
        return *cached;
    }

    std::shared_ptr<LuaFunction> function = helper ? helper->GetFunction(funcName) : nullptr;
    if (function)
    {
        cachedFunctions.emplace(funcName, function);
    }
    else
    {
        ConsoleLogger("LuaFunctionCache").ErrorFormat("Call. Function {0} is not found", funcName);
    }
    return function;
}

} // namespace Game::MergeGames::Common
