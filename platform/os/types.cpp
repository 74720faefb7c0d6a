/*
 * Describes the platform's time, settings, console, device, desktop and alert types to the type
 * registry, under the names by which scripts reach them. Each Describe overload fills in the Type
 * it is given through one chain of calls, and none of them registers anything. RegisterOsTypes is
 * the entry point that names the types to register, so a new type needs its line there as well as
 * its description. Names such as `__add` and `__lt` are Lua's operator metamethods.
 */
#include "platform/os/types.h"

#include "platform/core/console.h"
#include "platform/os/alerts.h"
#include "platform/os/desktop.h"
#include "platform/os/device.h"
#include "platform/os/random.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

namespace Platform
{

void Describe(Type<TimeSpan>& type)
{
    // The constructors take one, three or four numbers, so the count of arguments tells them
    // apart. Zero() is called here and its result handed over, while the methods and properties
    // are given as addresses, to be called later. The operators are wrapped in lambdas, which give
    // each a plain signature with the left operand first. Lua evaluates a > b as b < a, and a >= b
    // as b <= a, so `__lt` and `__le` serve all four comparisons.
    type.Constructor<int64_t>()
        .Constructor<int, int, int>()
        .Constructor<int, int, int, int>()
        .Constant("Zero", TimeSpan::Zero())
        .StaticMethod("FromMilliseconds", &TimeSpan::FromMilliseconds)
        .StaticMethod("FromSeconds", &TimeSpan::FromSeconds)
        .StaticMethod("FromMinutes", &TimeSpan::FromMinutes)
        .StaticMethod("FromHours", &TimeSpan::FromHours)
        .StaticMethod("FromDays", &TimeSpan::FromDays)
        .StaticMethod("Parse", &TimeSpan::Parse)
        .Property("Ticks", &TimeSpan::Ticks)
        .Property("Days", &TimeSpan::Days)
        .Property("Hours", &TimeSpan::Hours)
        .Property("Minutes", &TimeSpan::Minutes)
        .Property("Seconds", &TimeSpan::Seconds)
        .Property("Milliseconds", &TimeSpan::Milliseconds)
        .Property("TotalDays", &TimeSpan::TotalDays)
        .Property("TotalHours", &TimeSpan::TotalHours)
        .Property("TotalMinutes", &TimeSpan::TotalMinutes)
        .Property("TotalSeconds", &TimeSpan::TotalSeconds)
        .Property("TotalMilliseconds", &TimeSpan::TotalMilliseconds)
        .Method("ToString", &TimeSpan::ToString, {""})
        .Method("__add", [](TimeSpan& left, TimeSpan right) { return left + right; })
        .Method("__sub", [](TimeSpan& left, TimeSpan right) { return left - right; })
        .Method("__unm", [](TimeSpan& span) { return -span; })
        .Method("__lt", [](TimeSpan& left, TimeSpan right) { return left < right; })
        .Method("__le", [](TimeSpan& left, TimeSpan right) { return left <= right; });
}

void Describe(Type<DateTime>& type)
{
    // The braces hold defaults for the last arguments: of the six numbers the final three may be
    // left out and are then 0. `__sub` is given twice and differs by its right operand, a DateTime
    // in one and a TimeSpan in the other, so both must stay. `__add` takes the time on the left
    // and the span on the right.
    type.Constructor<int64_t>()
        .Constructor<int, int, int, int, int, int>({0, 0, 0})
        .Constant("MinValue", DateTime::MinValue())
        .Constant("MaxValue", DateTime::MaxValue())
        .StaticMethod("FromUnixSeconds", &DateTime::FromUnixSeconds)
        .StaticMethod("Parse", &DateTime::Parse)
        .Property("Ticks", &DateTime::Ticks)
        .Property("Kind", &DateTime::Kind)
        .Property("Year", &DateTime::Year)
        .Property("Month", &DateTime::Month)
        .Property("Day", &DateTime::Day)
        .Property("Hour", &DateTime::Hour)
        .Property("Minute", &DateTime::Minute)
        .Property("Second", &DateTime::Second)
        .Property("DayOfWeek", &DateTime::DayOfWeek)
        .Property("DayOfYear", &DateTime::DayOfYear)
        .Property("Date", &DateTime::Date)
        .Property("TimeOfDay", &DateTime::TimeOfDay)
        .Method("AddSeconds", &DateTime::AddSeconds)
        .Method("AddMinutes", &DateTime::AddMinutes)
        .Method("AddHours", &DateTime::AddHours)
        .Method("AddDays", &DateTime::AddDays)
        .Method("ToLocalTime", &DateTime::ToLocalTime)
        .Method("ToUniversalTime", &DateTime::ToUniversalTime)
        .Method("ToUnixSeconds", &DateTime::ToUnixSeconds)
        .Method("ToString", &DateTime::ToString, {""})
        .Method("__add", [](DateTime& time, TimeSpan span) { return time + span; })
        .Method("__sub", [](DateTime& left, DateTime right) { return left - right; })
        .Method("__sub", [](DateTime& time, TimeSpan span) { return time - span; })
        .Method("__lt", [](DateTime& left, DateTime right) { return left < right; })
        .Method("__le", [](DateTime& left, DateTime right) { return left <= right; });
}

void Describe(Type<Clock>& type)
{
    // Properties over functions, not constants: a constant would freeze the time at which the type
    // was described.
    type.StaticProperty("UtcNow", &Clock::UtcNow)
        .StaticProperty("Now", &Clock::Now)
        .StaticProperty("RealSeconds", &Clock::RealSeconds);
}

// The lambdas settle the argument types before Random::Range is called, int under one name and
// float under the other, so a script picks the kind of number by the name it calls.
void Describe(Type<Random>& type)
{
    // Whole floats convert to integers, so overloading Range would make Range(0.0, 1.0) always 0.
    type.StaticMethod("Range", [](int min, int max) { return Random::Range(min, max); })
        .StaticMethod("RangeFloat", [](float min, float max) { return Random::Range(min, max); })
        .StaticProperty("Value", &Random::Value);
}

void Describe(Type<Settings>& type)
{
    // Each getter has a default for its last argument, of the type it returns, so a script may
    // leave that argument out. The setters have none and need every argument.
    type.StaticMethod("HasKey", &Settings::HasKey)
        .StaticMethod("GetInt", &Settings::GetInt, {0})
        .StaticMethod("GetFloat", &Settings::GetFloat, {0.0})
        .StaticMethod("GetString", &Settings::GetString, {""})
        .StaticMethod("SetInt", &Settings::SetInt)
        .StaticMethod("SetFloat", &Settings::SetFloat)
        .StaticMethod("SetString", &Settings::SetString)
        .StaticMethod("DeleteKey", &Settings::DeleteKey)
        .StaticMethod("Flush", &Settings::Flush);
}

void Describe(Type<Console>& type)
{
    type.StaticMethod("Log", &Console::Log)
        .StaticMethod("Warning", &Console::Warning)
        .StaticMethod("Error", &Console::Error);
}

void Describe(Type<Device>& type)
{
    // Given a getter and no setter, these can be read but not assigned.
    type.StaticProperty("Locale", &Device::Locale)
        .StaticProperty("UsedMemoryBytes", &Device::UsedMemoryBytes)
        .StaticProperty("Reachability", &Device::Reachability);
}

void Describe(Type<Desktop>& type)
{
    // Clipboard is the one property here with a setter, so assigning to it calls SetClipboard.
    // LastOpenedUrl has only its getter.
    type.StaticProperty("Clipboard", &Desktop::Clipboard, &Desktop::SetClipboard)
        .StaticProperty("LastOpenedUrl", &Desktop::LastOpenedUrl)
        .StaticMethod("OpenUrl", &Desktop::OpenUrl);
}

void Describe(Type<Alert>& type)
{
    // These are bound as data members, with no getter between, so renaming or retyping a member of
    // Alert changes this list too.
    type.Field("Title", &Alert::title)
        .Field("Message", &Alert::message)
        .Field("PositiveButton", &Alert::positiveButton)
        .Field("NegativeButton", &Alert::negativeButton);
}

void Describe(Type<Alerts>& type)
{
    type.StaticProperty("Pending", &Alerts::Pending).StaticMethod("Answer", &Alerts::Answer);
}

void RegisterOsTypes()
{
    // The list is alphabetical and not in order of dependence: DateTime comes before TimeSpan,
    // which its operators take.
    RegisterType<Alert>();
    RegisterType<AlertAnswer>();
    RegisterType<Alerts>();
    RegisterType<Clock>();
    RegisterType<Console>();
    RegisterType<DateTime>();
    RegisterType<DateTimeKind>();
    RegisterType<DayOfWeek>();
    RegisterType<Desktop>();
    RegisterType<Device>();
    RegisterType<NetworkReachability>();
    RegisterType<Random>();
    RegisterType<Settings>();
    RegisterType<TimeSpan>();
}

} // namespace Platform
