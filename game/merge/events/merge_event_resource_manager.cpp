/*
 * Names the sprites of one merge event's board. The constructor gives the base the board storage
 * and its list of strings, then loads the resource script from the event's folder; the two
 * overrides format the blocker keys.
 */
#include "game/merge/events/merge_event_resource_manager.h"

#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "game/merge/common/storage/event_db_access.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeEvent1
{

void IMergeEventResourceManager::Describe(Type<IMergeEventResourceManager>& type)
{
    type.Base<Common::IMergeGameBaseResourceManager>();
}

void MergeEventResourceManager::Describe(Type<MergeEventResourceManager>& type)
{
    type.Base<IMergeEventResourceManager>().Constructor<std::string>();
}

MergeEventResourceManager::MergeEventResourceManager(const std::string& scriptsFolder)
    : MergeGameBaseResourceManager(Container::Get<IDbAccess>(), {"1", "2", "3", "4", "5", "6", "7"})
{
    LoadScript(Utils::PathCombine(scriptsFolder, ResourcesScript));
}

std::string MergeEventResourceManager::CreateBlockerResKey(int boxNumber) const
{
    return Format("blocker2_icons:blocker2_{0}", boxNumber);
}

// The style follows the number directly: level 3 with style "_a" gives
// "blocker2_icons:blocker2_level3_a", and an empty style ends the key at the 3.
std::string MergeEventResourceManager::CreateBlockerLevelResKey(int level, std::string_view numberStyle) const
{
    return Format("blocker2_icons:blocker2_level{0}{1}", level, numberStyle);
}

} // namespace Game::MergeGames::MergeEvent1
