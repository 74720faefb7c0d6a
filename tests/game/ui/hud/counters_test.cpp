/*
 * Changes the player's balances and then runs frames to check what the HUD shows: counting
 * figures, the energy timer and sign, spins, the plus button and the icons that fly to a counter.
 * The tests start from the player and screen that HudTest builds, so the opening 100 gold and 84
 * energy enter into the expected numbers. Changes go in through the player or the counters
 * manager, and results are read back from the screen's nodes.
 */
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/transaction_scope.h"
#include "game/ui/hud/energy_info.h"
#include "platform/time/clock.h"
#include "tests/game/ui/hud/hud_test.h"
#include "tests/support/log_watch.h"

#include <functional>
#include <limits>

namespace Game
{
namespace
{

using enum CurrencyType;
using CountersTest = HudTest;
using FlightTest = HudTest;

TEST_F(CountersTest, CountsToTheBalanceInTimeAndNeverPastIt)
{
    const auto& gold = Part<UI::GoldInfo>("GoldCounter");
    // The times follow the size of the step, not its direction: 30 gold up or down takes 0.6 s,
    // which is 36 frames, while the two huge steps take 1.5 s, or 90. The largest 64-bit value is
    // there to show that the count does not overflow on its way.
    const std::pair<std::int64_t, double> steps[] = {
        {130, 0.6}, {100, 0.6}, {std::numeric_limits<std::int64_t>::max(), 1.5}, {10'000, 1.5}};
    for (const auto& [balance, seconds] : steps)
    {
        // This form of minmax returns copies, so the range stays fixed while the figure moves. It
        // has to be taken before the balance changes, and it catches a count that overshoots or
        // starts the wrong way.
        const auto [low, high] = std::minmax<std::int64_t>({gold.CurrentValue(), balance});
        player->ModifyCurrency(Gold, balance - gold.CurrentValue());
        int frames = 0;
        for (; gold.CurrentValue() != balance && frames < 200; ++frames)
        {
            StepFrames();
            ASSERT_TRUE(gold.CurrentValue() >= low && gold.CurrentValue() <= high) << gold.CurrentValue();
        }
        EXPECT_NEAR(frames / 60.0, seconds, 0.04) << balance;
    }
    EXPECT_EQ(Figure("GoldCounter"), "10,000");
    EXPECT_EQ(Figure("DiamondsCounter"), "0");
}

TEST_F(CountersTest, AChangeDuringTheCountTurnsOrStopsIt)
{
    const auto& gold = Part<UI::GoldInfo>("GoldCounter");
    player->ModifyCurrency(Gold, 50);
    Wait(0.5);
    const std::int64_t shown = gold.CurrentValue();
    // The balance is 150 and becomes exactly the figure on show: at 130, for example, the change
    // is -20. The count then has nowhere to go and must stay put, not run on to 150.
    player->ModifyCurrency(Gold, shown - 150);
    Wait(1);
    EXPECT_EQ(gold.CurrentValue(), shown);

    player->ModifyCurrency(Gold, 1000);
    Wait(0.5);
    player->ModifyCurrency(Gold, -1000 - shown);
    Wait(1.6);
    EXPECT_EQ(gold.CurrentValue(), 0);
}

TEST_F(CountersTest, OnlyTheNewestCounterWaitsAndItLiesOverTheOldOne)
{
    NodeOf("Cover").SetActive(true);
    EXPECT_LT((CentreOf("SecondGold") - CentreOf("GoldCounter")).Magnitude(), 0.01f);
    EXPECT_EQ(counters->GetHandler(Gold), &Part<UI::GoldInfo>("SecondGold"));

    counters->SuspendUpdate(true);
    player->ModifyCurrency(Gold, 10);
    Wait(1);
    EXPECT_EQ(Figure("SecondGold"), "100");
    EXPECT_EQ(Figure("GoldCounter"), "110");

    // Switching a counter off ends its wait.
    NodeOf("Cover").SetActive(false);
    EXPECT_EQ(counters->GetHandler(Gold), &Part<UI::GoldInfo>("GoldCounter"));
    NodeOf("Cover").SetActive(true);
    // Read with no frame in between: a counter that is switched on shows the balance at once, 110
    // here, and does not count up to it. Updates were not resumed by a call, yet the next change
    // gets through.
    EXPECT_EQ(Figure("SecondGold"), "110");
    player->ModifyCurrency(Gold, 10);
    Wait(1);
    EXPECT_EQ(Figure("SecondGold"), "120");
}

TEST_F(CountersTest, EnergyShowsItsTimerItsBarAndInfiniteEnergy)
{
    NodeOf("EnergyBar").SetActive(true);
    EXPECT_FLOAT_EQ(Part<Slider>("EnergyBar").NormalizedValue(), 0.84f);
    Wait(19.5);
    EXPECT_THAT(Figure("Timer"), testing::AnyOf("02:41", "02:42"));
    KeepScreenshot("energy");

    // The count that is under way must not write over the sign.
    player->ModifyCurrency(Energy, -50);
    Wait(0.1);
    player->EnergyHandler()->AddInfiniteEnergyTime(600);
    Wait(2);
    EXPECT_EQ(Figure("EnergyCounter"), "");
    EXPECT_TRUE(NodeOf("Infinite").ActiveSelf());
    EXPECT_FALSE(Part<Button>("EnergyCounter").Interactable());
    EXPECT_FLOAT_EQ(Part<Slider>("EnergyBar").NormalizedValue(), 1);
    // After 2 s of 600 the timer stands near 09:58. The sign before it tells this countdown from
    // the refill's, whose text is the bare figure.
    EXPECT_THAT(Figure("Timer"), testing::HasSubstr(">09:5"));
    KeepScreenshot("infinite");

    Clock::SkipWallTime(TimeSpan::FromSeconds(600));
    StepFrames(2);
    // Compares with the player's balance, not a fixed number, because energy may have been
    // refilled during the skipped ten minutes.
    EXPECT_EQ(Figure("EnergyCounter"), std::to_string(player->GetCurrencyValue(Energy)));
    EXPECT_FALSE(NodeOf("Infinite").ActiveSelf());

    // From 34 or more, another 100 reaches the cap, and with nothing left to refill the timer
    // goes.
    player->ModifyCurrency(Energy, 100);
    EXPECT_FALSE(NodeOf("Timer").ActiveSelf());
}

TEST_F(CountersTest, EnergyUndoneByAFailedActionShowsAgainAsTheBalanceIs)
{
    // The refill runs at 84 of 100; each action fails after its change, so the change is undone.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"infinite", [&] { player->EnergyHandler()->AddInfiniteEnergyTime(600); }},
        {"refill to the cap", [&] { player->ModifyCurrency(Energy, 16); }},
        {"refill and infinite",
         [&] {
             player->ModifyCurrency(Energy, 16);
             player->EnergyHandler()->AddInfiniteEnergyTime(600);
         }},
    };
    for (const auto& [name, change] : changes)
    {
        {
            const OrvelEngine::TransactionScope action;
            change();
            Wait(1);
            Testing::ExpectError("no such table");
            // The failed statement is what makes the scope undo its changes when it closes. The
            // next case thereby starts from 84 again.
            EXPECT_FALSE(OrvelEngine::DataRequesterLocal::Instance()->ExecuteQuery("UPDATE missing SET a = 1;"));
        }
        Wait(2);
        EXPECT_EQ(player->GetCurrencyValue(Energy), 84) << name;
        EXPECT_FALSE(player->EnergyHandler()->InfiniteEnergy()) << name;
        EXPECT_TRUE(player->EnergyHandler()->EnergyTimer()->IsActive()) << name;
        EXPECT_EQ(Figure("EnergyCounter"), "84") << name;
        EXPECT_FALSE(NodeOf("Infinite").ActiveSelf()) << name;
        EXPECT_TRUE(Part<Button>("EnergyCounter").Interactable()) << name;
        EXPECT_TRUE(NodeOf("Timer").ActiveSelf()) << name;
        EXPECT_THAT(Figure("Timer"), testing::Not(testing::HasSubstr(">"))) << name;
    }
}

TEST_F(CountersTest, SpinsShowFromTwoOn)
{
    NodeOf("Spins").SetActive(true);
    player->ModifyCurrency(Spins, 1);
    EXPECT_FALSE(NodeOf("Spins").ActiveSelf());
    player->ModifyCurrency(Spins, 1);
    EXPECT_TRUE(NodeOf("Spins").ActiveSelf());
    EXPECT_EQ(Figure("Spins"), "Spins: 2");
    player->ModifyCurrency(Spins, -1);
    EXPECT_FALSE(NodeOf("Spins").ActiveSelf());
}

TEST_F(CountersTest, ThePlusOpensTheBankAndWithoutOneLeavesItsRoomToTheFigure)
{
    EXPECT_FALSE(NodeOf("Shop").ActiveSelf());
    EXPECT_FALSE(NodeOf("Hud").GetComponentInChildren<Button>());
    const float widthAlone = Part<Text>("GoldCounter").GetRectTransform().Size().x;

    const auto bank = std::make_shared<RecordingBank>();
    // The counters take up the bank when the screen is built, so it is registered first and the
    // screen is then replaced. The width had to be copied before that, as the old nodes go with
    // the old screen.
    Container::Register<Bank::IBankManager>(bank);
    ShowScreen();
    KeepScreenshot("plus");
    const RectTransform& plus = Part<Button>("GoldCounter").GetRectTransform();
    EXPECT_NEAR(Part<Text>("GoldCounter").GetRectTransform().Size().x + plus.Size().x, widthAlone, 0.01f);
    TapAt(plus.ScreenBounds().Center());
    EXPECT_EQ(bank->section, "Gold");
    TapAt(CentreOf("Shop"));
    EXPECT_EQ(bank->section, "Diamonds");
}

TEST_F(FlightTest, AnIconStartsWhereItWasAndLandsOnItsCounterOrOffTheScreen)
{
    const Vector2 coin = counters->GetHandler(Gold)->AnimationTarget()->ScreenBounds().Center();
    const Vector2 fallback = UI::CurrencyUIHandlerStub::Instance()->AnimationTarget()->ScreenBounds().Center();
    // Gold has a counter to fly to, while stars go to the stub's target.
    for (const auto& [currency, target] : {std::pair{Gold, coin}, std::pair{Stars, fallback}})
    {
        const Ref icon = &Node::Create("Icon", &NodeOf("Buy")).AddComponent<RectTransform>();
        icon->StretchToParent();
        const Rect start = icon->ScreenBounds();
        std::vector<bool> reports;
        counters->AnimateCharging(icon->GetNode(), currency,
                                  {player.get(), [&](bool forced) { reports.push_back(forced); }});
        EXPECT_LT((icon->ScreenBounds().Min() - start.Min()).Magnitude(), 0.01f);

        Wait(0.72);
        EXPECT_LT((icon->ScreenBounds().Center() - target).Magnitude(), 0.01f);
        EXPECT_TRUE(reports.empty());
        Wait(0.1);
        // The flight ends between 0.72 and 0.82 s: the icon is destroyed, which empties the Ref,
        // and the callback gets false once.
        EXPECT_FALSE(icon);
        EXPECT_THAT(reports, testing::ElementsAre(false));
    }
}

TEST_F(FlightTest, AFlightThatIsCutShortOrHasNoTargetStillReports)
{
    std::vector<bool> reports;
    const Callback<void(bool)> report(player.get(), [&](bool forced) { reports.push_back(forced); });
    Node& icon = Node::Create("Icon", screen);
    counters->AnimateCharging(icon, Gold, report);
    Wait(0.2);
    icon.Destroy();
    Wait(1);
    EXPECT_THAT(reports, testing::ElementsAre(true));

    Testing::ExpectError("Handler is not registered!");
    UI::CurrencyUIHandlerStub::Instance()->Destroy();
    StepFrames();
    Node& star = Node::Create("Icon", screen);
    counters->AnimateCharging(star, Stars, report);
    // With no target there is no flight: false comes at once, with no frame run, and the icon
    // stays where it was.
    EXPECT_THAT(reports, testing::ElementsAre(true, false));
    EXPECT_EQ(star.Parent(), screen.Get());
}

} // namespace
} // namespace Game
