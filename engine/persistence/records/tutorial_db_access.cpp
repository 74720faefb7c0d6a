/*
 * Adds completed tutorial names to one table and reads them back, with both calls also exposed to
 * the type system.
 */
#include "engine/persistence/records/tutorial_db_access.h"

#include "engine/persistence/builders/data_writer.h"
#include "engine/persistence/data_requester_local.h"
#include "platform/types/type.h"

#include <fmt/format.h>

namespace OrvelEngine::DataAccessLayer
{

void TutorialDbAccess::Describe(Type<TutorialDbAccess>& type)
{
    type.StaticMethod("SetCompleted", &SetCompleted)
        .StaticMethod("GetCompletedTutorialsList", &GetCompletedTutorialsList);
}

void TutorialDbAccess::SetCompleted(std::string_view name)
{
    // The table name is a constant and goes in as it is, while the caller's name must pass through
    // Literal.
    DataRequesterLocal::Instance()->ExecuteQuery(
        fmt::format("INSERT INTO {} (name) VALUES ({})", TutorialTable, DataWriter::Literal(name)));
}

std::vector<std::string> TutorialDbAccess::GetCompletedTutorialsList()
{
    // No order is asked for, so callers cannot rely on one.
    const std::string query = fmt::format("SELECT name FROM {}", TutorialTable);
    return TextsOf(DataRequesterLocal::Instance()->GetDataByQuery(query), "name");
}

} // namespace OrvelEngine::DataAccessLayer
