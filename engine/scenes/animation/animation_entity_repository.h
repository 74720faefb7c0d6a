#pragma once

#include "engine/scenes/animation/animation_handler.h"
#include "platform/core/block_pool.h"

#include <map>
#include <memory>
#include <vector>

namespace OrvelEngine::AnimationHandlerInternal
{
/// One registered animation, whatever plays it.
struct AnimationData : IAnimationEntity
{
    int id = -1;
    bool unregisterOnComplete = true;
    /// Only an ungrouped animation reports by itself.
    AnimationGroupCallback animDelegate;
    std::shared_ptr<AnimationGroup> group;
};

/// The count and the callback belong to the group rather than to a member, which may be cancelled before the others.
struct AnimationGroup
{
    Value groupingObject;
    AnimationGroupCallback animDelegate;
    bool unregisterOnComplete = true;
    int pending = 0;
    /// In the order of registration, cancelled members included.
    std::vector<std::weak_ptr<AnimationData>, PoolAllocator<std::weak_ptr<AnimationData>>> members;
};

/// The animations and groups of one registry, oldest first. Lists are copies, so they may be walked while it changes.
/// Animations are registered and finish in every animated frame: entries, groups and lists come from the block pool.
class AnimationEntityRepository
{
public:
    using DataPtr = std::shared_ptr<AnimationData>;
    using GroupPtr = std::shared_ptr<AnimationGroup>;
    using DataList = std::vector<DataPtr, PoolAllocator<DataPtr>>;
    using GroupList = std::vector<GroupPtr, PoolAllocator<GroupPtr>>;

    bool IsEmpty() const { return listAll.empty(); }
    void Add(const DataPtr& data) { listAll.emplace(data->id, data); }
    bool IsExist(int id) const { return listAll.contains(id); }
    /// Ids are used again after Clear, so this compares the entries themselves.
    bool Contains(const DataPtr& data) const;
    /// Null, after an error line, for an unknown id.
    DataPtr Get(int id) const;
    DataList GetAll() const;
    void Remove(const DataPtr& data);

    void AddGroup(const GroupPtr& group) { listGroups.push_back(group); }
    bool Contains(const GroupPtr& group) const;
    GroupPtr TryGetGroup(const Value& key) const;
    /// Null, after an error line, for an unknown key.
    GroupPtr GetGroup(const Value& key) const;
    GroupList GetGroups() const { return listGroups; }
    /// The members that are still registered; none for a null group.
    DataList GetMembers(const GroupPtr& group) const;
    void RemoveGroup(const GroupPtr& group) { std::erase(listGroups, group); }

    void Clear();

private:
    PooledMap<int, DataPtr> listAll;
    GroupList listGroups;
};
} // namespace OrvelEngine::AnimationHandlerInternal
