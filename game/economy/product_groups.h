#pragma once

#include "engine/core/events.h"
#include "game/economy/currency.h"
#include "game/economy/reward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine
{
class LuaScriptHelper;
class IScheduledTimer;
} // namespace OrvelEngine

namespace OrvelEngine::PaymentSystem
{
class IInAppProduct;
}

namespace Game::GameEvents
{
class IGameEventGoldenPassInfo;
}

namespace Game::MergeGames::Common
{
class ItemsPropertiesStorageAbstract;
}

namespace Game::Bank::ProductGroups
{

/// The sections of the shop, as the bank's configuration names them under "Type". Stored and scripted as numbers.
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

namespace Content
{

/// One pack of a section.
class IContent : public virtual Object
{
public:
    /// Whether the pack can be shown and bought now.
    virtual bool IsActive() const = 0;
};

} // namespace Content

using Content::IContent;

/// A pack sold for real money. It is active once the store has delivered its product.
class IStoreContent : public virtual IContent
{
public:
    /// The purchase grants nothing of its own: an offer window pays what it sold.
    virtual bool NoReward() const = 0;
    /// Null while there is none.
    virtual const Types::Reward* Reward() const = 0;
    /// In US cents.
    virtual int ConfigPrice() const = 0;
    virtual const std::string& Sku() const = 0;
    virtual std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> StoreProduct() const = 0;
    virtual void AssignStoreProduct(std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> product) = 0;
};

namespace Content
{

/// What an offer window puts into a best deal before it sells it.
struct OfferContent
{
    int Diamonds = 0;
    int Gold = 0;
    int Energy = 0;
};

/// A store pack whose reward an offer assigns just before it is sold.
class IBestDealStoreContent : public virtual IStoreContent
{
public:
    /// Replaces the reward by the offer's currencies, named after `source`.
    virtual bool TryAssignReward(const OfferContent& offer, const std::string& source) = 0;
};

} // namespace Content

/// A pack paid with a game currency or with a rewarded video.
class IRewardContent : public virtual IContent
{
public:
    /// Also the source of its reward and of its advert.
    virtual const std::string& Name() const = 0;
    virtual const Types::Reward& Reward() const = 0;
    virtual bool Advertised() const = 0;
    /// The daily counter of the pack; empty for none.
    virtual const std::string& AmountKey() const = 0;
    virtual int DefaultAmount() const = 0;
    virtual int AmountModificator() const = 0;
    /// Evaluated at every call, so a script may change it. None for a pack without a price.
    virtual std::optional<CurrencyValue> GetPrice() const = 0;
};

/// The golden pass of the running event, sold as a store pack.
class IGoldPassContent : public virtual IContent
{
public:
    virtual GameEvents::IGameEventGoldenPassInfo* EventInfo() const = 0;
    virtual std::shared_ptr<IStoreContent> StoreContent() const = 0;
};

/// A section of the shop, built from one entry of the configuration's "ProductGroups".
class IProductGroup : public virtual Object
{
public:
    virtual ProductGroupType Type() const = 0;
    virtual const std::vector<std::shared_ptr<IContent>>& Items() const = 0;
    /// Re-reads the packs from the configuration when the group asks for it.
    virtual void Refresh(OrvelEngine::LuaScriptHelper& lua) = 0;
    /// `prefix` is the group's table as a Lua expression, "ProductGroups[3]".
    virtual bool TryCreate(OrvelEngine::LuaScriptHelper& lua, const std::string& prefix, const Table& table,
                           ProductGroupType type) = 0;
    virtual bool IsActive() const = 0;
};

/// Diamonds and gold for money.
class IStoreProductGroup : public virtual IProductGroup
{
public:
    virtual const std::vector<std::shared_ptr<IStoreContent>>& ItemsImpls() const = 0;
};

/// The store packs of offers.
class IBestDealsStoreGroup : public virtual IProductGroup
{
public:
    virtual const std::vector<std::shared_ptr<Content::IBestDealStoreContent>>& ItemsImpls() const = 0;
};

/// Packs for a game currency or a video.
class IRewardContentGroup : public virtual IProductGroup
{
public:
    virtual const std::vector<std::shared_ptr<IRewardContent>>& ItemsImpls() const = 0;
};

class IGoldenPassGroup : public virtual IProductGroup
{
public:
    virtual const std::vector<std::shared_ptr<IGoldPassContent>>& ItemsImpls() const = 0;
};

class IEnergyGroup : public virtual IRewardContentGroup
{
};

class IDailyDealsGroup : public virtual IRewardContentGroup
{
};

class IEventEnergyGroup : public virtual IRewardContentGroup
{
};

class ILootboxesGroup : public virtual IRewardContentGroup
{
};

/// An offer of the merge item shop: one item of the main game, its price per unit and the units left.
class IMergeGameContent : public virtual IContent
{
public:
    virtual int Price() const = 0;
    virtual CurrencyType Currency() const = 0;
    virtual int Quantity() const = 0;
    /// The chain followed by the level.
    virtual std::string ItemKey() const = 0;
};

class MergeGameContent;

/// The section that sells items for the main game's board, for a game currency, each in a limited quantity.
class IMergeGameItemsShopGroup : public virtual IProductGroup
{
public:
    /// A new list of offers from the shop's script; false when the script cannot be run. It is not stored.
    virtual bool GenNewItemsList() = 0;
    /// Stores the offers.
    virtual void Serialize() = 0;
    /// Diamonds for a refresh that the player pays for.
    virtual int ReloadPriceDiamonds() const = 0;
    virtual OrvelEngine::IScheduledTimer* ResetTimer() const = 0;
    /// Puts a paid offer's item on the main game's stack; the caller has taken the price.
    virtual void Purchase(MergeGameContent& offer) = 0;
    /// After each regeneration at a refresh time.
    OrvelEvent<> OnTimerFinishEvent;
    virtual void ShowItemInfo(const MergeGameContent& offer) = 0;
    /// What the player has seen. The board shares it, since the shop also marks the items that it offers.
    virtual std::shared_ptr<MergeGames::Common::ItemsPropertiesStorageAbstract> ItemsPropertiesStorage() const = 0;
};

} // namespace Game::Bank::ProductGroups
