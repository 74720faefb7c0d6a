/*
 * Rounds floats through std::nearbyint, which follows the current rounding mode.
 */
#include "engine/scripting/lua_values.h"

namespace OrvelEngine
{

Value RoundLuaNumber(const Value& value)
{
    return value.IfFloat() ? Value(std::nearbyint(*value.IfFloat())) : value;
}

} // namespace OrvelEngine
