/*
 * Registers the HUD types in one call and describes the popup rewards handler interface by name,
 * with its two read-write properties and its save and restore methods.
 */
#include "engine/ui/hud/types.h"

#include "engine/economy/popup_rewards_handler.h"
#include "engine/ui/badges/badge.h"
#include "engine/ui/hud/multiple_objects_progress.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{

// The names are plain strings, so renaming a C++ member doesn't change the name it is described
// under.
void IPopupRewardsHandler::Describe(Type<IPopupRewardsHandler>& type)
{
    type.Property("Disabled", &IPopupRewardsHandler::Disabled, &IPopupRewardsHandler::SetDisabled)
        .Property("Wait", &IPopupRewardsHandler::Wait, &IPopupRewardsHandler::SetWait)
        .Method("SaveState", &IPopupRewardsHandler::SaveState)
        .Method("RestoreState", &IPopupRewardsHandler::RestoreState);
}

void RegisterHudTypes()
{
    RegisterType<IPopupRewardsHandler>();
    RegisterType<MultipleLayoutsProgressAbstract>();
    RegisterType<Badges::IBadgeHandler>();
    RegisterType<Badges::BadgeHandler>();
    RegisterType<Badges::Badge>();
    RegisterType<Badges::BadgeMultiple>();
}

} // namespace OrvelEngine::UI
