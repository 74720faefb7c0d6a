#pragma once

#include "engine/core/events.h"
#include "game/economy/reward.h"
#include "platform/text/maps.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Game::Collections
{

class ICollection;

/// A card. Its name is also that of its "new" badge.
class ICollectionItem : public virtual Object
{
public:
    virtual const std::string& Name() const = 0;
    virtual const std::string& Caption() const = 0;
    virtual int Stars() const = 0;
    /// Whether the player has found it.
    virtual bool Opened() const = 0;
    virtual int DupsQuantity() const = 0;
    /// A restricted card is left out of `GetUnlockedItems`.
    virtual bool Restricted() const = 0;
    virtual std::string ImageResKey() const = 0;
    virtual std::string IconResKey() const = 0;
    virtual ICollection* Collection() const = 0;

    /// One more copy. The first opens the card and gives the player its stars.
    virtual void Add(const std::string& source) = 0;
    virtual bool SpendDups(int quantity) = 0;

    static void Describe(Type<ICollectionItem>& type);
};

/// Six cards, and the reward for finding them all.
class ICollection : public virtual Object
{
public:
    OrvelEvent<ICollection*> OnCompleted;

    virtual const std::string& Name() const = 0;
    virtual const std::string& Caption() const = 0;
    virtual int UnlockLevel() const = 0;
    virtual bool Unlocked() const = 0;
    /// In UTC ticks; 0 while it is locked.
    virtual std::int64_t UnlockTime() const = 0;
    virtual bool Completed() const = 0;
    /// The cards found, and all cards.
    virtual std::pair<int, int> Progress() const = 0;
    virtual std::shared_ptr<Types::Reward> Reward() const = 0;
    virtual const std::vector<ICollectionItem*>& Items() const = 0;
    virtual std::string ImageResKey() const = 0;
    virtual void Unlock() = 0;

    static void Describe(Type<ICollection>& type);
};

class ICollectionsManager : public virtual Object
{
public:
    using CardsByStars = std::map<int, std::vector<ICollectionItem*>>;

    OrvelEvent<ICollection*> OnCollectionCompleted;

    virtual const OrderedMap<std::string, ICollection*>& Collections() const = 0;
    virtual const OrderedMap<std::string, ICollectionItem*>& CollectionItems() const = 0;
    /// Both give null, after an error line, for an unknown name.
    virtual ICollection* GetCollection(const std::string& name) const = 0;
    virtual ICollectionItem* GetItem(const std::string& name) const = 0;

    /// Adds to `lists`, for each star count that it lacks, the unrestricted cards of the unlocked collections.
    virtual CardsByStars GetUnlockedItems(std::optional<CardsByStars> lists, const std::vector<int>& stars) const = 0;
    /// Unlocked collections come first, by the time of their unlocking.
    virtual int CollectionsComparer(const ICollection& first, const ICollection& second) const = 0;
    /// Hands out the rewards of the collections completed since the last call, each with its window unless `silent`.
    virtual void GetComplededCollectionsReward(bool silent, Callback<void()> onFinish = {}) = 0;

    static void Describe(Type<ICollectionsManager>& type);
};

} // namespace Game::Collections
