/*
 * Reads, writes and calls described members through values. Apart from constants, each access goes
 * to Overload::TryCall, which fills in missing arguments and runs the thunk. False from there
 * means that the arguments or the object do not fit; once nothing else is left to try, it becomes
 * a ScriptError that names the owner and the member.
 */
#include "platform/types/member.h"

#include "platform/core/screen_changes.h"
#include "platform/text/format.h"
#include "platform/types/scratch_values.h"

namespace Platform
{
namespace
{

bool TryOverloads(const Member& member, Object* self, std::span<const Value> arguments, std::vector<Value>& results)
{
    for (const Overload& overload : member.overloads)
    {
        if (overload.TryCall(self, arguments, results))
        {
            return true;
        }
    }
    for (const Member* inherited : member.hidden)
    {
        // The recursion finishes one base, with what that base hides in turn, before it tries the
        // next.
        if (TryOverloads(*inherited, self, arguments, results))
        {
            return true;
        }
    }
    return false;
}

} // namespace

bool Overload::TryCall(Object* self, std::span<const Value> arguments, std::vector<Value>& results) const
{
    if (!thunk || (arguments.size() > parameterCount && !variadic))
    {
        return false;
    }
    if (arguments.size() >= parameterCount)
    {
        return thunk(*this, self, arguments, results);
    }

    std::vector<Value> padded(arguments.begin(), arguments.end());
    for (std::size_t missing = parameterCount - arguments.size(); missing > 0; --missing)
    {
        // Defaults belong to the last parameters, and those before them get null. With 3
        // parameters, 1 argument and 1 default, `missing` is first 2, which adds null, then 1,
        // which adds defaults[0].
        padded.push_back(missing <= defaults.size() ? defaults[defaults.size() - missing] : Value());
    }
    return thunk(*this, self, padded, results);
}

Value Member::Get(Object* self) const
{
    if (constant)
    {
        return *constant;
    }
    ScratchValues scratch;
    std::vector<Value>& results = scratch.values;
    if (!getter.TryCall(self, {}, results))
    {
        throw ScriptError(Format("{0}.{1} cannot be read here", owner->Name(), name));
    }
    return results.empty() ? Value() : std::move(results.front());
}

void Member::Set(Object* self, const Value& value) const
{
    // Checked apart, because TryCall also gives false without a thunk, and the message would then
    // blame the value.
    if (!setter.thunk)
    {
        throw ScriptError(Format("{0}.{1} cannot be set", owner->Name(), name));
    }
    std::vector<Value> results;
    if (!setter.TryCall(self, {&value, 1}, results))
    {
        throw ScriptError(Format("{0}.{1} cannot be set to {2}", owner->Name(), name, value.Quoted()));
    }
    // A script or a template may set a field of something drawn, which has no setter of its own to mark that.
    ScreenChanges::Mark();
}

std::vector<Value> Member::Call(Object* self, std::span<const Value> arguments) const
{
    std::vector<Value> results;
    CallInto(*this, self, arguments, results);
    return results;
}

void CallInto(const Member& method, Object* self, std::span<const Value> arguments, std::vector<Value>& results)
{
    if (TryOverloads(method, self, arguments, results))
    {
        return;
    }

    std::vector<std::string> given;
    for (const Value& argument : arguments)
    {
        given.push_back(argument.Quoted());
    }
    throw ScriptError(
        Format("{0}.{1} cannot be called with ({2})", method.owner->Name(), method.name, FormatJoined(given, ", ")));
}

bool Member::IsStatic() const
{
    // The first overload answers for the whole method, so a method must have at least one by now.
    return constant || (kind == Kind::Method ? overloads.front().isStatic : getter.isStatic);
}

} // namespace Platform
