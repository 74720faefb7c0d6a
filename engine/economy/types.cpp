/*
 * Registers the economy's types with the type system in a single call. The headers included here
 * supply the full definition of each type that RegisterType is instantiated with.
 */
#include "engine/economy/types.h"

#include "engine/economy/energy_handler.h"
#include "engine/economy/loot_box.h"
#include "engine/economy/player.h"
#include "engine/economy/reward.h"
#include "engine/economy/score_normalizer.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

void RegisterEconomyTypes()
{
    RegisterType<IPlayer>();
    RegisterType<Currencies::IEnergyHandler>();
    RegisterType<Tools::ScoreNormalizer>();
    RegisterType<Types::ContentItem>();
    RegisterType<Types::RewardAbstract>();
    RegisterType<Types::LootBox::LootBoxAbstract>();
}

} // namespace OrvelEngine
