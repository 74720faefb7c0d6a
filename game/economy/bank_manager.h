#pragma once

#include "engine/core/events.h"
#include "engine/store/payment_types.h"
#include "game/economy/currency.h"
#include "game/economy/product_groups.h"
#include "platform/core/callback.h"

#include <cstdint>
#include <memory>

namespace Game::Bank
{

/// The shop: everything the game sells, the purchases and the packs' daily counters. A game may run without one: use
/// `Container::TryGet`, or `Helpers::OpenShopOrRefuse`.
class IBankManager : public virtual Object
{
public:
    /// After each purchase whose receipt was checked, with its pack.
    OrvelEvent<const ProductGroups::IStoreContent&> OnValidationCompleted;
    /// Whether the store is ready; raised by every `InitStore`.
    OrvelEvent<bool> OnStoreInitCompleted;
    OrvelEvent<OrvelEngine::PaymentSystem::PaymentState> OnRestorePurchasesCompleted;
    /// At every end of a purchase, also of one left over from an earlier run, with its pack when it has one.
    OrvelEvent<OrvelEngine::PaymentSystem::PaymentState, std::shared_ptr<ProductGroups::IStoreContent>>
        OnPurchaseCompleted;

    /// In the configuration's order.
    virtual const std::vector<std::shared_ptr<ProductGroups::IProductGroup>>& ProductGroups() const
    {
        static const std::vector<std::shared_ptr<ProductGroups::IProductGroup>> none;
        return none;
    }
    /// The first section of the type; null for a section that the shop does not have.
    virtual ProductGroups::IProductGroup* TryGetProductGroup(ProductGroups::ProductGroupType) const { return nullptr; }
    /// The first section of the type when it is a T; else null, logged when `logNotFound`.
    template <class T>
    T* TryGetProductGroup(ProductGroups::ProductGroupType type, bool logNotFound) const
    {
        T* group = dynamic_cast<T*>(TryGetProductGroup(type));
        if (!group && logNotFound)
        {
            LogGroupNotFound(type, typeid(T));
        }
        return group;
    }

    /// The count of purchases of a pack still allowed today; none before the first daily reset or for an unknown key.
    virtual std::optional<int> TryGetAmount(const std::string&) const { return std::nullopt; }
    /// Adds to a counter that exists; false, changing nothing, for one that does not.
    virtual bool ModifyAmount(const std::string&, int) { return false; }

    virtual bool Initialized() const { return false; }
    virtual bool HasActiveTransaction() const { return false; }
    /// None until the store first answers.
    virtual std::optional<OrvelEngine::PaymentSystem::PaymentState> InitState() const { return std::nullopt; }
    /// Starts the store when it is not ready; `OnStoreInitCompleted` tells, perhaps at once.
    virtual void InitStore() { OnStoreInitCompleted.Invoke(false); }
    /// Whether a purchase was started; its end comes through the purchase event either way.
    virtual bool Purchase(const std::string&) { return false; }
    virtual bool Purchase(const std::shared_ptr<ProductGroups::IStoreContent>&) { return false; }
    virtual void RestorePurchases() {}
    /// Compared ignoring case.
    virtual std::shared_ptr<ProductGroups::IStoreContent> TryGetStoreProduct(const std::string&) const
    {
        return nullptr;
    }
    virtual std::shared_ptr<ProductGroups::Content::IBestDealStoreContent> TryGetBestDealStoreProduct(
        const std::string&) const
    {
        return nullptr;
    }
    /// When the player joins a merge event.
    virtual void ResetEventEnergyGroupCounters() {}
    /// The store's dialog after a failed start.
    virtual void ShowInitErrorWindow() {}

    /// What the player has paid in all, in cents; and how many purchases are stored. A shop that keeps no records of
    /// purchases answers 0 to both, and to the days since the last one.
    virtual std::int64_t Ltv() const { return 0; }
    virtual int PurchasesCount() const { return 0; }
    virtual std::vector<std::string> PurchasedProducts() const { return {}; }
    virtual int DaysSinceLastPurchase() const { return 0; }

    /// Whether the shop has an open section for the currency; without one, a player short of it gets the plain
    /// dialog instead.
    virtual bool SellsCurrency(CurrencyType) const { return true; }
    /// Whether a window was opened, whose closing then calls `onCloseAction`. A shop that already shows the section,
    /// or only scrolls to it, gives false and never calls it; so does a section that the shop lacks or that is
    /// inactive.
    virtual bool OpenShop(CurrencyType currency, bool scrollAllowed = false, Callback<void()> onCloseAction = {}) = 0;
    virtual bool OpenShop(ProductGroups::ProductGroupType group, bool scrollAllowed = false,
                          Callback<void()> onCloseAction = {}) = 0;

    static void Describe(Type<IBankManager>& type);

private:
    static void LogGroupNotFound(ProductGroups::ProductGroupType type, const std::type_info& kind);
};

} // namespace Game::Bank
