#pragma once

#include "engine/core/events.h"
#include "game/economy/currency.h"
#include "platform/core/callback.h"

#include <cstdint>
#include <memory>

namespace Game::MergeGames::Common
{
class ItemsPropertiesStorageAbstract;
}

namespace Game::Bank
{

namespace ProductGroups
{

/// The sections of the shop.
enum class ProductGroupType
{
    Energy = 0,
    Diamonds = 1,
    Gold = 2,
    DailyDeals = 3,
    LootBoxes = 4,
    BestDeals = 5,
    EventEnergy = 6,
    MergeGameItemsShop = 7,
    GoldenPass = 8,
};

class IProductGroup : public virtual Object
{
};

/// The section that sells items for the main game's board.
class IMergeGameItemsShopGroup : public IProductGroup
{
public:
    /// What the player has seen. The board shares it, since the shop also marks the items that it offers.
    virtual std::shared_ptr<MergeGames::Common::ItemsPropertiesStorageAbstract> ItemsPropertiesStorage() const = 0;
};

} // namespace ProductGroups

/// The shop. A game may run without one: use `Container::TryGet`, or `Helpers::OpenShopOrRefuse`.
class IBankManager : public virtual Object
{
public:
    /// After each purchase whose receipt was checked.
    OrvelEvent<> OnValidationCompleted;

    /// What the player has paid in all, in cents; and how many purchases are stored. A shop that keeps no records of
    /// purchases answers 0 to both, and to the days since the last one.
    virtual std::int64_t Ltv() const { return 0; }
    virtual int PurchasesCount() const { return 0; }
    virtual int DaysSinceLastPurchase() const { return 0; }

    /// Whether a window was opened, whose closing then calls `onCloseAction`. A shop that already shows the section,
    /// or only scrolls to it, gives false and never calls it.
    virtual bool OpenShop(CurrencyType currency, bool scrollAllowed = false, Callback<void()> onCloseAction = {}) = 0;
    virtual bool OpenShop(ProductGroups::ProductGroupType group, bool scrollAllowed = false,
                          Callback<void()> onCloseAction = {}) = 0;
    /// Null for a section that the shop does not have.
    virtual ProductGroups::IProductGroup* TryGetProductGroup(ProductGroups::ProductGroupType) const { return nullptr; }
};

} // namespace Game::Bank
