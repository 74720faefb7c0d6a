#pragma once

#include "game/economy/product_groups.h"
#include "game/merge/common/model/board_item.h"

namespace OrvelEngine
{
class LocaleGroup;
}

namespace Game
{
class IPlayerGame;
}

namespace Game::MergeGames::MergeGame
{
class IDbAccess;
class MergeGameSettings;
class ItemsPropertiesStorage;
} // namespace Game::MergeGames::MergeGame

namespace Game::Bank::ProductGroups
{

/// One offer of the merge item shop. The shop's script makes them: `MergeGameContent("fl", 3, 20, CurrencyType.Gold,
/// 2)`.
class MergeGameContent final : public IMergeGameContent, public MergeGames::Common::IBoardItem
{
public:
    MergeGameContent() = default;
    MergeGameContent(std::string chain, int level, int price, CurrencyType currency, int quantity);

    bool IsActive() const override { return quantity > 0; }
    const std::string& Type() const override { return chain; }
    int Level() const override { return level; }
    int Price() const override { return price; }
    CurrencyType Currency() const override { return currency; }
    int Quantity() const override { return quantity; }
    std::string ItemKey() const override;
    void SetQuantity(int value) { quantity = value; }

    void MapJson(JsonMapper& json);
    static void Describe(Platform::Type<MergeGameContent>& type);

private:
    std::string chain;
    int level = 0;
    int price = 0;
    CurrencyType currency = CurrencyType::Unknown;
    int quantity = 0;
};

/// The list that the shop's script fills with offers.
class MergeGameContentList final : public virtual Object
{
public:
    void Add(std::shared_ptr<MergeGameContent> offer);
    int Count() const { return static_cast<int>(offers.size()); }

    static void Describe(Platform::Type<MergeGameContentList>& type);

    std::vector<std::shared_ptr<MergeGameContent>> offers;
};

/// The shop of main-game items for a game currency. Its script "shop_items.lua" of the main game chooses the offers
/// for the player's level and tasks, and sets the refresh times of the day and the price of a refresh. The stock is
/// regenerated at those times, kept in the database between runs, and what is bought goes to the main game's stack.
/// The shop also owns the main game's map of seen items, so that what it offers counts as seen on the board.
class MergeGameItemsShopGroup final : public IMergeGameItemsShopGroup
{
public:
    static constexpr const char* TimerName = "merge_game_shop_timer";
    static constexpr const char* StockValueName = "mg_shop_items";
    static constexpr const char* ScriptName = "shop_items.lua";
    static constexpr const char* ItemNamesGroup = "__mg__items";

    MergeGameItemsShopGroup();
    ~MergeGameItemsShopGroup() override;

    ProductGroupType Type() const override { return type; }
    const std::vector<std::shared_ptr<IContent>>& Items() const override { return items; }
    void Refresh(OrvelEngine::LuaScriptHelper&) override {}
    /// Needs nothing of the bank's configuration entry; fails when the shop's script cannot be loaded.
    bool TryCreate(OrvelEngine::LuaScriptHelper& lua, const std::string& prefix, const Table& table,
                   ProductGroupType groupType) override;
    /// Open above the script's level.
    bool IsActive() const override;

    bool GenNewItemsList() override;
    void Serialize() override;
    int ReloadPriceDiamonds() const override { return reloadPriceDiamonds; }
    void SetReloadPriceDiamonds(int value) { reloadPriceDiamonds = value; }
    int ItemShopIsShownAfterLevel() const { return itemShopIsShownAfterLevel; }
    void SetItemShopIsShownAfterLevel(int value) { itemShopIsShownAfterLevel = value; }
    /// For the script: one refresh time, in seconds after local midnight. List them ascending and end with 86400.
    void AddReloadTimerValue(int seconds) { reloadTime.push_back(seconds); }
    const std::vector<int>& ReloadTime() const { return reloadTime; }
    OrvelEngine::IScheduledTimer* ResetTimer() const override { return resetTimer.get(); }
    void Purchase(MergeGameContent& offer) override;
    void ShowItemInfo(const MergeGameContent& offer) override;
    std::shared_ptr<MergeGames::Common::ItemsPropertiesStorageAbstract> ItemsPropertiesStorage() const override;
    const std::vector<std::shared_ptr<MergeGameContent>>& Offers() const { return contents; }

    static void Describe(Platform::Type<MergeGameItemsShopGroup>& type);

private:
    /// Loads the script for one call; false when it cannot be loaded.
    bool RunScript(const Callback<void(OrvelEngine::LuaScriptHelper&)>& step);
    void FetchSettings(OrvelEngine::LuaScriptHelper& lua);
    void GetShopItems(OrvelEngine::LuaScriptHelper& lua);
    void Regenerate();
    void TryStartTimer();
    /// From now to the first refresh time of the day still to come; none after the last.
    std::optional<int> SecondsToNextRefresh() const;
    void OnLevelChanged(int level);
    void SetContents(std::vector<std::shared_ptr<MergeGameContent>> offers);
    /// Leaves out offers whose chain or level the main game does not have, as stock of older content may hold.
    std::vector<std::shared_ptr<MergeGameContent>> KnownOffers(
        std::vector<std::shared_ptr<MergeGameContent>> offers) const;

    ProductGroupType type = ProductGroupType::MergeGameItemsShop;
    int reloadPriceDiamonds = 0;
    int itemShopIsShownAfterLevel = 0;
    std::shared_ptr<OrvelEngine::IScheduledTimer> resetTimer;
    std::vector<int> reloadTime;
    std::shared_ptr<MergeGames::MergeGame::ItemsPropertiesStorage> itemsPropertiesStorage;
    std::vector<std::shared_ptr<MergeGameContent>> contents;
    std::vector<std::shared_ptr<IContent>> items;
    std::shared_ptr<MergeGames::MergeGame::IDbAccess> dbAccess;
    std::shared_ptr<MergeGames::MergeGame::MergeGameSettings> settings;
    std::shared_ptr<OrvelEngine::LocaleGroup> locale;
    Ref<IPlayerGame> player;
    bool listensToLevel = false;
};

} // namespace Game::Bank::ProductGroups
