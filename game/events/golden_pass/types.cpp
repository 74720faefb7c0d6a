#include "game/events/golden_pass/types.h"

#include "game/events/golden_pass/golden_pass_info.h"
#include "game/events/golden_pass/golden_pass_widgets.h"
#include "platform/types/type.h"

namespace Game::GameEvents
{

void RegisterGoldenPassTypes()
{
    // The registry outlives soft restarts and test fixtures, so the class enters once per process.
    [[maybe_unused]] static const bool registered = GameEventInfoRegistry::Instance().Register(
        GameEventId::GoldenPass, [] { return std::make_shared<GameEventGoldenPassInfo>(); });
    RegisterType<GameEventGoldenPassInfo>();
    RegisterType<GoldenPassButtonBadge>();
    RegisterType<GoldenPassButton>();
    RegisterType<GoldenPassItem>();
}

} // namespace Game::GameEvents
