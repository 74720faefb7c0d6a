#include "engine/core/container.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/bank/product_groups.h"
#include "game/events/game_events_manager.h"
#include "tests/game/bank/bank_test.h"

#include <gmock/gmock.h>

namespace Game::Bank::ProductGroups
{
namespace
{

class GoldenPassTest : public BankTest
{
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        CreateBank();
        ValueTable table;
        table.Set("EventName", "event_golden_pass");
        OrvelEngine::LuaScriptHelper lua;
        ASSERT_TRUE(group.TryCreate(lua, "ProductGroups[9]", table, ProductGroupType::GoldenPass));
        for (GameEvents::IGameEventInfo* info :
             Container::Get<GameEvents::IGameEventsManager>()->RegisteredGameEvents())
        {
            if (info->Name() == "event_golden_pass")
            {
                pass = dynamic_cast<GameEvents::IGameEventGoldenPassInfo*>(info);
            }
        }
        ASSERT_NE(pass, nullptr);
    }

    GoldenPassGroup group;
    GameEvents::IGameEventGoldenPassInfo* pass = nullptr;
};

TEST_F(GoldenPassTest, ThePassIsOnSaleWhileItsEventRunsUnpaidAndMarksItselfPaidByItsProduct)
{
    EXPECT_FALSE(group.IsActive());
    EXPECT_TRUE(group.Items().empty());

    pass->Activate();
    ASSERT_TRUE(pass->Start());
    ASSERT_TRUE(group.IsActive());
    ASSERT_EQ(group.ItemsImpls().size(), 1U);
    const auto& content = group.ItemsImpls().front();
    EXPECT_EQ(content->StoreContent()->Sku(), "golden_pass");
    EXPECT_TRUE(content->IsActive());

    group.OnPurchased("gold_1");
    EXPECT_FALSE(pass->Paid());
    // Also for a purchase that the store finished at its start, whatever window there was.
    group.OnPurchased("GOLDEN_PASS");
    EXPECT_TRUE(pass->Paid());
    EXPECT_FALSE(group.IsActive());
    // The pack stays for the group's life.
    EXPECT_EQ(group.Items().size(), 1U);
}

} // namespace
} // namespace Game::Bank::ProductGroups
