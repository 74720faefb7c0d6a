#include "platform/lua/lua_objects.h"

#include "platform/lua/lua_bridge.h"
#include "platform/text/format.h"
#include "platform/types/member.h"
#include "platform/types/scratch_values.h"

namespace Platform::LuaObjects
{
namespace
{

constexpr const char* MetatableName = "object";

// Their addresses are the registry keys of the caches.
const char objectCache = 0;
const char enumCache = 0;
const char methodCache = 0;

struct Userdata
{
    Value value;
    /// Where members are looked up: the object's type, or for an imported type that type itself.
    const TypeInfo* type;
    bool isType;

    Object* Self() const
    {
        if (isType)
        {
            return nullptr;
        }
        if (!value.IfObject())
        {
            throw ScriptError(Format("Use of a destroyed {0}", type->Name()));
        }
        return value.IfObject();
    }
};

Userdata* UserdataAt(lua_State* lua, int index)
{
    return static_cast<Userdata*>(luaL_testudata(lua, index, MetatableName));
}

Userdata& Subject(lua_State* lua)
{
    return *static_cast<Userdata*>(luaL_checkudata(lua, 1, MetatableName));
}

void PushUserdata(lua_State* lua, const Userdata& data)
{
    new (lua_newuserdata(lua, sizeof(Userdata))) Userdata(data);
    luaL_setmetatable(lua, MetatableName);
}

int PushResult(lua_State* lua, const Value& value)
{
    LuaBridge::Of(lua).Push(lua, value);
    return 1;
}

/// Calls `method` with the values from `first` on.
int Call(lua_State* lua, const Member& method, Object* self, int first)
{
    LuaBridge& bridge = LuaBridge::Of(lua);
    const auto held = SharedFrom(self);
    ScratchValues arguments;
    for (int index = first; index <= lua_gettop(lua); ++index)
    {
        arguments.values.push_back(bridge.Read(lua, index));
    }
    ScratchValues results;
    CallInto(method, self, arguments.values, results.values);
    return bridge.PushAll(lua, results.values);
}

int CallMethod(lua_State* lua)
{
    const auto& method = *static_cast<const Member*>(lua_touserdata(lua, lua_upvalueindex(1)));
    const Userdata* first = UserdataAt(lua, 1);
    if (method.IsStatic())
    {
        return Call(lua, method, nullptr, first && first->isType && first->type == method.owner ? 2 : 1);
    }
    if (!first || first->value.IfEnum() || !method.owner->IsInstance(first->Self()))
    {
        throw ScriptError(Format("{0}.{1} needs an object; call it with a colon", method.owner->Name(), method.name));
    }
    return Call(lua, method, first->Self(), 2);
}

int PushMethod(lua_State* lua, const Member& method)
{
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &methodCache);
    if (lua_rawgetp(lua, -1, &method) == LUA_TNIL)
    {
        lua_pushlightuserdata(lua, const_cast<Member*>(&method));
        lua_pushcclosure(lua, LuaEntry<CallMethod>, 1);
        lua_pushvalue(lua, -1);
        lua_rawsetp(lua, -4, &method);
    }
    return 1;
}

std::string_view KeyName(lua_State* lua)
{
    return lua_type(lua, 2) == LUA_TSTRING ? lua_tostring(lua, 2) : "";
}

[[noreturn]] void ThrowNoMember(lua_State* lua, const Userdata& subject)
{
    throw ScriptError(Format("{0} has no member '{1}'", subject.type->Name(), luaL_tolstring(lua, 2, nullptr)));
}

int IndexEnum(lua_State* lua, const Userdata& subject)
{
    const std::string_view key = KeyName(lua);
    if (subject.isType)
    {
        if (const auto number = EnumDetail::ValueOf(subject.type->Enumerators(), key, false))
        {
            return PushResult(lua, EnumValue{subject.type, *number});
        }
    }
    else if (key == "Name" || key == "Value")
    {
        return PushResult(lua, key == "Name" ? Value(subject.value.ToString()) : Value(subject.value.IfEnum()->number));
    }
    ThrowNoMember(lua, subject);
}

int Index(lua_State* lua)
{
    const Userdata& subject = Subject(lua);
    if (subject.type->IsEnum())
    {
        return IndexEnum(lua, subject);
    }

    Object* self = subject.Self();
    if (const Member* member = subject.type->FindMember(KeyName(lua)))
    {
        return member->kind == Member::Kind::Method ? PushMethod(lua, *member) : PushResult(lua, member->Get(self));
    }
    if (const Member* indexer = self ? subject.type->FindMember("__get") : nullptr)
    {
        return Call(lua, *indexer, self, 2);
    }
    ThrowNoMember(lua, subject);
}

int NewIndex(lua_State* lua)
{
    const Userdata& subject = Subject(lua);
    if (const Member* member = subject.type->FindMember(KeyName(lua)))
    {
        member->Set(subject.Self(), LuaBridge::Of(lua).Read(lua, 3));
        return 0;
    }
    if (const Member* indexer = subject.type->FindMember("__set"))
    {
        return Call(lua, *indexer, subject.Self(), 2);
    }
    ThrowNoMember(lua, subject);
}

/// Calling a class constructs; calling an enumeration gives its value of a number or a name.
int Construct(lua_State* lua)
{
    const Userdata& subject = Subject(lua);
    if (!subject.isType)
    {
        throw ScriptError(Format("A {0} cannot be called", subject.type->Name()));
    }

    const std::vector<Value> arguments = LuaBridge::Of(lua).ReadFrom(lua, 2);
    if (!subject.type->IsEnum())
    {
        return PushResult(lua, subject.type->Construct(arguments));
    }
    const auto number = arguments.empty() ? std::nullopt : ValueDetail::ToEnumNumber(arguments[0], *subject.type);
    return PushResult(lua, number ? Value(EnumValue{subject.type, *number}) : Value());
}

int Operator(lua_State* lua)
{
    const std::string_view name = lua_tostring(lua, lua_upvalueindex(1));
    if (name == "__unm" || name == "__len")
    {
        lua_settop(lua, 1);
    }
    else if (name == "__mul" && !UserdataAt(lua, 1))
    {
        lua_rotate(lua, 1, 1);
    }

    const Userdata& subject = Subject(lua);
    const Value* other = ValueAt(lua, 2);
    if (subject.value.IfEnum() && other && other->IfEnum() && (name == "__lt" || name == "__le"))
    {
        const auto order = subject.value.IfEnum()->number <=> other->IfEnum()->number;
        return PushResult(lua, name == "__lt" ? order < 0 : order <= 0);
    }
    const Member* method = subject.type->FindMember(name);
    if (!method)
    {
        throw ScriptError(Format("{0} has no operator {1}", subject.type->Name(), name));
    }
    return Call(lua, *method, subject.Self(), 2);
}

int Equal(lua_State* lua)
{
    const Value* a = ValueAt(lua, 1);
    const Value* b = ValueAt(lua, 2);
    return PushResult(lua, a && b && a->IfObject() && *a == *b);
}

int ToText(lua_State* lua)
{
    const Userdata& subject = Subject(lua);
    const bool isGone = subject.value.IsObject() && !subject.value.IfObject();
    return PushResult(lua, isGone ? "destroyed " + subject.type->Name() : subject.value.ToString());
}

int Concatenate(lua_State* lua)
{
    luaL_tolstring(lua, 1, nullptr);
    luaL_tolstring(lua, 2, nullptr);
    lua_concat(lua, 2);
    return 1;
}

int Collect(lua_State* lua)
{
    // Emptied rather than destroyed: another finaliser may still see the userdata. An enumerator holds nothing.
    Value& value = Subject(lua).value;
    if (value.IfEnum())
    {
        return 0;
    }
    const Value released = std::exchange(value, Value());
    return 0;
}

void MakeCache(lua_State* lua, const void* key, bool weak)
{
    lua_newtable(lua);
    if (weak)
    {
        lua_createtable(lua, 0, 1);
        lua_pushliteral(lua, "v");
        lua_setfield(lua, -2, "__mode");
        lua_setmetatable(lua, -2);
    }
    lua_rawsetp(lua, LUA_REGISTRYINDEX, key);
}

} // namespace

