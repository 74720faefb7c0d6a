#include "engine/persistence/timers/timers_scheduler_db_access.h"

#include "engine/persistence/data_requester_local.h"

namespace OrvelEngine
{

namespace
{

/// Services are disposed after the database has closed, and may still stop their timers then.
template <class... Arguments>
void Store(std::string_view query, const Arguments&... arguments)
{
    if (DataRequesterLocal* requester = DataRequesterLocal::Instance())
    {
        requester->ExecuteNamed(query, arguments...);
    }
}

} // namespace

Columns<TimersSchedulerDbAccess::TimerEntryData> TimersSchedulerDbAccess::TimerEntryData::ColumnNames()
{
    return {{"name", &TimerEntryData::Name},
            {"seconds", &TimerEntryData::Seconds},
            {"time_long", &TimerEntryData::FinishTime},
            {"repeat", &TimerEntryData::Repeat},
            {"active", &TimerEntryData::Active}};
}

Columns<TimersSchedulerDbAccess::HandlerEntryData> TimersSchedulerDbAccess::HandlerEntryData::ColumnNames()
{
    return {{"name", &HandlerEntryData::Name}, {"calls", &HandlerEntryData::Calls}};
}

std::vector<TimersSchedulerDbAccess::TimerEntryData> TimersSchedulerDbAccess::GetTimers()
{
    return DataRequesterLocal::Instance()->ReadRows<TimerEntryData>(QueriesHolder::GetQuery("TSGetTimers"));
}

std::vector<TimersSchedulerDbAccess::HandlerEntryData> TimersSchedulerDbAccess::GetHandlers(std::string_view timer)
{
    return DataRequesterLocal::Instance()->ReadRows<HandlerEntryData>(QueriesHolder::GetQuery("TSGetHandlers", timer));
}

void TimersSchedulerDbAccess::AddTimer(std::string_view timer, int seconds, bool repeat, bool active)
{
    Store("TSAddTimer", timer, seconds, repeat, active);
}

void TimersSchedulerDbAccess::DeleteTimer(std::string_view timer)
{
    Store("TSDeleteTimer", timer);
}

void TimersSchedulerDbAccess::StartTimer(std::string_view timer, DateTime finishTime, int seconds)
{
    Store("TSStartTimer", timer, finishTime.Ticks(), seconds);
}

void TimersSchedulerDbAccess::ChangeTime(std::string_view timer, DateTime finishTime, int seconds)
{
    Store("TSChangeTime", timer, finishTime.Ticks(), seconds);
}

void TimersSchedulerDbAccess::DeactivateTimer(std::string_view timer)
{
    Store("TSDeactivateTimer", timer);
}

void TimersSchedulerDbAccess::AddHandler(std::string_view timer, std::string_view handler)
{
    Store("TSAddHandler", timer, handler);
}

void TimersSchedulerDbAccess::UpdateHandler(std::string_view timer, std::string_view handler, int calls)
{
    Store("TSUpdateHandler", timer, handler, calls);
}

void TimersSchedulerDbAccess::RemoveHandler(std::string_view timer, std::string_view handler)
{
    Store("TSRemoveHandler", timer, handler);
}

} // namespace OrvelEngine
