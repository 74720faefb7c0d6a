/*
 * Runs the in-game item shop inside a started game and checks when its stock is drawn, sold, saved
 * and read back. Each test raises the player's level to open the shop, and several then overwrite
 * the saved stock and restart, since a start is when the shop reads it. Time is moved through the
 * platform clock, so refreshes that are hours away come at once. The fixture counts regenerations
 * through a listener that has to be attached to the shop of the current run.
 */
#include "engine/core/container.h"
#include "engine/core/time/orvel_time.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/timers/scheduled_timer.h"
#include "game/bank/merge_game_items_shop.h"
#include "game/economy/bank_manager.h"
#include "game/economy/player_game.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"
#include "game/merge/common/storage/main_db_access.h"
#include "platform/time/clock.h"
#include "tests/game/bank/bank_test.h"
#include "tests/support/log_watch.h"
#include "tests/support/time_zone.h"

#include <gmock/gmock.h>

namespace Game::Bank::ProductGroups
{
namespace
{

using testing::HasSubstr;

/// The game's own shop, on its real script.
class MergeItemShopTest : public BankTest
{
protected:
    MergeGameItemsShopGroup* Shop()
    {
        auto* shop = dynamic_cast<MergeGameItemsShopGroup*>(
            Container::Get<IBankManager>()->TryGetProductGroup(ProductGroupType::MergeGameItemsShop));
        // Hooks a shop once, on the first call that finds it. Without the check each call would
        // add a listener, and one refresh would count several times.
        if (shop && !listened.Get())
        {
            listened = shop;
            shop->OnTimerFinishEvent.AddListener(shop, [this] { ++regenerations; });
        }
        return shop;
    }

    static IPlayerGame& Player() { return *Container::Get<IPlayerGame>(); }
    static std::string Stock() { return DataAccess::Instance()->GlobalValueGetAs<std::string>("mg_shop_items"); }
    static void SetStock(const char* text) { DataAccess::Instance()->GlobalValueSet("mg_shop_items", text); }

    /// Quits, lets the wall clock run on, and starts again.
    void Restart(double hours)
    {
        // Forgets the shop of the run that ends, so that the next call of Shop() listens to the
        // new one. The count itself carries on.
        listened = nullptr;
        QuitGame();
        // The clock moves between the two runs, so the next start finds the time already changed.
        // Negative hours set it back.
        Clock::SkipWallTime(TimeSpan::FromHours(hours));
        StartGame();
        StartBank();
    }

