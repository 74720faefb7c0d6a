#pragma once

#include "game/economy/reward.h"

namespace Game::Marketing
{

/// A reward that came through a link, as the gift window sees it.
class Gift : public virtual Object
{
public:
    /// Meant for this player, not expired, and not received before.
    virtual bool IsValid() const = 0;
    virtual std::shared_ptr<Types::Reward> Reward() const = 0;
    /// Records a valid gift as received, so that its link never pays again.
    virtual void Store() = 0;
};

} // namespace Game::Marketing
