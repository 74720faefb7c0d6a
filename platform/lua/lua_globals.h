#pragma once

struct lua_State;

namespace Platform
{

/// Adds import, the object tests, the console and the stopwatches to a state, and leads its `math.random` and
/// `os.time` through the platform's dice and clock.
void InstallLuaGlobals(lua_State* lua);

} // namespace Platform