    Ref<MergeGameItemsShopGroup> listened;
    int regenerations = 0;
};

TEST_F(MergeItemShopTest, OpensAtItsLevelWithSixOffersAndATimerToTheNextRefreshOfTheDay)
{
    MergeGameItemsShopGroup* shop = Shop();
    ASSERT_TRUE(shop);
    EXPECT_FALSE(shop->IsActive());
    EXPECT_TRUE(shop->Items().empty());
    EXPECT_FALSE(shop->ResetTimer()->IsActive());
    EXPECT_EQ(shop->ReloadPriceDiamonds(), 10);
    // Seconds since midnight: 6, 12 and 18 o'clock, and the midnight that ends the day.
    EXPECT_THAT(shop->ReloadTime(), testing::ElementsAre(21600, 43200, 64800, 86400));

    // The draw happens within this call. It is counted because Shop() was called, and so listened
    // to, beforehand.
    Player().SetLevel(4);
    ASSERT_TRUE(shop->IsActive());
    EXPECT_EQ(regenerations, 1);
    EXPECT_EQ(shop->Items().size(), 6U);
    ASSERT_TRUE(shop->ResetTimer()->IsActive());
    const int now = static_cast<int>(OrvelEngine::OrvelTime::Now().TimeOfDay().TotalSeconds());
    int next = 86400;
    for (const int time : {64800, 43200, 21600})
    {
        // Going from the latest time to the earliest leaves the nearest one ahead. At 50000 only
        // 64800 is taken; at 70000 none is, and 86400 stays.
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
    Player().SetLevel(5);
    ASSERT_TRUE(Shop()->ResetTimer()->IsActive());
    // Stock of older content, which had an item that the main game has no more.
    SetStock(R"({"c":[{"t":"fl","l":2,"p":50,"ct":3,"q":1},{"t":"zz","l":1,"p":5,"ct":3,"q":3}]})");
    Testing::ExpectError("The main game has no item zz1; the offer is dropped");
    // No time passes, so the stock written above is read back rather than replaced by a refresh.
    Restart(0);
    MergeGameItemsShopGroup* shop = Shop();
    ASSERT_EQ(shop->Offers().size(), 1U);

    MergeGameContent& offer = *shop->Offers().front();
    shop->Purchase(offer);
    EXPECT_EQ(Container::Get<MergeGames::MergeGame::IDbAccess>()->TryGetTopItemFromStack(), "fl2");
    EXPECT_EQ(offer.Quantity(), 0);
    EXPECT_FALSE(offer.IsActive());
    // The sold offer stays in the record with a quantity of 0, while the dropped zz1 is no longer
    // written.
    EXPECT_EQ(Stock(), R"({"c":[{"t":"fl","l":2,"p":50,"ct":3,"q":0}]})");
}

TEST_F(MergeItemShopTest, ARefreshTimeThatPassedWhileTheGameWasClosedRegeneratesOnceAtTheNextStart)
{
    Player().SetLevel(4);
    ASSERT_TRUE(Shop()->ResetTimer()->IsActive());
    const char* oneOffer = R"({"c":[{"t":"fl","l":1,"p":25,"ct":3,"q":3}]})";
    SetStock(oneOffer);
    // More than a whole day, so a refresh time goes by whatever the hour at which the test runs.
    // Six offers instead of the one written then show a new draw.
    Restart(25);

    EXPECT_EQ(Shop()->Offers().size(), 6U);
    EXPECT_NE(Stock(), oneOffer);
    EXPECT_TRUE(Shop()->ResetTimer()->IsActive());
}

TEST_F(MergeItemShopTest, AStockRecordThatLeavesNothingToSellIsDrawnAnewAtTheNextStart)
{
    Player().SetLevel(4);
    ASSERT_TRUE(Shop()->ResetTimer()->IsActive());
    // The first record breaks off in the middle of an entry; the second can be read, but its one
    // item is unknown. Both have to end in a full new stock.
    const struct
    {
        const char* record;
        const char* error;
    } cases[]{
        {R"({"c":[{"t":"fl","l":1,"p":25,)", "TryCreate. Can't read the stock"},
        {R"({"c":[{"t":"zz","l":1,"p":5,"ct":3,"q":3}]})", "The main game has no item zz1; the offer is dropped"},
    };
    for (const auto& test : cases)
    {
        SetStock(test.record);
        Testing::ExpectError(test.error);
        Restart(0.1);
        EXPECT_EQ(Shop()->Offers().size(), 6U) << test.record;
        EXPECT_THAT(Stock(), HasSubstr(R"("q":)")) << test.record;
        EXPECT_TRUE(Shop()->ResetTimer()->IsActive()) << test.record;
    }
}

TEST_F(MergeItemShopTest, AShopKeptFromTheRunBeforeASoftRestartLeavesTheNewShopsRefreshInPlaceWhenItGoes)
{
    // Set before the first call of Shop(), so the opening draw is not counted and the count is
    // still 0 after the restart.
    Player().SetLevel(4);
    // As a script may keep it, and let it go once the next run's shop has taken the refresh's handler.
    std::shared_ptr<MergeGameItemsShopGroup> kept = SharedFrom(Shop());
    ASSERT_TRUE(kept);
    listened = nullptr;
    SoftRestart();
    StartBank();
    MergeGameItemsShopGroup* shop = Shop();
    ASSERT_TRUE(shop && shop != kept.get() && shop->IsActive());
    // The old shop goes while the new one's timer runs. If it took the refresh's handler along,
    // the wait below would end without a regeneration.
    kept.reset();

    Clock::SkipWallTime(shop->ResetTimer()->GetTimeRemains() + TimeSpan::FromSeconds(1));
    ASSERT_TRUE(StepUntil([this] { return regenerations > 0; }));
    EXPECT_EQ(regenerations, 1);
    EXPECT_TRUE(shop->ResetTimer()->IsActive());
}

TEST_F(MergeItemShopTest, AClockSetBackKeepsTheRefreshAtTheNextTimeOfTheDayWithTheSameStock)
{
    Player().SetLevel(4);
    ASSERT_TRUE(Shop()->ResetTimer()->IsActive());
    const std::string stock = Stock();
    Testing::AllowError("Session stop time is earlier than start time");
    Restart(-30);

    MergeGameItemsShopGroup* shop = Shop();
    EXPECT_EQ(Stock(), stock);
    ASSERT_TRUE(shop->ResetTimer()->IsActive());
    const int now = static_cast<int>(OrvelEngine::OrvelTime::Now().TimeOfDay().TotalSeconds());
    // The times ascend and end with 86400, which is above any time of day in seconds, so a match
    // is always found and can be dereferenced.
    const int next = *std::ranges::find_if(shop->ReloadTime(), [now](int time) { return time > now; });
    EXPECT_NEAR(shop->ResetTimer()->GetTimeRemains().TotalSeconds(), next - now, 1);
}

TEST_F(MergeItemShopTest, TheRefreshComesAtItsTimeOfTheDayOnTheDayThatTheClocksGoBack)
{
    const Testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // Half past one in the morning; at three the clocks go back to two, so six comes five and a half hours later.
    Clock::SetUtcNow(DateTime(2026, 10, 24, 23, 30, 0, DateTimeKind::Utc));

    // The timer is set here, after the zone and the clock. It is 01:30 at UTC+2, and six o'clock
    // at UTC+1 is 05:00 UTC, which makes 5.5 hours; subtracting the clock readings would give 4.5.
    Player().SetLevel(4);
    ASSERT_TRUE(Shop()->ResetTimer()->IsActive());
    EXPECT_NEAR(Shop()->ResetTimer()->GetTimeRemains().TotalHours(), 5.5, 0.001);
}

} // namespace
} // namespace Game::Bank::ProductGroups
