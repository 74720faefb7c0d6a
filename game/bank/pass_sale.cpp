/*
 * Tells whether the golden pass is on sale, and lets a window hear when a completed purchase
 * leaves it off sale. `Start` subscribes to the bank's purchase event in the listener's name, and
 * `Stop` removes that subscription and forgets the bank.
 */
#include "game/bank/pass_sale.h"

#include "game/economy/bank_manager.h"

namespace Game::Bank
{

bool PassOnSale(const IBankManager* bank)
{
    const ProductGroups::IProductGroup* pass =
        bank ? bank->TryGetProductGroup(ProductGroups::ProductGroupType::GoldenPass) : nullptr;
    return pass && pass->IsActive();
}

void PassSaleWatch::Start(const Object* listener, IBankManager* manager, Callback<void()> onGone)
{
    // An earlier subscription goes first, so a second start does not make one purchase run two
    // callbacks.
    Stop();
    if (!manager)
    {
        return;
    }
    bank = manager;
    owner = listener;
    bank->OnPurchaseCompleted.AddListener(
        {owner, [this, onGone = std::move(onGone)](OrvelEngine::PaymentSystem::PaymentState,
                                                   const std::shared_ptr<ProductGroups::IStoreContent>&) {
             if (!PassOnSale(bank.Get()))
             {
                 onGone();
             }
         }});
}

void PassSaleWatch::Stop()
{
    if (IBankManager* manager = bank.Get())
    {
        manager->OnPurchaseCompleted.RemoveListenersOf(owner);
    }
    bank = nullptr;
    owner = nullptr;
}

} // namespace Game::Bank
