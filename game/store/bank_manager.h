#pragma once

#include "game/economy/currency.h"
#include "platform/objects/callback.h"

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

} // namespace ProductGroups

/// The shop. A game may run without one: use `Container::TryGet`, or `Helpers::OpenShopOrRefuse`.
class IBankManager : public virtual Object
{
public:
    /// Whether a window was opened, whose closing then calls `onCloseAction`. A shop that already shows the section,
    /// or only scrolls to it, gives false and never calls it.
    virtual bool OpenShop(CurrencyType currency, bool scrollAllowed = false, Callback<void()> onCloseAction = {}) = 0;
    virtual bool OpenShop(ProductGroups::ProductGroupType group, bool scrollAllowed = false,
                          Callback<void()> onCloseAction = {}) = 0;
};

} // namespace Game::Bank
