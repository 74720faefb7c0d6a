#pragma once

#include "engine/store/transactions_repository.h"
#include "game/economy/reward.h"

namespace Game::PaymentSystem
{

/// A purchase attempt of this game: it carries the reward that its purchase pays, so that a purchase interrupted by
/// the end of the process pays what was sold, even when the shop's packs have changed since.
class IGamePaymentTransaction : public virtual OrvelEngine::PaymentSystem::IPaymentTransaction
{
public:
    /// Null for a pack sold without a reward of its own.
    virtual const Types::Reward* Reward() const = 0;
};

/// The game's transactions, which it makes only for what the shop sells.
class IGameTransactionsRepository : public virtual OrvelEngine::PaymentSystem::ITransactionRepository
{
};

} // namespace Game::PaymentSystem
