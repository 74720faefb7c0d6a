#pragma once

#include "platform/types/value.h"

struct lua_State;

/// How objects, types and enumeration values look and behave inside a Lua state.
namespace Platform::LuaObjects
{

void Install(lua_State* lua);

/// The same object, or enumeration value, is always the same Lua value.
void PushObject(lua_State* lua, const Value& object);
void PushEnum(lua_State* lua, EnumValue value);

/// What the userdata at `index` holds; null when it is not one of ours.
const Value* ValueAt(lua_State* lua, int index);

} // namespace Platform::LuaObjects
