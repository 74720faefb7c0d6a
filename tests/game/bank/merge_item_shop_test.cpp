#include "engine/core/container.h"
#include "engine/core/time/orvel_time.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/bank/merge_game_items_shop.h"
#include "game/economy/player_game.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"
#include "game/merge/common/storage/main_db_access.h"
#include "platform/time/clock.h"
#include "tests/support/game_test.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

namespace Game::Bank::ProductGroups
{
namespace
{

using testing::HasSubstr;

/// The shop of the real game, on its real script, made as the bank makes it.
class MergeItemShopTest : public Testing::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        StartGame();
        player = Container::Get<IPlayerGame>();
    }

    std::shared_ptr<MergeGameItemsShopGroup> Create()
    {
        auto shop = std::make_shared<MergeGameItemsShopGroup>();
        OrvelEngine::LuaScriptHelper lua;
        if (!shop->TryCreate(lua, "ProductGroups[7]", ValueTable(), ProductGroupType::MergeGameItemsShop))
        {
            return nullptr;
        }
        shop->OnTimerFinishEvent.AddListener(shop.get(), [this] { ++regenerations; });
        return shop;
    }

    static std::string Stock() { return DataAccess::Instance()->GlobalValueGetAs<std::string>("mg_shop_items"); }

    Ref<IPlayerGame> player;
    int regenerations = 0;
};

TEST_F(MergeItemShopTest, OpensAtItsLevelWithSixOffersAndATimerToTheNextRefreshOfTheDay)
{
    const auto shop = Create();
    ASSERT_TRUE(shop);
    EXPECT_FALSE(shop->IsActive());
    EXPECT_TRUE(shop->Items().empty());
    EXPECT_FALSE(shop->ResetTimer()->IsActive());
    EXPECT_EQ(shop->ReloadPriceDiamonds(), 10);
    EXPECT_THAT(shop->ReloadTime(), testing::ElementsAre(21600, 43200, 64800, 86400));

    player->SetLevel(4);
    ASSERT_TRUE(shop->IsActive());
    EXPECT_EQ(regenerations, 1);
    EXPECT_EQ(shop->Items().size(), 6U);
    ASSERT_TRUE(shop->ResetTimer()->IsActive());
    const int now = static_cast<int>(OrvelEngine::OrvelTime::Now().TimeOfDay().TotalSeconds());
    int next = 86400;
    for (const int time : {64800, 43200, 21600})
    {
        next = time > now ? time : next;
    }
    EXPECT_NEAR(shop->ResetTimer()->GetTimeRemains().TotalSeconds(), next - now, 1);
    EXPECT_THAT(Stock(), HasSubstr(R"("q":)"));

    // Every offer is marked as seen on the board.
    for (const auto& offer : shop->Offers())
    {
        EXPECT_TRUE(shop->ItemsPropertiesStorage()->IsItemVisibleOnBoard(offer.get())) << offer->ItemKey();
    }
}

TEST_F(MergeItemShopTest, APurchaseGoesToTheStackAndTheLastUnitStaysInStockAsSoldOut)
{
    player->SetLevel(5);
    DataAccess::Instance()->GlobalValueSet(
        "mg_shop_items", R"({"c":[{"t":"fl","l":2,"p":50,"ct":3,"q":1},{"t":"zz","l":1,"p":5,"ct":3,"q":3}]})");
    // Started in the morning with a timer that runs: the stored stock is what is on sale.
    Container::Get<ITimersScheduler>()->GetOrCreateTimer(MergeGameItemsShopGroup::TimerName,
                                                         MergeGameItemsShopGroup::TimerName, 3600);
    Testing::ExpectError("The main game has no item zz1; the offer is dropped");
    const auto shop = Create();
    ASSERT_EQ(shop->Offers().size(), 1U);
    EXPECT_EQ(regenerations, 0);

    MergeGameContent& offer = *shop->Offers().front();
    shop->Purchase(offer);
    EXPECT_EQ(Container::Get<MergeGames::MergeGame::IDbAccess>()->TryGetTopItemFromStack(), "fl2");
    EXPECT_EQ(offer.Quantity(), 0);
    EXPECT_FALSE(offer.IsActive());
    EXPECT_EQ(Stock(), R"({"c":[{"t":"fl","l":2,"p":50,"ct":3,"q":0}]})");
}

TEST_F(MergeItemShopTest, ARefreshTimeThatPassedWhileTheGameWasClosedRegeneratesOnceAtTheNextStart)
{
    player->SetLevel(4);
    {
        const auto shop = Create();
        ASSERT_TRUE(shop->ResetTimer()->IsActive());
    }
    const char* oneOffer = R"({"c":[{"t":"fl","l":1,"p":25,"ct":3,"q":3}]})";
    DataAccess::Instance()->GlobalValueSet("mg_shop_items", oneOffer);
    QuitGame();
    Clock::SkipWallTime(TimeSpan::FromHours(25));
    StartGame();
    player = Container::Get<IPlayerGame>();
    ASSERT_EQ(player->Level(), 4);

    const auto shop = Create();
    EXPECT_EQ(shop->Offers().size(), 6U);
    EXPECT_NE(Stock(), oneOffer);
    EXPECT_TRUE(shop->ResetTimer()->IsActive());
}

} // namespace
} // namespace Game::Bank::ProductGroups
