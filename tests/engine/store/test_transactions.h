/*
 * Supplies the smallest concrete transaction and repository with which tests can run the engine's
 * abstract transaction store. TestRepository loads its file on construction, turns transactions
 * into JSON and back for the base class, and lets a test decide through replaceable functions
 * which SKUs may be created. Make only builds a transaction; it enters the repository and its file
 * when it is added.
 */
#pragma once

#include "engine/store/transactions_repository.h"
#include "platform/json/json.h"

#include <functional>

namespace Testing
{

/// A transaction of the engine's kind, as a game would make one.
class TestTransaction final : public OrvelEngine::PaymentSystem::IPaymentTransaction
{
public:
    TestTransaction(std::string id, std::string sku, std::int64_t timestamp,
                    OrvelEngine::PaymentSystem::TransactionState state)
        : id(std::move(id)), sku(std::move(sku)), timestamp(timestamp), state(state)
    {
    }

    const std::string& Id() const override { return id; }
    const std::string& Sku() const override { return sku; }
    const std::optional<OrvelEngine::PaymentSystem::AttributionMap>& Attribution() const override
    {
        // Nothing assigns this field, so it stays empty, and ToJson does not write it.
        return attribution;
    }
    std::int64_t Timestamp() const override { return timestamp; }
    OrvelEngine::PaymentSystem::TransactionState State() const override { return state; }
    // Changes the object in memory only; the file follows when the state is set through the
    // repository.
    void SetState(OrvelEngine::PaymentSystem::TransactionState value) override { state = value; }

private:
    std::string id;
    std::string sku;
    std::optional<OrvelEngine::PaymentSystem::AttributionMap> attribution;
    std::int64_t timestamp;
    OrvelEngine::PaymentSystem::TransactionState state;
};

/// Makes a transaction for any SKU that `sellable` allows, numbering them; a delayed one for any SKU at all.
class TestRepository final : public OrvelEngine::PaymentSystem::TransactionsRepositoryAbstract
{
public:
    /// `holds` says whether a SKU's record holds a reward, so that it outlives the seven days while under way.
    explicit TestRepository(std::function<bool(const std::string&)> holds = [](const std::string&) { return false; })
        : TransactionsRepositoryAbstract("TestRepository"), holdsReward(std::move(holds))
    {
        // Loading waits for this body because a base constructor could not yet reach the overrides
        // below, and holdsReward has to be set before records are judged.
        Load();
    }

    std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction> TryCreate(const std::string& sku) override
    {
        return sellable(sku) ? Make(sku) : nullptr;
    }
    std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction> TryCreateDelayed(const std::string& sku) override
    {
        return delayable(sku) ? Make(sku) : nullptr;
    }

    std::shared_ptr<TestTransaction> Make(const std::string& sku)
    {
        // The counter goes up first, so the ids run t1, t2 and so on. All share one timestamp,
        // which leaves id and order of adding to tell apart two transactions for the same SKU.
        return std::make_shared<TestTransaction>("t" + std::to_string(++made), sku, 1780315200,
                                                 OrvelEngine::PaymentSystem::TransactionState::Created);
    }

    std::function<bool(const std::string&)> sellable = [](const std::string&) { return true; };
    std::function<bool(const std::string&)> delayable = [](const std::string&) { return true; };
    // Counts per repository, so ids repeat when a test builds another one.
    int made = 0;
    std::function<bool(const std::string&)> holdsReward;

protected:
    bool HoldsReward(const OrvelEngine::PaymentSystem::IPaymentTransaction& transaction) const override
    {
        return holdsReward(transaction.Sku());
    }
    bool IsOwnType(const OrvelEngine::PaymentSystem::IPaymentTransaction& transaction) const override
    {
        // A pointer cast gives null for a foreign type, where a reference cast would throw.
        return dynamic_cast<const TestTransaction*>(&transaction) != nullptr;
    }
    Platform::Json ToJson(const OrvelEngine::PaymentSystem::IPaymentTransaction& transaction) const override
    {
        // A zero timestamp and an Undefined state are left out, and FromJson fills the gaps with
        // 0. A started t1 for gems is written with all four keys.
        Platform::Json entry = {{"id", transaction.Id()}, {"sku", transaction.Sku()}};
        if (transaction.Timestamp() != 0)
        {
            entry["timestamp"] = transaction.Timestamp();
        }
        if (transaction.State() != OrvelEngine::PaymentSystem::TransactionState::Undefined)
        {
            // The state is stored as its number, so renumbering the enum would change the meaning
            // of files already written.
            entry["state"] = static_cast<int>(transaction.State());
        }
        return entry;
    }
    std::shared_ptr<OrvelEngine::PaymentSystem::IPaymentTransaction> FromJson(
        const Platform::Json& entry) const override
    {
        if (!entry.is_object() || !entry.contains("id"))
        {
            // An entry that is no object or has no id gives null instead of a transaction with an
            // empty id.
            return nullptr;
        }
        // The type of each default is the type read, hence the explicit 64-bit zero for the
        // timestamp.
        return std::make_shared<TestTransaction>(
            entry.value("id", ""), entry.value("sku", ""), entry.value("timestamp", std::int64_t(0)),
            static_cast<OrvelEngine::PaymentSystem::TransactionState>(entry.value("state", 0)));
    }
};

} // namespace Testing
