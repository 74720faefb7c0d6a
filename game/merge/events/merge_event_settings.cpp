/*
 * Gathers what is declared for a merge event's board, such as emitters, starting items and tasks,
 * and judges whether it is complete. The Add methods come first and Validate after them. Validate
 * also rebuilds the set of emitter types, so that set is current only after a Validate that
 * follows the last AddEmitter.
 */
#include "game/merge/events/merge_event_settings.h"

#include "engine/core/logger.h"
#include "game/merge/common/storage/event_db_access.h"
#include "game/merge/events/emitter.h"
#include "game/merge/events/merge_event_resource_manager.h"
#include "platform/types/type.h"

#include <stdexcept>

namespace Game::MergeGames::MergeEvent1
{

void MergeEventSettings::Describe(Type<MergeEventSettings>& type)
{
    using Self = MergeEventSettings;
    type.Base<MergeGameSettingsAbstract>()
        .Property("DbAccess", &Self::dbAccess)
        .Property("Resm", &Self::resm)
        .Property("Map", &Self::Map)
        .Property("Tasks", &Self::Tasks)
        .Property("TasksPoints", &Self::TasksPoints)
        .Property("TasksViewPorts", &Self::TasksViewPorts)
        .Property("EmitterTypes", &Self::EmitterTypes)
        .Method("AddMapItem", &Self::AddMapItem)
        .Method("AddItemAtStart", &Self::AddItemAtStart)
        .Method("AddTaskItem", &Self::AddTaskItem)
        .Method("AddTaskViewport", &Self::AddTaskViewport)
        .Method("AddTaskPoints", &Self::AddTaskPoints)
        .Method("AddEmitter", &Self::AddEmitter)
        .Method("FindEmitter", &Self::FindEmitter);
}

// Both are kept as plain pointers and not owned, so they must outlive the settings. resm may be
// null here; Validate then answers false.
MergeEventSettings::MergeEventSettings(IDbAccess& dbAccess, IMergeEventResourceManager* resm)
    : dbAccess(&dbAccess), resm(resm)
{
}

// Null for an unknown key. The config stays owned by the settings.
const EmitterConfig* MergeEventSettings::FindEmitter(std::string_view itemKey) const
{
    const auto found = emitters.find(itemKey);
    return found == emitters.end() ? nullptr : found->second.get();
}

// A key that yields no item is skipped without an error. The same key given twice puts two items
// in the list.
void MergeEventSettings::AddItemAtStart(const std::string& itemKey)
{
    if (auto item = MergeGame::BoardItem::TryCreate(itemKey, chainsInfo))
    {
        itemsAtStart.push_back(std::move(*item));
    }
}

// Null is tested before the insertion, so the map never holds an empty config and Validate can
// dereference each one. For a repeated key the first config stays and the call throws.
void MergeEventSettings::AddEmitter(const std::string& itemKey, std::shared_ptr<EmitterConfig> config)
{
    if (!config || !emitters.emplace(itemKey, std::move(config)).second)
    {
        throw std::invalid_argument("AddEmitter. The emitter \"" + itemKey + "\" is missing or given twice");
    }
}

// Call it only when resm is set, as Validate requires.
Common::IMergeGameBaseResourceManager& MergeEventSettings::BaseResm() const
{
    return *resm;
}

// A bad emitter does not end the loop, so one run logs all of them.
bool MergeEventSettings::Validate() const
{
    emitterTypes.clear();
    bool emittersValid = !emitters.empty();
    for (const auto& [key, config] : emitters)
    {
        // A key that did not parse leaves no item to read, and an empty cycle nothing to drop.
        if (!config->EmitterItem || config->Items.empty())
        {
            ConsoleLogger(typeid(*this)).ErrorFormat("Validate. Emitter \"{0}\" has no item or nothing to drop", key);
            emittersValid = false;
            continue;
        }
        emitterTypes.insert(config->EmitterItem->Type());
    }
    if (!resm || chainsInfo.Count() == 0 || map.empty())
    {
        return false;
    }
    // Points are matched to tasks by position, so the counts must agree: three tasks with two
    // point entries fail.
    return emittersValid && !tasks.empty() && tasks.size() == tasksPoints.size() && !tasksViewPorts.empty();
}

} // namespace Game::MergeGames::MergeEvent1
