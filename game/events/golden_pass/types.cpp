/*
 * Makes the golden pass known to the program: one function registers a factory for its info, the
 * other registers its types.
 */
#include "game/events/golden_pass/types.h"

#include "game/events/golden_pass/golden_pass_info.h"
#include "game/events/golden_pass/golden_pass_widgets.h"
#include "platform/types/type.h"

namespace Game::GameEvents
{

void RegisterGoldenPassInfo(GameEventInfoRegistry& registry)
{
    // Each call of the factory makes a new, shared info.
    registry.Register(GameEventId::GoldenPass, [] { return std::make_shared<GameEventGoldenPassInfo>(); });
}

void RegisterGoldenPassTypes()
{
    RegisterType<GameEventGoldenPassInfo>();
    RegisterType<GoldenPassButtonBadge>();
    RegisterType<GoldenPassButton>();
    RegisterType<GoldenPassItem>();
}

} // namespace Game::GameEvents
