#include "game/bank/types.h"

#include "game/bank/contents.h"
#include "game/bank/merge_game_items_shop.h"
#include "game/bank/product_groups.h"
#include "game/economy/bank_manager.h"
#include "platform/types/type.h"

namespace Game::Bank
{

void RegisterBankTypes()
{
    using namespace ProductGroups;
    RegisterType<ProductGroupType>();
    RegisterType<IBankManager>();
    RegisterType<StoreContent>();
    RegisterType<BestDealStoreContent>();
    RegisterType<RewardContent>();
    RegisterType<GoldPassContent>();
    RegisterType<StoreProductGroup>();
    RegisterType<BestDealsStoreGroup>();
    RegisterType<EnergyGroup>();
    RegisterType<DailyDealsGroup>();
    RegisterType<LootboxesGroup>();
    RegisterType<EventEnergyGroup>();
    RegisterType<GoldenPassGroup>();
    RegisterType<MergeGameContent>();
    RegisterType<MergeGameContentList>();
    RegisterType<MergeGameItemsShopGroup>();
}

} // namespace Game::Bank
