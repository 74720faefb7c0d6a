#pragma once

#include "game/merge/collections/collection.h"

namespace OrvelEngine::Windows
{
class WindowAbstract;
}

namespace Game::Helpers
{
class ICurrencyHelper;
}

namespace Game::Collections
{

/// Builds the collections from their script and unlocks them as the player's level rises. A completed collection stays
/// in a stored queue until the very transaction that pays its reward. Create it after the player and the currency
/// helper.
class CollectionsManager final : public ICollectionsManager
{
public:
    /// The strings that the views share.
    static constexpr const char* CommonLocaleGroup = "collections_common";
    static constexpr const char* ConfigPath = "_configs/collections.lua";
    static constexpr const char* CollectionsDataValueName = "col_rew_data";

    CollectionsManager();
    ~CollectionsManager() override;

    const OrderedMap<std::string, ICollection*>& Collections() const override { return collections; }
    const OrderedMap<std::string, ICollectionItem*>& CollectionItems() const override { return collectionItems; }
    ICollection* GetCollection(const std::string& name) const override;
    ICollectionItem* GetItem(const std::string& name) const override;

    CardsByStars GetUnlockedItems(std::optional<CardsByStars> lists, const std::vector<int>& stars) const override;
    int CollectionsComparer(const ICollection& first, const ICollection& second) const override;
    void GetComplededCollectionsReward(bool silent, Callback<void()> onFinish = {}) override;

    static void Describe(Type<CollectionsManager>& type);

private:
    void LoadCollections(const LocaleGroup& strings);
    void AddCollection(const Table& table, const LocaleGroup& strings);
    void LoadQueue();
    void SaveQueue() const;

    void OnLevelChanged(int level);
    void OnCompleted(ICollection* collection);
    void ShowNextReward();
    /// Takes the name out of the queue and grants its reward when the collection is complete. Nothing happens when it
    /// is not queued.
    void PayReward(std::string name);

    std::vector<std::unique_ptr<Collection>> ownedCollections;
    OrderedMap<std::string, ICollection*> collections;
    OrderedMap<std::string, ICollectionItem*> collectionItems;
    Ref<Helpers::ICurrencyHelper> currencyHelper;

    /// The names of the completed collections whose reward is still due, oldest first.
    std::vector<std::string> unrewarded;
    Ref<OrvelEngine::Windows::WindowAbstract> rewardWindow;
    /// The calls that end when the last window has closed.
    std::vector<Callback<void()>> waiting;
};

} // namespace Game::Collections
