#pragma once

#include "engine/core/container.h"
#include "engine/core/player_id_holder.h"
#include "engine/persistence/data_access.h"
#include "engine/scenes/location/location_scene.h"
#include "game/analytics/game_analytics_manager.h"
#include "game/economy/bank_manager.h"
#include "game/economy/currency_helper.h"
#include "game/economy/loot_box_manager.h"
#include "game/economy/player_game.h"
#include "platform/lua/lua_state.h"
#include "tests/support/scene_test.h"

#include <gmock/gmock.h>

#include <functional>

namespace Game
{

struct FixedPlayerId final : IPlayerIdHolder
{
    const std::string& Id() const override { return id; }

    std::string id = "player-1";
};

/// Writes each event down as one line.
struct EconomyAnalytics final : Analytics::AnalyticsManager, Analytics::IGameAnalyticsManager
{
    void Send(const Analytics::BaseAnalyticsEvent& event) override;
    void CurrencyAddEvent(CurrencyType currency, std::int64_t quantity, const std::string& source) override;
    void SpendEvent(CurrencyType currency, std::int64_t quantity, const std::string& spentOn) override;
    void SubscribeToAdManagerEvents(Ads::IGameAdManager&, Analytics::IFirebaseAnalyticsProvider&) override {}
    std::string GetCurrencyName(CurrencyType currency) const override { return EnumName(currency); }
    void SendTaskCompletedEvent(const std::string&, const std::string&) override {}

    std::vector<std::string> lines;
};

/// A shop with one window, which the test closes by calling `onClose`.
struct RecordingBank final : Bank::IBankManager
{
    bool OpenShop(CurrencyType currency, bool, Callback<void()> onCloseAction) override;
    bool OpenShop(Bank::ProductGroups::ProductGroupType group, bool, Callback<void()> onCloseAction) override;

    std::string section;
    Callback<void()> onClose;
};

struct PlainScene : LocationScene
{
    std::string GetLuaScriptPath() const override { return "plain_scene.lua"; }
    static void Describe(Type<PlainScene>& type);
};

/// Leaves it to the test to end the animation and to press the button.
struct RecordingOpeningScene final : PlainScene, Types::LootBoxes::ILootBoxOpeningScene
{
    void StartAnimation(std::shared_ptr<Types::LootBoxes::ILootBox> lootBox, Callback<void(bool)> onAnimationComplete,
                        Callback<void()> onClaim) override;
    bool FlagOpenBank() const override { return afterPurchase; }
    static void Describe(Type<RecordingOpeningScene>& type);

    std::vector<std::string> shownSources;
    Callback<void(bool)> complete;
    Callback<void()> claim;
    bool afterPurchase = false;
};

/// A new player with 100 of 100 energy, a unit every 180 s, and 50 gold, on a real database.
class EconomyTest : public Testing::SceneTest
{
protected:
    EconomyTest();
    ~EconomyTest() override;

    /// Quits, lets the time pass, and starts again, with the services that `registerServices` adds before the player.
    void RestartAfter(double seconds, const std::function<void()>& registerServices = nullptr);
    /// Lets wall time pass while the game runs.
    static void Skip(double seconds);

    std::int64_t Balance(CurrencyType currency) const { return player->GetCurrencyValue(currency); }
    /// Runs Lua that may use `LootBoxType` and `CurrencyType`, and gives its first result.
    Value Lua(const std::string& source);
    Types::Reward RewardOf(const std::string& luaTable);

    std::shared_ptr<PlayerGame> player;
    std::shared_ptr<Helpers::CurrencyHelper> helper;
    std::shared_ptr<Types::LootBoxes::LootBoxManager> lootBoxes;
    std::shared_ptr<EconomyAnalytics> analytics;

private:
    void StartEconomy();
    void StopEconomy();

    LuaState lua;
};

} // namespace Game
