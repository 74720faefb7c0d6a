#pragma once

#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/main/level/board_item.h"
#include "platform/core/callback.h"

#include <map>
#include <memory>
#include <set>

namespace Game::MergeGames::MergeEvent1
{

class EmitterConfig;
class IDbAccess;
class IMergeEventResourceManager;
class UiBoardItem;

/// The balance of one run of a merge event, as the event's board script fills it in: the map, the start items, the
/// ordered tasks with their points and view ports, and the emitters.
class MergeEventSettings final : public Common::MergeGameSettingsAbstract
{
public:
    using EmitterUnlockedAction = Callback<void(UiBoardItem&)>;

    static void Describe(Type<MergeEventSettings>& type);

    /// `resm` is that of the current merge event; without one the board cannot be built.
    MergeEventSettings(IDbAccess& dbAccess, IMergeEventResourceManager* resm);

    IDbAccess& DbAccess() const { return *dbAccess; }
    IMergeEventResourceManager* Resm() const { return resm.Get(); }
    /// One entry for each cell, as the board's map takes them.
    const std::vector<std::string>& Map() const { return map; }
    const MergeGame::BoardItems& ItemsAtStart() const { return itemsAtStart; }
    /// The whole list, in the order in which the tasks are offered.
    const std::vector<std::string>& Tasks() const { return tasks; }
    const std::vector<int>& TasksPoints() const { return tasksPoints; }
    /// How many tasks show at once, by the number already completed.
    const std::vector<int>& TasksViewPorts() const { return tasksViewPorts; }
    const std::map<std::string, std::shared_ptr<EmitterConfig>, std::less<>>& Emitters() const { return emitters; }
    /// Null for a key that is no emitter.
    const EmitterConfig* FindEmitter(std::string_view itemKey) const;
    /// The chains that have an emitter at some level. Built by Validate.
    const std::set<std::string>& EmitterTypes() const { return emitterTypes; }

    /// Called by an emitter that has recharged enough to unlock.
    const EmitterUnlockedAction& EmitterUnlocked() const { return emitterUnlocked; }
    void SetEmitterUnlocked(EmitterUnlockedAction action) { emitterUnlocked = std::move(action); }

    // What the script calls while it fills the settings in.
    void AddMapItem(const std::string& entry) { map.push_back(entry); }
    /// A key that does not parse is dropped.
    void AddItemAtStart(const std::string& itemKey);
    void AddTaskItem(const std::string& itemKey) { tasks.push_back(itemKey); }
    void AddTaskViewport(int count) { tasksViewPorts.push_back(count); }
    void AddTaskPoints(int points) { tasksPoints.push_back(points); }
    /// A key given twice is refused with an error.
    void AddEmitter(const std::string& itemKey, std::shared_ptr<EmitterConfig> config);

    Common::IMergeGameBaseResourceManager& BaseResm() const override;
    /// Also rebuilds EmitterTypes, whatever the answer. Every emitter must have an item of its own and something to
    /// drop.
    bool Validate() const override;

private:
    Ref<IDbAccess> dbAccess;
    Ref<IMergeEventResourceManager> resm;
    std::vector<std::string> map;
    MergeGame::BoardItems itemsAtStart;
    std::vector<std::string> tasks;
    std::vector<int> tasksPoints;
    std::vector<int> tasksViewPorts;
    std::map<std::string, std::shared_ptr<EmitterConfig>, std::less<>> emitters;
    EmitterUnlockedAction emitterUnlocked;
    mutable std::set<std::string> emitterTypes;
};

} // namespace Game::MergeGames::MergeEvent1
