#pragma once

#include "engine/store/transactions_repository.h"
#include "game/economy/reward.h"

#include <memory>
#include <optional>

namespace Game::Bank
{
class IBankManager;
}

namespace Game::PaymentSystem
{

/// A purchase attempt of this game, with the reward that it pays.
class IGamePaymentTransaction : public virtual OrvelEngine::PaymentSystem::IPaymentTransaction
{
public:
    /// None for a pack sold without a reward of its own.
    virtual const std::shared_ptr<const Types::Reward>& Reward() const = 0;
};

class IGameTransactionsRepository : public virtual OrvelEngine::PaymentSystem::ITransactionRepository
{
};

class GamePaymentTransaction final : public IGamePaymentTransaction
{
public:
    GamePaymentTransaction(std::string id, std::string sku,
                           std::optional<OrvelEngine::PaymentSystem::AttributionMap> attribution,
                           std::shared_ptr<const Types::Reward> reward, std::int64_t timestamp,
                           OrvelEngine::PaymentSystem::TransactionState state);

    const std::string& Id() const override { return id; }
    const std::string& Sku() const override { return sku; }
    const std::optional<OrvelEngine::PaymentSystem::AttributionMap>& Attribution() const override
    {
        return attribution;
    }
    std::int64_t Timestamp() const override { return timestamp; }
    OrvelEngine::PaymentSystem::TransactionState State() const override { return state; }
    void SetState(OrvelEngine::PaymentSystem::TransactionState value) override { state = value; }
    const std::shared_ptr<const Types::Reward>& Reward() const override { return reward; }

    /// Its stored form: "attribution" and "reward" only when present, "timestamp" and "state" only when not 0.
    Json ToJson() const;
    /// None for an entry without an id or with a reward that cannot be read.
    static std::shared_ptr<GamePaymentTransaction> FromJson(const Json& entry);

private:
    std::optional<OrvelEngine::PaymentSystem::AttributionMap> attribution;
    std::string id;
    std::string sku;
    std::shared_ptr<const Types::Reward> reward;
    std::int64_t timestamp;
    OrvelEngine::PaymentSystem::TransactionState state;
};

/// The game's transaction records, made from the shop's store packs.
class GameTransactionsRepository final : public OrvelEngine::PaymentSystem::TransactionsRepositoryAbstract,
                                         public IGameTransactionsRepository
{
public:
    /// Loads the file at once.
    explicit GameTransactionsRepository(Bank::IBankManager& bank);

    /// For a pack that is on sale now; not stored.
    std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction> TryCreate(const std::string& sku) override;
    /// For a pack bought in an earlier run: the shop's packs are not on sale before the store has started, so only
    /// its existence and its reward count.
    std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction> TryCreateDelayed(const std::string& sku) override;

    /// A new random id, the engine clock's Unix seconds, state Created.
    static std::shared_ptr<GamePaymentTransaction> CreateTransaction(
        std::string sku, std::optional<OrvelEngine::PaymentSystem::AttributionMap> attribution,
        std::shared_ptr<const Types::Reward> reward);

protected:
    bool HoldsReward(const OrvelEngine::PaymentSystem::IPaymentTransaction& transaction) const override;
    bool IsOwnType(const OrvelEngine::PaymentSystem::IPaymentTransaction& transaction) const override;
    Json ToJson(const OrvelEngine::PaymentSystem::IPaymentTransaction& transaction) const override;
    std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction> FromJson(const Json& entry) const override;

private:
    std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction> Create(const std::string& sku, bool needActive);

    Ref<Bank::IBankManager> bank;
};

} // namespace Game::PaymentSystem