void Install(lua_State* lua)
{
    static constexpr luaL_Reg metamethods[] = {{"__index", LuaEntry<Index>},     {"__newindex", LuaEntry<NewIndex>},
                                               {"__call", LuaEntry<Construct>},  {"__eq", LuaEntry<Equal>},
                                               {"__tostring", LuaEntry<ToText>}, {"__concat", Concatenate},
                                               {"__gc", LuaEntry<Collect>},      {nullptr, nullptr}};
    luaL_newmetatable(lua, MetatableName);
    luaL_setfuncs(lua, metamethods, 0);
    for (const char* name : {"__add", "__sub", "__mul", "__div", "__unm", "__lt", "__le", "__len"})
    {
        lua_pushstring(lua, name);
        lua_pushcclosure(lua, LuaEntry<Operator>, 1);
        lua_setfield(lua, -2, name);
    }
    lua_pushboolean(lua, false);
    lua_setfield(lua, -2, "__metatable");
    lua_pop(lua, 1);

    MakeCache(lua, &objectCache, true);
    MakeCache(lua, &enumCache, false);
    MakeCache(lua, &methodCache, false);
}

void PushObject(lua_State* lua, const Value& value)
{
    Object* object = value.IfObject();
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &objectCache);
    lua_rawgetp(lua, -1, object);
    // The cached one may stand for an earlier object at the same address.
    if (const Value* cached = ValueAt(lua, -1); !cached || cached->IfObject() != object)
    {
        lua_pop(lua, 1);
        const auto* type = dynamic_cast<const TypeInfo*>(object);
        PushUserdata(lua, {value, type ? type : &TypeRegistry::Of(*object), type != nullptr});
        lua_pushvalue(lua, -1);
        lua_rawsetp(lua, -3, object);
    }
    lua_remove(lua, -2);
}

void PushEnum(lua_State* lua, EnumValue value)
{
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &enumCache);
    if (lua_rawgetp(lua, -1, value.type) == LUA_TNIL)
    {
        lua_pop(lua, 1);
        lua_newtable(lua);
        lua_pushvalue(lua, -1);
        lua_rawsetp(lua, -3, value.type);
    }
    if (lua_rawgeti(lua, -1, value.number) == LUA_TNIL)
    {
        lua_pop(lua, 1);
        PushUserdata(lua, {value, value.type, false});
        lua_pushvalue(lua, -1);
        lua_rawseti(lua, -3, value.number);
    }
    lua_replace(lua, -3);
    lua_pop(lua, 1);
}

const Value* ValueAt(lua_State* lua, int index)
{
    const Userdata* data = UserdataAt(lua, index);
    return data ? &data->value : nullptr;
}

} // namespace Platform::LuaObjects
