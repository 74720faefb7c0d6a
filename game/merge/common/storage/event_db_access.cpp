/*
 * Keeps the merge event's progress in rows told apart by entity type, and leaves the board and the
 * item visibility to the base class. A completed task is a row whose tag is the task's index,
 * while for an emitter the tag is the drop count itself. That difference decides which fields
 * ReplaceRows matches on.
 */
#include "game/merge/common/storage/event_db_access.h"

#include "engine/persistence/data_requester_local.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeEvent1
{

using enum Common::MergeEntityType;

void IDbAccess::Describe(Type<IDbAccess>& type)
{
    using Self = IDbAccess;
    type.Base<Common::IBaseDbAccess>()
        .Method("CleanupCompletedTasks", &Self::CleanupCompletedTasks)
        .Method("CompleteTask", &Self::CompleteTask)
        .Method("GetCompletedTasksIndexes", &Self::GetCompletedTasksIndexes)
        .Method("GetEmmitterDropCount", &Self::GetEmmitterDropCount)
        .Method("SetEmmitterDropCount", &Self::SetEmmitterDropCount);
}

void DbAccess::Describe(Type<DbAccess>& type)
{
    type.Base<IDbAccess>().Constructor<>();
}

DbAccess::DbAccess() : BaseDbAccessAbstract(MergeEvent1Board, MergeEvent1ItemVisibility, DataRequesterLocal::Instance())
{
}

DbAccess::DbAccess(DataRequesterLocal& database)
    : BaseDbAccessAbstract(MergeEvent1Board, MergeEvent1ItemVisibility, &database)
{
}

void DbAccess::CleanupCompletedTasks()
{
    ExecuteNamed("MergeClearData", MergeEvent1TaskBoard);
}

void DbAccess::CompleteTask(int taskIndex)
{
    // Type and tag identify the row, so completing task 3 twice still leaves one row for it.
    ReplaceRows({"type", "tag", "data"}, {0, 1}, {{MergeEvent1TaskBoard, taskIndex, 1}});
}

std::set<int> DbAccess::GetCompletedTasksIndexes() const
{
    constexpr std::string_view Caller = "GetCompletedTasksIndexes";
    std::set<int> indexes;
    for (const int index : ReadTags(GetNamedData("MergeCompletedTasks", MergeEvent1TaskBoard), Caller))
    {
        if (!indexes.insert(index).second)
        {
            Logger().ErrorFormat("{0}. Index {1} duplicate", Caller, index);
        }
    }
    return indexes;
}

int DbAccess::GetEmmitterDropCount(const std::string& itemKey) const
{
    // The 0 also stands in when the query gives several rows or a tag of another type.
    return GetSingleResult(GetNamedData("MergeTagsOfKey", MergeEvent1EmitterDrops, itemKey), "tag", 0);
}

void DbAccess::SetEmmitterDropCount(const std::string& itemKey, int dropCount)
{
    // Matches on type and key_id, positions 0 and 2, because the tag is the value: storing 3 and
    // then 4 for one key leaves a single row with tag 4.
    ReplaceRows({"type", "tag", "key_id"}, {0, 2}, {{MergeEvent1EmitterDrops, dropCount, itemKey}});
}

std::set<std::string> DbAccess::ReadUsedItemsKeys() const
{
    return ReadKeysOfTypes({MergeEvent1Board, MergeEvent1TaskBoard});
}

} // namespace Game::MergeGames::MergeEvent1
