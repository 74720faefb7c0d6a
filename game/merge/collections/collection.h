#pragma once

#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_group.h"
#include "game/economy/collection_interfaces.h"
#include "game/merge/collections/collections_db_access.h"

namespace Game::Collections
{

/// A card with its saved number of copies. Its collection owns it.
class CollectionItem final : public ICollectionItem
{
public:
    /// `onOpened` runs when the first copy has been found and saved.
    CollectionItem(std::string name, int stars, bool restricted, ICollection& collection, const LocaleGroup& strings,
                   Callback<void()> onOpened);

    const std::string& Name() const override { return name; }
    const std::string& Caption() const override { return caption; }
    int Stars() const override { return stars; }
    bool Opened() const override { return quantity > 0; }
    int DupsQuantity() const override { return std::max(quantity - 1, 0); }
    bool Restricted() const override { return restricted; }
    std::string ImageResKey() const override;
    std::string IconResKey() const override;
    ICollection* Collection() const override { return &collection; }

    void Add(const std::string& source) override;
    bool SpendDups(int count) override;

    void MapJson(JsonMapper& json);
    static void Describe(Type<CollectionItem>& type);

private:
    std::string name;
    std::string caption;
    int stars;
    bool restricted;
    ICollection& collection;
    Callback<void()> onOpened;
    CollectionsDbAccess::Row row;
    int quantity = 0;
};

/// A collection with its saved time of unlocking. Whether it is complete follows from its cards.
class Collection final : public ICollection
{
public:
    /// From a table of the configuration script; throws when that is malformed. Unlocks itself when the player has
    /// reached its level.
    Collection(const Table& table, const LocaleGroup& strings);

    const std::string& Name() const override { return name; }
    const std::string& Caption() const override { return caption; }
    int UnlockLevel() const override { return unlockLevel; }
    bool Unlocked() const override { return unlockTime > 0; }
    std::int64_t UnlockTime() const override { return unlockTime; }
    bool Completed() const override;
    std::pair<int, int> Progress() const override;
    std::shared_ptr<Types::Reward> Reward() const override { return reward; }
    const std::vector<ICollectionItem*>& Items() const override { return items; }
    std::string ImageResKey() const override;
    void Unlock() override;

    void MapJson(JsonMapper& json);
    static void Describe(Type<Collection>& type);

private:
    void CreateItems(const Table& table, const LocaleGroup& strings);
    void OnItemOpened();

    std::string name;
    ConsoleLogger logger;
    std::string caption;
    int unlockLevel;
    std::shared_ptr<Types::Reward> reward;
    CollectionsDbAccess::Row row;
    std::int64_t unlockTime = 0;
    std::vector<std::unique_ptr<CollectionItem>> ownedItems;
    std::vector<ICollectionItem*> items;
    int openedCount = 0;
};

} // namespace Game::Collections
