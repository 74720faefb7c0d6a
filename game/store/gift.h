#pragma once

#include "game/economy/reward.h"
#include "game/store/deeplink.h"
#include "platform/time/date_time.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>

namespace Game::Marketing
{

/// A reward that came through a gift link. Its date-time is also its identity; it may expire a number of hours
/// after that time, may be meant for one player, and is received at most once per installation.
class Gift : public virtual Object
{
public:
    Gift();

    /// The gift of a valid gift link, or null when the link is no gift link, its date-time or life time is
    /// malformed, or its reward would be empty. The gift made may still be invalid.
    static std::shared_ptr<Gift> Create(const Deeplink& link);

    /// Meant for this player, not expired, and not received before.
    virtual bool IsValid() const { return isValid; }
    virtual std::shared_ptr<Types::Reward> Reward() const { return reward; }
    /// Records a valid gift as received, so that its link never pays again.
    virtual void Store();
    /// Grants a valid gift's reward and stores it, in one database transaction. False, granting nothing, for an
    /// invalid gift or one that the save in place has received since the gift was made.
    bool Claim();

    std::int64_t Id() const { return id; }
    const std::string& Uuid() const { return uuid; }
    const DateTime& GiftDateTime() const { return dateTime; }
    double LifeTime() const { return lifeTime; }
    std::string ToString() const override;

    // The steps of `Create`, each telling whether it worked.
    bool SetIdAndDateTime(const std::string& text);
    bool SetExpirationTime(const std::string& text);
    bool SetUuid(const std::string& text);
    bool SetRewards(const Deeplink::Parameters& parameters);
    bool Validate() const;

    static void Describe(Type<Gift>& type);

private:
    DateTime dateTime;
    double lifeTime = 0;
    std::string playerId;
    std::int64_t id = 0;
    std::string uuid;
    bool isValid = false;
    std::shared_ptr<Types::Reward> reward;
};

/// The gifts that links brought in this run and the script has not yet taken. A gift id is queued once per run,
/// unless `Remove` forgets it.
class GiftQueue
{
public:
    static void Add(std::shared_ptr<Gift> gift);
    /// The oldest gift, taken from the queue; null when there is none.
    static std::shared_ptr<Gift> GetNext();
    static void Remove(std::int64_t giftId);
    static bool Empty();

    static void Describe(Type<GiftQueue>& type);

private:
    static std::deque<std::shared_ptr<Gift>>& Queue();
    static std::set<std::int64_t>& Ids();
};

/// Link rewards come from outside: a reward with more loot boxes of a kind, or a larger amount, than the settings
/// allow (10 and 100 000 unless set) is refused, with a warning.
bool IsWithinLinkLimits(const Types::Reward& reward);

} // namespace Game::Marketing
