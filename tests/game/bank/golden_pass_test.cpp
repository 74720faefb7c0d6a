#include "engine/core/container.h"
#include "engine/events/game_event_info_abstract.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/bank/product_groups.h"
#include "game/events/game_events_manager.h"
#include "tests/game/bank/bank_test.h"

#include <gmock/gmock.h>

namespace Game::Bank::ProductGroups
{
namespace
{

using OrvelEngine::GameEvents::EventState;

/// A golden pass whose event the test starts and whose purchase it watches.
class TestPass final : public OrvelEngine::GameEvents::GameEventInfoAbstract<GameEvents::GameEventType>,
                       public GameEvents::IGameEventGoldenPassInfo
{
public:
    EventState State() const override { return state; }
    GameEvents::GameEventType Type() const override { return GameEvents::GameEventType::GoldenPass; }
    bool Single() const override { return true; }
    TimeSpan Duration() const override { return {}; }
    TimeSpan CoolDown() const override { return {}; }
    OrvelEngine::GameEvents::IGameEvent* GameEvent() const override { return nullptr; }
    bool Paid() const override { return paid; }
    const std::string& Sku() const override { return sku; }
    int EnergyCapBonus() const override { return 20; }
    void Purchase() override
    {
        paid = true;
        ++purchases;
    }

    EventState state = EventState::Active;
    bool paid = false;
    std::string sku = "best_deal_1";
    int purchases = 0;

protected:
    void DestroyGameEventObject() override {}
};

class TestEvents final : public GameEvents::IGameEventsManager
{
public:
    OrvelEngine::IOrvelEvent<GameEvents::IGameEventInfo*>& OnEventActivate() override { return onActivate; }
    GameEvents::IStandaloneGameEventInfo* CurrentEventInfo() const override { return nullptr; }
    std::vector<GameEvents::IGameEventInfo*> RegisteredGameEvents() const override { return {pass.get()}; }
    void Initialize(std::function<bool(GameEvents::GameEventId, GameEvents::GameEventId)>) override {}
    std::vector<GameEvents::IGameEventInfo*> GetActiveEvents() const override { return {pass.get()}; }
    std::vector<GameEvents::IGameEventInfo*> GetAvailableEvents() const override { return {}; }
    GameEvents::IGameEventInfo* GetActiveEvent(const std::string& name) const override
    {
        return name == "golden_pass" ? pass.get() : nullptr;
    }

    OrvelEngine::OrvelEvent<GameEvents::IGameEventInfo*> onActivate;

    std::shared_ptr<TestPass> pass = std::make_shared<TestPass>();
};

class GoldenPassTest : public BankTest
{
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        CreateBank();
        Container::Register<GameEvents::IGameEventsManager>(events);
        ValueTable table;
        table.Set("EventName", "golden_pass");
        OrvelEngine::LuaScriptHelper lua;
        ASSERT_TRUE(group.TryCreate(lua, "ProductGroups[9]", table, ProductGroupType::GoldenPass));
    }

    std::shared_ptr<TestEvents> events = std::make_shared<TestEvents>();
    GoldenPassGroup group;
};

TEST_F(GoldenPassTest, ThePassIsOnSaleWhileItsEventRunsUnpaidAndMarksItselfPaidByItsProduct)
{
    EXPECT_FALSE(group.IsActive());
    EXPECT_TRUE(group.Items().empty());

    events->pass->state = EventState::Started;
    ASSERT_TRUE(group.IsActive());
    ASSERT_EQ(group.ItemsImpls().size(), 1U);
    const auto& content = group.ItemsImpls().front();
    EXPECT_EQ(content->StoreContent()->Sku(), "best_deal_1");
    EXPECT_TRUE(content->IsActive());

    group.OnPurchased("gold_1");
    EXPECT_FALSE(events->pass->paid);
    // Also for a purchase that the store finished at its start, whatever window there was.
    group.OnPurchased("BEST_DEAL_1");
    group.OnPurchased("best_deal_1");
    EXPECT_EQ(events->pass->purchases, 1);
    EXPECT_FALSE(group.IsActive());
    // The pack stays for the group's life.
    EXPECT_EQ(group.Items().size(), 1U);
}

} // namespace
} // namespace Game::Bank::ProductGroups
