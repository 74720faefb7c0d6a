#pragma once

#include "game/economy/product_groups.h"
#include "game/economy/reward.h"

namespace Game::Bank::ProductGroups
{

/// A configured pack of the store: its product id, its price in cents and the reward it grants.
class StoreContent final : public IStoreContent
{
public:
    /// From a pack's entry; null, logged, when the entry is not one.
    static std::shared_ptr<StoreContent> TryCreate(const Value& key, const Value& value);

    bool IsActive() const override { return storeProduct != nullptr; }
    bool NoReward() const override { return false; }
    const Types::Reward* Reward() const override { return &reward; }
    int ConfigPrice() const override { return configPrice; }
    const std::string& Sku() const override { return sku; }
    std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> StoreProduct() const override { return storeProduct; }
    void AssignStoreProduct(std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> product) override;

    static void Describe(Platform::Type<StoreContent>& type);

private:
    Types::Reward reward;
    int configPrice = 0;
    std::string sku;
    std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> storeProduct;
};

/// A store pack that an offer sells: the offer's window puts its own reward in just before the purchase.
class BestDealStoreContent final : public Content::IBestDealStoreContent
{
public:
    static std::shared_ptr<BestDealStoreContent> TryCreate(const Value& key, const Value& value);

    bool IsActive() const override { return storeProduct != nullptr; }
    bool NoReward() const override { return noReward; }
    const Types::Reward* Reward() const override { return reward ? &*reward : nullptr; }
    int ConfigPrice() const override { return configPrice; }
    const std::string& Sku() const override { return sku; }
    std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> StoreProduct() const override { return storeProduct; }
    void AssignStoreProduct(std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> product) override;
    bool TryAssignReward(const Content::OfferContent& offer, const std::string& source) override;

    static void Describe(Platform::Type<BestDealStoreContent>& type);

private:
    bool noReward = false;
    std::optional<Types::Reward> reward;
    int configPrice = 0;
    std::string sku;
    std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> storeProduct;
};

/// A pack for a game currency or a video. Its price and its availability may be functions of the configuration,
/// which run in the bank's script whenever they are asked.
class RewardContent final : public IRewardContent
{
public:
    /// `functionPrefix` is the Lua expression of the group's packs, "ProductGroups[3].Items".
    static std::shared_ptr<RewardContent> TryCreate(OrvelEngine::LuaScriptHelper& lua,
                                                    const std::string& functionPrefix, const Value& key,
                                                    const Value& value);
    /// The one currency of a price table, at an amount of 0 or more; logs what it skips.
    static std::optional<CurrencyValue> TryGetPrice(const std::string& name, const Table& table);

    bool IsActive() const override;
    const std::string& Name() const override { return name; }
    const Types::Reward& Reward() const override { return reward; }
    bool Advertised() const override { return advertised; }
    const std::string& AmountKey() const override { return amountKey; }
    int DefaultAmount() const override { return defaultAmount; }
    int AmountModificator() const override { return amountModificator; }
    std::optional<CurrencyValue> GetPrice() const override;

    static void Describe(Platform::Type<RewardContent>& type);

private:
    Ref<OrvelEngine::LuaScriptHelper> luaScriptHelper;
    std::optional<CurrencyValue> fixedPrice;
    std::string getPriceFuncName;
    std::string isActiveFuncName;
    std::string name;
    Types::Reward reward;
    bool advertised = false;
    std::string amountKey;
    int defaultAmount = 0;
    int amountModificator = -1;
};

/// The golden pass of a running event, and the best deal that sells it.
class GoldPassContent final : public IGoldPassContent
{
public:
    GoldPassContent(Ref<GameEvents::IGameEventGoldenPassInfo> eventInfo, std::shared_ptr<IStoreContent> storeContent);

    bool IsActive() const override;
    GameEvents::IGameEventGoldenPassInfo* EventInfo() const override { return eventInfo.Get(); }
    std::shared_ptr<IStoreContent> StoreContent() const override { return storeContent; }

    static void Describe(Platform::Type<GoldPassContent>& type);

private:
    Ref<GameEvents::IGameEventGoldenPassInfo> eventInfo;
    std::shared_ptr<IStoreContent> storeContent;
};

} // namespace Game::Bank::ProductGroups
