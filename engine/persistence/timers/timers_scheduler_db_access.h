#pragma once

#include "engine/persistence/sqlite/column_name.h"
#include "platform/time/date_time.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine
{

/// The stored timers: one operation for each of their named queries.
class TimersSchedulerDbAccess
{
public:
    struct TimerEntryData
    {
        std::string Name;
        int Seconds = 0;
        std::int64_t FinishTime = 0;
        bool Repeat = false;
        bool Active = false;

        static Columns<TimerEntryData> ColumnNames();
    };

    struct HandlerEntryData
    {
        std::string Name;
        int Calls = 0;

        static Columns<HandlerEntryData> ColumnNames();
    };

    static std::vector<TimerEntryData> GetTimers();
    static std::vector<HandlerEntryData> GetHandlers(std::string_view timer);

    static void AddTimer(std::string_view timer, int seconds, bool repeat, bool active);
    static void DeleteTimer(std::string_view timer);
    static void StartTimer(std::string_view timer, DateTime finishTime, int seconds);
    static void ChangeTime(std::string_view timer, DateTime finishTime, int seconds);
    static void DeactivateTimer(std::string_view timer);

    static void AddHandler(std::string_view timer, std::string_view handler);
    static void UpdateHandler(std::string_view timer, std::string_view handler, int calls);
    static void RemoveHandler(std::string_view timer, std::string_view handler);
};

} // namespace OrvelEngine
