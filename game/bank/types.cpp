/*
 * Registers the bank's types with the type system in one call: the group type enum, the bank's
 * interface and class, the packs, the groups, the purchase activity, the views and the bank
 * window.
 */
#include "game/bank/types.h"

#include "game/bank/bank_manager.h"
#include "game/bank/contents.h"
#include "game/bank/merge_game_items_shop.h"
#include "game/bank/product_groups.h"
#include "game/bank/purchase_activity.h"
#include "game/bank/views.h"
#include "game/bank/win_bank.h"
#include "game/economy/bank_manager.h"
#include "platform/types/type.h"

namespace Game::Bank
{

void RegisterBankTypes()
{
    using namespace ProductGroups;
    // Unqualified names are found in `Game::Bank` or, through the using-directive, in
    // `ProductGroups`.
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
    RegisterType<BankManager>();
    RegisterType<PurchaseActivity>();
    // From here on a view's base is registered before the views that name it in `Describe`, such
    // as `BasePack` before `StoreContentPack` and `RewardContentPack` before
    // `MergeGameContentPack`.
    RegisterType<UI::BaseContentGroup>();
    RegisterType<UI::MergeGameShopGroup>();
    RegisterType<UI::BasePack>();
    RegisterType<UI::StoreContentPack>();
    RegisterType<UI::GoldenPassPack>();
    RegisterType<UI::RewardContentPack>();
    RegisterType<UI::MergeGameContentPack>();
    RegisterType<UI::MergeGameItemPack>();
    RegisterType<Windows::WinBank>();
}

} // namespace Game::Bank
