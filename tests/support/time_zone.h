#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Testing
{

/// Puts the process in a time zone (a POSIX TZ rule such as "CET-1CEST,M3.5.0,M10.5.0/3") for as long as it lives,
/// and the zone it was in back when it goes, also when a test stops early.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* before = std::getenv("TZ"))
        {
            zoneBefore = before;
        }
        Set(zone);
    }

    ~ScopedTimeZone()
    {
        zoneBefore ? setenv("TZ", zoneBefore->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    /// Moves to another zone, as a device carried across one does.
    static void Set(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> zoneBefore;
};

} // namespace Testing
