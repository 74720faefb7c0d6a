#include "engine/events/game_event_db_access.h"

#include "engine/core/logger.h"
#include "engine/events/game_event_interfaces.h"
#include "engine/persistence/data_requester_local.h"
#include "platform/text/format.h"
#include "platform/types/type.h"

namespace OrvelEngine::GameEvents
{

namespace
{

/// The database, or null with an error line: a handler that runs as the game shuts down, after the save has closed,
/// must find its event's state unwritten rather than write through a requester that is gone.
DataRequesterLocal* Database(const std::string& eventName)
{
    DataRequesterLocal* const database = DataRequesterLocal::Instance();
    if (!database)
    {
        EngineLog.Error(Format("{0}: No database for the event '{1}'.", "GameEventDbAccess", eventName));
    }
    return database;
}

} // namespace

std::optional<std::string> GameEventDbAccess::GetData(const std::string& eventName)
{
    DataRequesterLocal* const database = Database(eventName);
    if (!database)
    {
        return std::nullopt;
    }
    const ColumnTable table = database->GetNamedData("GameEventGetData", eventName);
    const auto column = table.find("value");
    if (column == table.end())
    {
        // Rows that lack the column are a broken schema, not an unsaved event.
        if (!table.empty())
        {
            throw std::runtime_error("GameEventGetData gave no column 'value'");
        }
        return std::nullopt;
    }
    if (column->second.empty() || column->second.front().IsNull())
    {
        return std::nullopt;
    }
    return column->second.front().As<std::string>();
}

std::vector<GameEventDbAccess::EventData> GameEventDbAccess::GetAllFromGroup()
{
    DataRequesterLocal* const database = Database("*");
    if (!database)
    {
        return {};
    }
    const ColumnTable table = database->GetNamedData("GameEventsGetAll");
    const std::vector<DbValue>& names = ColumnOf(table, "Name");
    const std::vector<DbValue>& data = ColumnOf(table, "Data");
    std::vector<EventData> rows;
    rows.reserve(names.size());
    for (std::size_t i = 0; i < names.size() && i < data.size(); ++i)
    {
        rows.push_back({names[i].As<std::string>().value_or(""), data[i].As<std::string>().value_or("")});
    }
    return rows;
}

bool GameEventDbAccess::AddEvent(const IGameEventInfoBase& info, const std::string& json)
{
    DataRequesterLocal* const database = Database(info.Name());
    return database && database->ExecuteNamed("GameEventAdd", info.Name(), json);
}

bool GameEventDbAccess::SetData(const IGameEventInfoBase& info, const std::string& json)
{
    DataRequesterLocal* const data = Database(info.Name());
    if (!data || !data->ExecuteNamed("GameEventSetData", info.Name(), json))
    {
        return false;
    }
    // The row that the first save added is gone when that save's commit was undone, as with the rest of an action
    // that failed, and an update then changes nothing: the info's row is added again, or every later save of the run
    // would be lost.
    if (data->Connection().ChangedRows() > 0)
    {
        return true;
    }
    return data->ExecuteNamed("GameEventAdd", info.Name(), json);
}

void GameEventDbAccess::EventData::Describe(Type<EventData>& type)
{
    type.Field("Name", &EventData::Name).Field("Data", &EventData::Data);
}

void GameEventDbAccess::Describe(Type<GameEventDbAccess>& type)
{
    type.StaticMethod("GetData", &GameEventDbAccess::GetData)
        .StaticMethod("GetAllFromGroup", &GameEventDbAccess::GetAllFromGroup);
}

} // namespace OrvelEngine::GameEvents
