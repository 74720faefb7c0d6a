#pragma once

#include "game/merge/common/storage/base_db_access.h"

namespace Game::MergeGames::MergeEvent1
{

/// The stored board of the running merge event, its completed tasks and how often its emitters have dropped. All
/// merge events share these rows.
class IDbAccess : public virtual Common::IBaseDbAccess
{
public:
    static void Describe(Type<IDbAccess>& type);

    virtual void CleanupCompletedTasks() = 0;
    virtual void CompleteTask(int taskIndex) = 0;
    virtual std::set<int> GetCompletedTasksIndexes() const = 0;

    /// 0 for an emitter that was never stored.
    virtual int GetEmmitterDropCount(const std::string& itemKey) const = 0;
    virtual void SetEmmitterDropCount(const std::string& itemKey, int dropCount) = 0;
};

class DbAccess final : public Common::BaseDbAccessAbstract, public IDbAccess
{
public:
    static void Describe(Type<DbAccess>& type);

    /// On the game's database as it is open now.
    DbAccess();
    explicit DbAccess(DataRequesterLocal& database);

    void CleanupCompletedTasks() override;
    void CompleteTask(int taskIndex) override;
    std::set<int> GetCompletedTasksIndexes() const override;

    int GetEmmitterDropCount(const std::string& itemKey) const override;
    void SetEmmitterDropCount(const std::string& itemKey, int dropCount) override;

    std::set<std::string> ReadUsedItemsKeys() const override;
};

} // namespace Game::MergeGames::MergeEvent1
