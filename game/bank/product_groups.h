#pragma once

#include "game/economy/product_groups.h"

namespace Game::Bank
{
class IBankManager;
}

namespace Game::GameEvents
{
class IGameEventsManager;
}

namespace Game::Bank::ProductGroups
{

/// A section read from one entry of the configuration's "ProductGroups": its packs are the entry's "Items", each made
/// by the concrete group. With "IsNeedRefresh" the packs are read again whenever new remote configuration arrives.
template <class Kind, class T>
class ProductGroupAbstract : public Kind
{
public:
    ProductGroupType Type() const override { return type; }
    const std::vector<std::shared_ptr<IContent>>& Items() const override { return items; }
    void Refresh(OrvelEngine::LuaScriptHelper& lua) override;
    bool TryCreate(OrvelEngine::LuaScriptHelper& lua, const std::string& prefix, const Table& table,
                   ProductGroupType groupType) override;
    bool IsActive() const override { return true; }
    const std::vector<std::shared_ptr<T>>& ItemsImpls() const override { return itemsImpls; }

protected:
    /// `functionPrefix` is the Lua expression of the packs, so that their functions can be called by path.
    virtual std::shared_ptr<T> TryCreateContent(OrvelEngine::LuaScriptHelper& lua, const std::string& functionPrefix,
                                                const Table::Entry& entry) = 0;

private:
    bool ReadItems(OrvelEngine::LuaScriptHelper& lua, const Table& table);

    ProductGroupType type = ProductGroupType::Energy;
    std::string luaGroupTableName;
    bool isNeedRefresh = false;
    std::vector<std::shared_ptr<IContent>> items;
    std::vector<std::shared_ptr<T>> itemsImpls;
};

/// Diamonds or gold for money.
class StoreProductGroup final : public ProductGroupAbstract<IStoreProductGroup, IStoreContent>
{
public:
    static void Describe(Platform::Type<StoreProductGroup>& type);

private:
    std::shared_ptr<IStoreContent> TryCreateContent(OrvelEngine::LuaScriptHelper& lua,
                                                    const std::string& functionPrefix,
                                                    const Table::Entry& entry) override;
};

/// The store packs that offers sell.
class BestDealsStoreGroup final : public ProductGroupAbstract<IBestDealsStoreGroup, Content::IBestDealStoreContent>
{
public:
    static void Describe(Platform::Type<BestDealsStoreGroup>& type);

private:
    std::shared_ptr<Content::IBestDealStoreContent> TryCreateContent(OrvelEngine::LuaScriptHelper& lua,
                                                                     const std::string& functionPrefix,
                                                                     const Table::Entry& entry) override;
};

/// Packs for a game currency or for a video.
template <class Kind>
class RewardContentGroup : public ProductGroupAbstract<Kind, IRewardContent>
{
private:
    std::shared_ptr<IRewardContent> TryCreateContent(OrvelEngine::LuaScriptHelper& lua,
                                                     const std::string& functionPrefix,
                                                     const Table::Entry& entry) override;
};

class EnergyGroup final : public RewardContentGroup<IEnergyGroup>
{
public:
    static void Describe(Platform::Type<EnergyGroup>& type);
};

class DailyDealsGroup final : public RewardContentGroup<IDailyDealsGroup>
{
public:
    static void Describe(Platform::Type<DailyDealsGroup>& type);
};

class LootboxesGroup final : public RewardContentGroup<ILootboxesGroup>
{
public:
    static void Describe(Platform::Type<LootboxesGroup>& type);
};

class EventEnergyGroup final : public RewardContentGroup<IEventEnergyGroup>
{
public:
    static void Describe(Platform::Type<EventEnergyGroup>& type);
};

/// The golden pass of the event named by "EventName", while that event runs and its pass is not paid. Its one pack is
/// made on first use from the bank's best deal of the pass's product, and kept.
class GoldenPassGroup final : public IGoldenPassGroup
{
public:
    ProductGroupType Type() const override { return type; }
    const std::vector<std::shared_ptr<IContent>>& Items() const override;
    void Refresh(OrvelEngine::LuaScriptHelper&) override {}
    bool TryCreate(OrvelEngine::LuaScriptHelper& lua, const std::string& prefix, const Table& table,
                   ProductGroupType groupType) override;
    bool IsActive() const override;
    const std::vector<std::shared_ptr<IGoldPassContent>>& ItemsImpls() const override;
    /// Told of every paid purchase, also of one finished at the store's start, in the commit that marks it paid. When
    /// it is the pass's product, the pass of a running or coming run marks itself paid; one bought for a run that has
    /// ended pays that run's golden rewards at once. False when the purchase is another product or found nothing to
    /// pay.
    bool OnPurchased(const std::string& sku);

    static void Describe(Platform::Type<GoldenPassGroup>& type);

private:
    GameEvents::IGameEventGoldenPassInfo* TryGetEvent() const;
    /// The pass of the event, in whatever state.
    GameEvents::IGameEventGoldenPassInfo* TryGetPass() const;
    void CreateContent() const;

    ProductGroupType type = ProductGroupType::GoldenPass;
    std::string eventName;
    /// Both are taken from the container on first use, since the bank is made before it is registered.
    mutable Ref<GameEvents::IGameEventsManager> eventsManager;
    mutable Ref<IBankManager> bankManager;
    mutable std::vector<std::shared_ptr<IGoldPassContent>> contents;
    mutable std::vector<std::shared_ptr<IContent>> items;
};

} // namespace Game::Bank::ProductGroups
