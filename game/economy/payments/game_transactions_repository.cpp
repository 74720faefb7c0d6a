/*
 * Turns the shop's store packs into payment records and converts those records to and from JSON
 * for the repository base class. Both ways of creating a record go through Create(), which checks
 * the pack and copies its reward, and then through CreateTransaction(), which adds the id, the
 * time and the first state. The remaining overrides let the base class handle records without
 * knowing their concrete type.
 */
#include "game/economy/payments/game_transactions_repository.h"

#include "engine/core/time/orvel_time.h"
#include "game/economy/bank_manager.h"
#include "platform/json/json.h"
#include "platform/json/json_mapper.h"
#include "platform/os/random.h"

namespace Game::PaymentSystem
{

using OrvelEngine::PaymentSystem::AttributionMap;
using OrvelEngine::PaymentSystem::IPaymentTransaction;
using OrvelEngine::PaymentSystem::TransactionState;

GamePaymentTransaction::GamePaymentTransaction(std::string id, std::string sku,
                                               std::optional<AttributionMap> attribution,
                                               std::shared_ptr<const Types::Reward> reward, std::int64_t timestamp,
                                               TransactionState state)
    : attribution(std::move(attribution)), id(std::move(id)), sku(std::move(sku)), reward(std::move(reward)),
      timestamp(timestamp), state(state)
{
}

Json GamePaymentTransaction::ToJson() const
{
    Json entry = Json::object();
    if (attribution)
    {
        entry["attribution"] = Platform::ToJson(*attribution);
    }
    entry["id"] = id;
    entry["sku"] = sku;
    if (reward)
    {
        entry["reward"] = Platform::ToJson(*reward);
    }
    // Zero is left out because FromJson() gives 0 for a missing timestamp, so the value survives
    // the round trip.
    if (timestamp != 0)
    {
        entry["timestamp"] = timestamp;
    }
    if (state != TransactionState::Undefined)
    {
        entry["state"] = static_cast<int>(state);
    }
    return entry;
}

std::shared_ptr<GamePaymentTransaction> GamePaymentTransaction::FromJson(const Json& entry)
{
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string())
    {
        return nullptr;
    }
    std::optional<AttributionMap> attribution;
    // An attribution that is not an object counts as absent, but an object that cannot be
    // converted rejects the whole entry.
    if (const auto found = entry.find("attribution"); found != entry.end() && found->is_object())
    {
        auto read = Platform::FromJson<AttributionMap>(*found);
        if (!read)
        {
            return nullptr;
        }
        attribution = std::move(*read);
    }
    std::shared_ptr<const Types::Reward> reward;
    // Stricter than for the attribution: anything but a missing or null reward has to be readable.
    // Otherwise a purchase that pays something would load as one without a reward.
    if (const auto found = entry.find("reward"); found != entry.end() && !found->is_null())
    {
        auto read = Platform::FromJson<Types::Reward>(*found);
        if (!read)
        {
            return nullptr;
        }
        reward = std::make_shared<const Types::Reward>(std::move(*read));
    }
    const auto sku = entry.find("sku");
    const auto timestamp = entry.find("timestamp");
    const auto state = entry.find("state");
    // Missing fields and fields of the wrong type get defaults instead of rejecting the entry. An
    // entry with the id "a" and the timestamp "5" loads with an empty SKU, timestamp 0 and state
    // 0, since "5" is a string and not an integer.
    return std::make_shared<GamePaymentTransaction>(
        entry["id"].get<std::string>(), sku != entry.end() && sku->is_string() ? sku->get<std::string>() : "",
        std::move(attribution), std::move(reward),
        timestamp != entry.end() && timestamp->is_number_integer() ? timestamp->get<std::int64_t>() : 0,
        static_cast<TransactionState>(state != entry.end() && state->is_number_integer() ? state->get<int>() : 0));
}

GameTransactionsRepository::GameTransactionsRepository(Bank::IBankManager& bank)
    : TransactionsRepositoryAbstract("GameTransactionsRepository"), bank(&bank)
{
    // Called here and not in the base constructor, because this class's overrides, FromJson()
    // among them, take effect only once the base is built.
    Load();
}

std::shared_ptr<IPaymentTransaction> GameTransactionsRepository::TryCreate(const std::string& sku)
{
    return Create(sku, true);
}

std::shared_ptr<IPaymentTransaction> GameTransactionsRepository::TryCreateDelayed(const std::string& sku)
{
    return Create(sku, false);
}

// Each failed check logs its reason and gives null. `needActive` is the one difference between the
// two callers.
std::shared_ptr<IPaymentTransaction> GameTransactionsRepository::Create(const std::string& sku, bool needActive)
{
    if (sku.empty())
    {
        Logger().Error("TryCreate. SKU is null");
        return nullptr;
    }
    // A bank that is gone gives null as well, and is then reported as a product that is not found.
    const auto content = bank ? bank->TryGetStoreProduct(sku) : nullptr;
    if (!content)
    {
        Logger().Error("TryCreate. Product " + sku + " is not found");
        return nullptr;
    }
    if (needActive && !content->IsActive())
    {
        Logger().Error("TryCreate. Store content " + sku + " inactive");
        return nullptr;
    }
    // A pack may lack a reward only when it says so through NoReward(); any other pack without one
    // is refused before a record exists.
    if (!content->NoReward() && !content->Reward())
    {
        Logger().Error("TryCreate. " + sku + " Reward is null");
        return nullptr;
    }
    std::shared_ptr<const Types::Reward> reward;
    if (!content->NoReward())
    {
        // The record needs its own copy, since the pack's reward can change later: a best deal has
        // its reward replaced by the next offer.
        reward = std::make_shared<const Types::Reward>(*content->Reward());
    }
    return CreateTransaction(content->Sku(), std::nullopt, std::move(reward));
}

std::shared_ptr<GamePaymentTransaction> GameTransactionsRepository::CreateTransaction(
    std::string sku, std::optional<AttributionMap> attribution, std::shared_ptr<const Types::Reward> reward)
{
    return std::make_shared<GamePaymentTransaction>(Random::NewGuid(), std::move(sku), std::move(attribution),
                                                    std::move(reward), OrvelEngine::Utils::UtcUnixTimeAsLong(),
                                                    TransactionState::Created);
}

// False both for a record of another type and for one of this type without a reward; IsOwnType()
// tells the two apart.
bool GameTransactionsRepository::HoldsReward(const IPaymentTransaction& transaction) const
{
    const auto* own = dynamic_cast<const GamePaymentTransaction*>(&transaction);
    return own && own->Reward();
}

bool GameTransactionsRepository::IsOwnType(const IPaymentTransaction& transaction) const
{
    return dynamic_cast<const GamePaymentTransaction*>(&transaction) != nullptr;
}

Json GameTransactionsRepository::ToJson(const IPaymentTransaction& transaction) const
{
    // A cast to a reference throws std::bad_cast for a record of another type, so this must be
    // called only where IsOwnType() holds.
    return dynamic_cast<const GamePaymentTransaction&>(transaction).ToJson();
}

std::shared_ptr<IPaymentTransaction> GameTransactionsRepository::FromJson(const Json& entry) const
{
    return GamePaymentTransaction::FromJson(entry);
}

} // namespace Game::PaymentSystem
