/*
 * Publishes the shop interface by name to the type system, and holds the error log used by the
 * typed TryGetProductGroup template in the header.
 */
#include "game/economy/bank_manager.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

namespace Game::Bank
{

// Called both when the section is missing and when it exists but is not of the requested class, so
// the message alone does not tell which happened.
void IBankManager::LogGroupNotFound(ProductGroups::ProductGroupType type, const std::type_info& kind)
{
    static const ConsoleLogger logger("BankManager");
    logger.ErrorFormat("{0}. Group type {1} with instance {2} is not found", "TryGetProductGroup", type,
                       SimpleClassName(kind));
}

void IBankManager::Describe(Type<IBankManager>& type)
{
    using Self = IBankManager;
    // Purchase and OpenShop are overloaded, so a cast picks the published form: the one taking a
    // string, and the one taking a group type. A member pointer carries no default arguments,
    // hence the repeated {false, nullptr} for the last two parameters of OpenShop.
    type.Property("Initialized", &Self::Initialized)
        .Property("HasActiveTransaction", &Self::HasActiveTransaction)
        .Property("OnStoreInitCompleted", &Self::OnStoreInitCompleted)
        .Method("InitStore", &Self::InitStore)
        .Method("Purchase", static_cast<bool (Self::*)(const std::string&)>(&Self::Purchase))
        .Method("TryGetAmount", &Self::TryGetAmount)
        .Method("ModifyAmount", &Self::ModifyAmount)
        .Method("TryGetStoreProduct", &Self::TryGetStoreProduct)
        .Method("TryGetBestDealStoreProduct", &Self::TryGetBestDealStoreProduct)
        .Method("ResetEventEnergyGroupCounters", &Self::ResetEventEnergyGroupCounters)
        .Method("ShowInitErrorWindow", &Self::ShowInitErrorWindow)
        .Method("RestorePurchases", &Self::RestorePurchases)
        .Method("OpenShop",
                static_cast<bool (Self::*)(ProductGroups::ProductGroupType, bool, Callback<void()>)>(&Self::OpenShop),
                {false, nullptr})
        .Property("Ltv", &Self::Ltv)
        .Property("PurchasesCount", &Self::PurchasesCount)
        .Property("PurchasedProducts", &Self::PurchasedProducts)
        .Property("DaysSinceLastPurchase", &Self::DaysSinceLastPurchase);
}

} // namespace Game::Bank
