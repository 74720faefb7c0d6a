/*
 * Keeps the registered animations in a map ordered by id and their groups in a list. An animation
 * holds its group strongly while the group refers to its members weakly, so the two do not keep
 * each other alive. Lookups by handle compare pointers, which tells a current entry from one left
 * over from before Clear.
 */
#include "engine/scenes/animation/animation_entity_repository.h"

#include "engine/core/logger.h"

#include <algorithm>

namespace OrvelEngine::AnimationHandlerInternal
{
namespace
{
const ConsoleLogger Logger("AnimationEntityRepository");
}

bool AnimationEntityRepository::Contains(const DataPtr& data) const
{
    // Null data takes the same path as an unknown id.
    const auto found = data ? listAll.find(data->id) : listAll.end();
    return found != listAll.end() && found->second == data;
}

AnimationEntityRepository::DataPtr AnimationEntityRepository::Get(int id) const
{
    const auto found = listAll.find(id);
    if (found == listAll.end())
    {
        Logger.ErrorFormat("object with id '{0}' isn't registered!", id);
        return nullptr;
    }
    return found->second;
}

AnimationEntityRepository::DataList AnimationEntityRepository::GetAll() const
{
    DataList all;
    for (const auto& [id, data] : listAll)
    {
        all.push_back(data);
    }
    return all;
}

void AnimationEntityRepository::Remove(const DataPtr& data)
{
    // A stale handle whose id has been given out again must not erase the newer entry. The group's
    // weak reference stays behind, and GetMembers filters it out.
    if (Contains(data))
    {
        listAll.erase(data->id);
    }
}

bool AnimationEntityRepository::Contains(const GroupPtr& group) const
{
    // Compares group pointers, not keys: another group with an equal key does not match.
    return std::ranges::find(listGroups, group) != listGroups.end();
}

AnimationEntityRepository::GroupPtr AnimationEntityRepository::TryGetGroup(const Value& key) const
{
    const auto found =
        std::ranges::find_if(listGroups, [&](const auto& group) { return group->groupingObject == key; });
    // The earliest added group wins if several share the key.
    return found == listGroups.end() ? nullptr : *found;
}

AnimationEntityRepository::GroupPtr AnimationEntityRepository::GetGroup(const Value& key) const
{
    GroupPtr group = TryGetGroup(key);
    if (!group)
    {
        Logger.Error("specified group isn't found!");
    }
    return group;
}

AnimationEntityRepository::DataList AnimationEntityRepository::GetMembers(const GroupPtr& group) const
{
    DataList members;
    if (group)
    {
        for (const auto& member : group->members)
        {
            // An expired member locks to null, which Contains rejects. One that was removed but is
            // still held elsewhere locks successfully and is rejected as unregistered.
            if (DataPtr data = member.lock(); Contains(data))
            {
                members.push_back(std::move(data));
            }
        }
    }
    return members;
}

void AnimationEntityRepository::Clear()
{
    // Entries and groups held elsewhere live on, but Contains no longer finds them.
    listGroups.clear();
    listAll.clear();
}
} // namespace OrvelEngine::AnimationHandlerInternal
