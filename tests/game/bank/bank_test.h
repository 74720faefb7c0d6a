#pragma once

#include "engine/store/payment_manager.h"
#include "game/bank/bank_manager.h"
#include "platform/os/device.h"
#include "tests/support/fake_billing_client.h"
#include "tests/support/game_test.h"

namespace Game::Bank
{

/// A purchase attempt that carries the reward of the pack it was made for.
class TestGameTransaction final : public PaymentSystem::IGamePaymentTransaction
{
public:
    TestGameTransaction(std::string id, std::string sku, std::shared_ptr<const Types::Reward> reward)
        : id(std::move(id)), sku(std::move(sku)), reward(std::move(reward))
    {
    }

    const std::string& Id() const override { return id; }
    const std::string& Sku() const override { return sku; }
    const std::optional<OrvelEngine::PaymentSystem::AttributionMap>& Attribution() const override
    {
        return attribution;
    }
    std::int64_t Timestamp() const override { return 1780315200; }
    OrvelEngine::PaymentSystem::TransactionState State() const override { return state; }
    void SetState(OrvelEngine::PaymentSystem::TransactionState value) override { state = value; }
    const std::shared_ptr<const Types::Reward>& Reward() const override { return reward; }

private:
    std::string id;
    std::string sku;
    std::optional<OrvelEngine::PaymentSystem::AttributionMap> attribution;
    std::shared_ptr<const Types::Reward> reward;
    OrvelEngine::PaymentSystem::TransactionState state = OrvelEngine::PaymentSystem::TransactionState::Created;
};

/// Kept in memory; it makes transactions for the packs that the bank sells now.
class TestGameRepository final : public PaymentSystem::IGameTransactionsRepository
{
public:
    explicit TestGameRepository(IBankManager& bank) : bank(&bank) {}

    std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction> TryCreate(const std::string& sku) override;
    void Add(std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction> transaction) override;
    void Remove(const std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction>& transaction) override;
    bool HasTransaction(std::string_view sku) const override;
    std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction> TryGetLastTransaction(
        OrvelEngine::PaymentSystem::TransactionState state) const override;
    std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction> TryGetLastTransaction(
        std::string_view sku, OrvelEngine::PaymentSystem::TransactionState state) const override;
    void SetState(const std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction>& transaction,
                  OrvelEngine::PaymentSystem::TransactionState state) override;

    std::vector<std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction>> transactions;

private:
    Ref<IBankManager> bank;
    int made = 0;
};

/// The whole game over a fake store that describes every product of the bank's configuration, with the bank made
/// by the test.
class BankTest : public Testing::GameTest
{
protected:
    BankTest();
    ~BankTest() override;

    void SetUp() override;
    void TearDown() override;

    /// Makes the bank and lets the store answer its start.
    void CreateBank();
    /// Delivers what the store has queued, frame by frame.
    void Answer();
    std::int64_t Balance(CurrencyType currency) const;

    Testing::FakeStore store;
    std::shared_ptr<BankManager> bank;
    std::vector<std::string> completions;
};

} // namespace Game::Bank
