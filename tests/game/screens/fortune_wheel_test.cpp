/*
 * Plays the fortune wheel in the real game and checks what a spin costs, what it pays and when it
 * is saved, for tokens, diamonds and videos. The fixture starts the game with a fake ad network
 * and opens the window; a test then seeds the random generator so that the next spin stops where
 * it wants, clicks, and steps time. Balances are compared with the saved data, because a prize is
 * paid when the spin starts and not when it stops. A second fixture adds a local configuration
 * server for remote prices, and a last test checks the price list without a game.
 */
#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/game_remote_config.h"
#include "game/economy/loot_box_manager.h"
#include "game/economy/player_game.h"
#include "game/economy/reward.h"
#include "game/screens/fortune_wheel/win_fortune_wheel.h"
#include "platform/json/json_mapper.h"
#include "platform/os/device.h"
#include "platform/os/random.h"
#include "platform/os/settings.h"
#include "platform/services/remote_config_source.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"
#include "tests/support/fake_ad_sdk.h"
#include "tests/support/game_test.h"
#include "tests/support/loopback_server.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <numbers>

namespace Game::Windows
{
namespace
{

using enum CurrencyType;
using testing::ElementsAre;
using UI::FortuneWheel::FortuneWheelSettings;

/// The gold or diamonds of a sector's prize; nothing for another prize.
std::optional<CurrencyValue> CoinsOf(const WinFortuneWheel::Sector& sector)
{
    // Null when the sector holds a loot box, which then counts as no currency at all.
    const auto* reward = std::get_if<std::shared_ptr<Types::Reward>>(&sector.reward);
    const auto currencies = reward ? (*reward)->GetFilteredItems<Types::RewardItemCurrency>()
                                   : std::vector<std::shared_ptr<Types::RewardItemCurrency>>{};
    // Exactly one currency item is required, so a mixed prize is refused as well and callers can
    // compare a single balance.
    if (currencies.size() != 1 ||
        (currencies[0]->CurrencyValue().Currency != Gold && currencies[0]->CurrencyValue().Currency != Diamonds))
    {
        return std::nullopt;
    }
    return currencies[0]->CurrencyValue();
}

bool IsChest(const WinFortuneWheel::Sector& sector)
{
    return std::holds_alternative<std::shared_ptr<Types::LootBoxes::ILootBox>>(sector.reward);
}

/// The real game and wheel, with an ad network whose videos the test closes.
class FortuneWheelTest : public Testing::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The fake network is in place, with a video ready, before the game starts.
        Platform::SetSharedAdSdk(ads);
        ads->SetAvailable(true);
        StartGame();
        // Fetched after the start, because each test starts a new game with its own player.
        player = Container::Get<IPlayerGame>();
    }

    /// Plays the video that the button asks for to its end; a rewarded one spins to a sector of coins.
    void WatchVideo(Testing::FakeAdSdk::Reward reward) const
    {
        ads->reward = reward;
        Click("AdSpin");
        ASSERT_TRUE(ads->showing);
        // Seeded after the video has begun and just before it closes, since the close is what
        // leads to the spin; random numbers drawn in between would spoil the pick. For a video
        // without a reward the seed isn't used.
        RigNextPick([](const auto& sector) { return CoinsOf(sector).has_value(); });
        ads->Close();
        Wait(0.7);
        ads->SetAvailable(true);
    }

    WinFortuneWheel& Open()
    {
        // Replaces the window of an earlier call, so references to the sectors or nodes of that
        // one must not be used afterwards.
        window = Container::Get<IWindowsManager>()->OpenWindow<WinFortuneWheel>();
        Wait(1);
        return *window;
    }

    Node& Part(std::string_view name) const { return *window->GetNode().FindDescendant(name); }
    std::string Caption(std::string_view name) const { return Part(name).GetComponentInChildren<Text>()->GetText(); }
    // Raises the click event itself instead of a touch on the screen, so whether the button can be
    // seen has to be checked separately.
    void Click(std::string_view name) const { Part(name).GetComponent<Button>()->OnClick.Invoke(); }

    /// Makes the next pick a sector that `wanted` accepts, and gives that sector.
    template <class Condition>
    const WinFortuneWheel::Sector& RigNextPick(Condition wanted) const
    {
        // Tries the seeds 1, 2, 3 and so on until the wheel's own pick is accepted. If seeds 1 and
        // 2 give a chest and 3 gives gold, the search ends at 3. At least one sector must be
        // acceptable, or the loop doesn't end.
        for (std::uint64_t seed = 1;; ++seed)
        {
            Random::Seed(seed);
            const auto& sector = window->Sectors()[static_cast<std::size_t>(window->GetRandomSector())];
            if (wanted(sector))
            {
                // The trial has used up random numbers, so the seed is set again and the real spin
                // repeats the same pick. Nothing else may draw a random number before it.
                Random::Seed(seed);
                return sector;
            }
        }
    }

    void FinishSpin() const
    {
        ASSERT_TRUE(StepUntil([this] { return !window->IsSpinning(); }, 20));
    }

    std::int64_t Balance(CurrencyType currency) const { return player->GetCurrencyValue(currency); }
    /// The gold and diamonds as the save holds them.
    static std::int64_t SavedCoins(std::string_view currency)
    {
        // Read from the stored data and not from the player, to see what would be left if the game
        // ended now. A currency that was never saved counts as 0.
        return DataAccess::Instance()->GlobalValueGetAs<std::int64_t>(std::string(currency), 0);
    }

    std::shared_ptr<Testing::FakeAdSdk> ads = std::make_shared<Testing::FakeAdSdk>();
    Ref<IPlayerGame> player;
    // Can become empty when the window goes; the tests check it before use where that may happen.
    Ref<WinFortuneWheel> window;
};

TEST_F(FortuneWheelTest, ATokenStartsTheTimerThenDiamondSpinsClimbInPriceAndPayDoubleUntilTheTimerEnds)
{
    player->ModifyCurrency(Spins, 1);
    // More than enough for the four paid spins below, which cost 10 + 15 + 20 + 20 = 65 at most,
    // so a refusal for lack of diamonds can't occur.
    player->ModifyCurrency(Diamonds, 1000);
    Open();
    EXPECT_EQ(window->CurrentState(), WinFortuneWheel::State::Tokens);
    EXPECT_EQ(Caption("Spin"), "Spin!");
    EXPECT_FALSE(Part("AdSpin").ActiveSelf());
    EXPECT_FALSE(Part("Timer").ActiveSelf());

    RigNextPick([](const auto& sector) { return CoinsOf(sector).has_value(); });
    Click("Spin");
    // The token is gone at the click, while the wheel still turns, and the wait for the next free
    // one starts at the same moment.
    EXPECT_EQ(Balance(Spins), 0);
    EXPECT_TRUE(window->IsSpinning());
    EXPECT_FALSE(Part("Spin").ActiveSelf());
    EXPECT_TRUE(Part("Timer").ActiveSelf());
    EXPECT_THAT(Caption("Timer"), testing::HasSubstr("Free spin in "));
    FinishSpin();
    EXPECT_EQ(window->CurrentState(), WinFortuneWheel::State::Diamonds);
    EXPECT_TRUE(Part("Spin").ActiveSelf());
    EXPECT_TRUE(Part("AdSpin").ActiveSelf());

    // The price climbs through 10, 15 and 20 and then stays at the last one, which is why 20 comes
    // twice.
    for (const int price : {10, 15, 20, 20})
    {
        SCOPED_TRACE(price);
        EXPECT_THAT(Caption("Spin"), testing::HasSubstr(std::to_string(price)));
        // The value can be taken without a check because the condition accepts just those sectors
        // for which it exists.
        const CurrencyValue prize =
            *CoinsOf(RigNextPick([](const auto& sector) { return CoinsOf(sector).has_value(); }));
        const std::int64_t gold = Balance(Gold);
        const std::int64_t diamonds = Balance(Diamonds);
        const std::int64_t wonGold = gold + (prize.Currency == Gold ? 2 * prize.Value : 0);
        // A diamond prize is paid in the currency of the price, so both go into one sum: from
        // 1000, a price of 10 and a prize of 5 give 1000 - 10 + 2 * 5 = 1000. A gold prize leaves
        // the price alone to be taken here.
        const std::int64_t wonDiamonds = diamonds - price + (prize.Currency == Diamonds ? 2 * prize.Value : 0);
        Click("Spin");
        // Saved with its price, before the wheel turns: a game that ends in the spin has paid and won.
        ASSERT_TRUE(window->IsSpinning());
        EXPECT_EQ(SavedCoins("gold"), wonGold);
        EXPECT_EQ(SavedCoins("diamonds"), wonDiamonds);
        FinishSpin();
        EXPECT_EQ(Balance(Gold), wonGold);
        EXPECT_EQ(Balance(Diamonds), wonDiamonds);
    }
    // The index of the last of three prices; the fourth spin didn't push it further.
    EXPECT_EQ(window->Counters().priceIndex, 2);

    // One second past four hours, so that the wait is certainly over and not just at its limit.
    Clock::SkipWallTime(TimeSpan::FromSeconds(4 * 3600 + 1));
    Wait(1.5);
    EXPECT_EQ(Balance(Spins), 1);
    EXPECT_EQ(window->Counters().priceIndex, 0);
    EXPECT_EQ(window->CurrentState(), WinFortuneWheel::State::Tokens);
    EXPECT_FALSE(Part("Timer").ActiveSelf());
    // The reset to the first price must be in the save too, or a restart would bring the old price
    // back.
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs<std::string>(WinFortuneWheel::DataKey, ""),
              R"({"priceIndex":0,"adSpinCount":0})");
}

TEST_F(FortuneWheelTest, EachSpinStopsWithThePrizeItPaysUnderThePointer)
{
    Open();
    const Node& centre = Part("Wheel");
    // The direction from the centre to the pointer is the zero of the angles, so the check holds
    // wherever the pointer is placed.
    const Vector3 up = Part("Pointer").Position() - centre.Position();
    // How far round from the pointer a node stands, in degrees either way.
    const auto offPointer = [&](const Node& node) {
        const Vector3 toNode = node.Position() - centre.Position();
        // The cross product over the dot product gives the signed angle between the two
        // directions, from -180 to 180. With the pointer at (0, 1) and a node at (1, 0) they are
        // -1 and 0, which gives -90 and, without its sign, 90.
        const float degrees = std::atan2(up.x * toNode.y - up.y * toNode.x, up.x * toNode.x + up.y * toNode.y) * 180 /
                              std::numbers::pi_v<float>;
        return std::abs(degrees);
    };
    const auto& sectors = window->Sectors();
    // One spin after another, so that each starts where the last stopped.
    for (std::size_t target = 0; target < sectors.size(); ++target)
    {
        SCOPED_TRACE(target);
        const auto* reward = std::get_if<std::shared_ptr<Types::Reward>>(&sectors[target].reward);
        // Sectors with a chest are passed over: their prize can't be read off a balance.
        if (!reward)
        {
            continue;
        }
        std::map<CurrencyType, std::int64_t> expected;
        for (const auto& item : (*reward)->GetFilteredItems<Types::RewardItemCurrency>())
        {
            // Taken before the token is added. The click spends that token again, so the sum also
            // holds for a prize paid in spins.
            expected[item->Type()] = Balance(item->Type()) + item->Value();
        }
        player->ModifyCurrency(Spins, 1);
        // Compares addresses and not prizes, so two sectors with equal prizes are still told
        // apart.
        RigNextPick([&](const auto& sector) { return &sector == &sectors[target]; });
        Click("Spin");
        FinishSpin();

        // Looks for the sector whose prize stands nearest to the pointer, starting from the first.
        std::size_t shown = 0;
        for (std::size_t index = 1; index < sectors.size(); ++index)
        {
            if (offPointer(sectors[index].rewardsPanel->GetNode()) < offPointer(sectors[shown].rewardsPanel->GetNode()))
            {
                shown = index;
            }
        }
        EXPECT_EQ(shown, target);
        // Being the nearest isn't enough: the prize must lie within half a sector of the pointer.
        // Eight sectors, for example, would allow less than 22.5 degrees.
        EXPECT_LT(offPointer(sectors[target].rewardsPanel->GetNode()), 180.0f / static_cast<float>(sectors.size()));
        for (const auto& [currency, balance] : expected)
        {
            EXPECT_EQ(Balance(currency), balance) << EnumName(currency);
        }
    }
}

TEST_F(FortuneWheelTest, AClockSetBackWhileTheWheelIsClosedHoldsTheFreeSpinWithinOneWait)
{
    player->ModifyCurrency(Spins, 1);
    Open();
    RigNextPick([](const auto& sector) { return CoinsOf(sector).has_value(); });
    Click("Spin");
    FinishSpin();
    window->Close();
    Wait(0.5);

    // Without a limit, a wait of about four hours would grow by the whole day and last some 28
    // hours.
    Clock::SkipWallTime(TimeSpan::FromDays(-1));
    Open();
    const auto timer = Container::Get<OrvelEngine::ITimersScheduler>()->GetTimer(WinFortuneWheel::TimerName);
    // The time left may not be longer than the timer's full length, whatever the clock says.
    EXPECT_LE(timer->GetTimeRemains().TotalSeconds(), timer->TotalSeconds());
    // Counted from the clock that was set back: one full wait is enough to get the token.
    Clock::SkipWallTime(TimeSpan::FromSeconds(4 * 3600 + 1));
    Wait(1.5);
    EXPECT_EQ(Balance(Spins), 1);
}

TEST_F(FortuneWheelTest, ClosingMidSpinGrantsThePrizeAtOnceAndAChestOpensWithoutTheWheel)
{
    auto& boxes = dynamic_cast<Types::LootBoxes::LootBoxManager&>(*Container::Get<Types::LootBoxes::ILootBoxManager>());
    // Coins come first because the queue of boxes is shared by both rounds: it must still be empty
    // after the first and hold one box after the second.
    for (const bool chest : {false, true})
    {
        SCOPED_TRACE(chest);
        player->ModifyCurrency(Spins, 1);
        Open();
        RigNextPick([chest](const auto& sector) { return chest ? IsChest(sector) : CoinsOf(sector).has_value(); });
        // Gold and diamonds are added up, so the check needn't know which of the two was won.
        const std::int64_t gold = Balance(Gold) + Balance(Diamonds);
        Click("Spin");
        Wait(1);
        ASSERT_TRUE(window->IsSpinning());
        // The target is known while the wheel still turns. It is read, and its value copied,
        // before the window closes and takes its sectors along.
        const auto& sector = window->Sectors()[static_cast<std::size_t>(window->TargetSector())];
        const int coins = chest ? 0 : CoinsOf(sector)->Value;
        window->Close();
        Wait(0.5);
        EXPECT_EQ(Balance(Gold) + Balance(Diamonds), gold + coins);
        EXPECT_EQ(boxes.Queued().size(), chest ? 1U : 0U);
        Wait(3);
        // Stepping on shows that opening the chest doesn't need the wheel and doesn't bring it
        // back.
        EXPECT_EQ(Container::Get<IWindowsManager>()->GetWindow("WinFortuneWheel"), nullptr);
    }
}

TEST_F(FortuneWheelTest, VideoSpinsStopAtTheDailyCapAndComeBackWithTheNextDay)
{
    // Yesterday's counters, and a price list that has since grown shorter.
    DataAccess::Instance()->GlobalValueSet(WinFortuneWheel::DataKey, R"({"priceIndex":5,"adSpinCount":3})");
    Open();
    // The stored index 5 lies beyond the three prices, so it is brought down to the last one, 2,
    // whose price is 20.
    EXPECT_EQ(window->Counters().priceIndex, 2);
    EXPECT_THAT(Caption("Spin"), testing::HasSubstr("20"));
    // The day's reset comes after the buttons were drawn, and shows the video button.
    EXPECT_EQ(window->Counters().adSpinCount, 0);
    EXPECT_TRUE(Part("AdSpin").ActiveSelf());

    // A video without a reward neither spins nor uses up one of the day's three.
    WatchVideo(Testing::FakeAdSdk::Reward::Never);
    EXPECT_FALSE(window->IsSpinning());
    EXPECT_EQ(window->Counters().adSpinCount, 0);

    for (int spin = 1; spin <= 3; ++spin)
    {
        const std::int64_t coins = Balance(Gold) + Balance(Diamonds);
        WatchVideo(Testing::FakeAdSdk::Reward::BeforeClose);
        // A video spin pays the prize once, not twice as a spin for diamonds does. The target is
        // read after the spin has started, since it is chosen then.
        const std::int64_t won =
            coins + CoinsOf(window->Sectors()[static_cast<std::size_t>(window->TargetSector())])->Value;
        ASSERT_TRUE(window->IsSpinning());
        EXPECT_EQ(SavedCoins("gold") + SavedCoins("diamonds"), won) << "the video's prize waits for the wheel";
        EXPECT_THAT(DataAccess::Instance()->GlobalValueGetAs<std::string>(WinFortuneWheel::DataKey, ""),
                    testing::HasSubstr("\"adSpinCount\":" + std::to_string(spin)));
        FinishSpin();
        EXPECT_EQ(window->Counters().adSpinCount, spin);
        EXPECT_EQ(Balance(Gold) + Balance(Diamonds), won);
    }
    EXPECT_FALSE(Part("AdSpin").ActiveSelf());
    // One video without a reward and three with one: the cap counts rewards, not videos shown.
    EXPECT_EQ(ads->showCalls, 4);

    // The day changes while the window is open, so the count and the button must follow without
    // opening it again.
    Clock::SkipWallTime(TimeSpan::FromHours(24));
    Wait(1.5);
    EXPECT_EQ(window->Counters().adSpinCount, 0);
    EXPECT_TRUE(Part("AdSpin").ActiveSelf());
}

TEST_F(FortuneWheelTest, AVideoThatIsNotWatchedToItsEndInTheOpenWheelNeitherSpinsNorCounts)
{
    struct Case
    {
        const char* name;
        Testing::FakeAdSdk::Reward reward;
        bool failsToShow;
    };
    for (const Case& test : {Case{"closed early", Testing::FakeAdSdk::Reward::Never, false},
                             Case{"failed to show", Testing::FakeAdSdk::Reward::BeforeClose, true}})
    {
        SCOPED_TRACE(test.name);
        Open();
        ASSERT_TRUE(Part("AdSpin").ActiveSelf());
        // Energy is included so that a prize of that kind would be noticed as well.
        const std::int64_t coins = Balance(Gold) + Balance(Diamonds) + Balance(Energy);
        const auto counters = DataAccess::Instance()->GlobalValueGetAs<std::string>(WinFortuneWheel::DataKey, "");
        ads->reward = test.reward;
        ads->failToShow = test.failsToShow;
        Click("AdSpin");
        // A video that fails to show has nothing to close.
        if (ads->showing)
        {
            ads->Close();
        }
        Wait(1);
        EXPECT_EQ(Balance(Gold) + Balance(Diamonds) + Balance(Energy), coins);
        EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs<std::string>(WinFortuneWheel::DataKey, ""), counters);
        EXPECT_TRUE(
            dynamic_cast<Types::LootBoxes::LootBoxManager&>(*Container::Get<Types::LootBoxes::ILootBoxManager>())
                .Queued()
                .empty());
        EXPECT_TRUE(AppGlobal::UserControlsEnabled()) << "the game is left paused";
        // The window may be gone by now, and the next round opens its own in any case.
        if (window)
        {
            EXPECT_FALSE(window->IsSpinning());
            window->Close();
            Wait(0.5);
        }
        ads->failToShow = false;
        ads->SetAvailable(true);
    }
}

TEST_F(FortuneWheelTest, AVideoWatchedToItsEndWinsOnceAfterTheWheelHasGoneOrWhileItTurnsButNeverPastTheCap)
{
    // Reads the count from the save, because some of the checks come when there is no window to
    // ask.
    const auto savedCount = [] {
        return FromJsonText<WinFortuneWheel::SerializedData>(
                   DataAccess::Instance()->GlobalValueGetAs<std::string>(WinFortuneWheel::DataKey, ""))
            ->adSpinCount;
    };
    const auto isCoins = [](const auto& sector) { return CoinsOf(sector).has_value(); };

    // The wheel goes while the video plays, as a restart or a change of chapter takes it.
    Open();
    std::int64_t coins = Balance(Gold) + Balance(Diamonds);
    ads->reward = Testing::FakeAdSdk::Reward::BeforeClose;
    Click("AdSpin");
    ASSERT_TRUE(ads->showing);
    CurrencyValue prize = *CoinsOf(RigNextPick(isCoins));
    // The prize is already seeded, but the window that asked for the video is gone before the
    // reward arrives, so it has to be paid without a wheel.
    window->Close();
    Wait(1);
    ads->Close();
    Wait(1);
    EXPECT_EQ(Balance(Gold) + Balance(Diamonds), coins + prize.Value);
    EXPECT_EQ(savedCount(), 1);
    EXPECT_TRUE(AppGlobal::UserControlsEnabled());

    // A second tap while the first video's reward is still awaited and the next video still loads.
    const auto tapTwice = [this] {
        ads->SetAvailable(true);
        // With the reward coming after the close, the second tap falls into the gap in which the
        // first video has ended but hasn't yet paid. The mode is changed back at the end, so that
        // the second video pays in the usual order.
        ads->reward = Testing::FakeAdSdk::Reward::AfterClose;
        Click("AdSpin");
        ads->Close();
        StepFrames(1);
        Click("AdSpin");
        Wait(0.6);
        ads->reward = Testing::FakeAdSdk::Reward::BeforeClose;
    };
    Open();
    tapTwice();
    ASSERT_TRUE(window->IsSpinning());
    // The first prize is already in this sum, since it is paid when the spin starts; what comes on
    // top is the second prize alone.
    coins = Balance(Gold) + Balance(Diamonds);
    // Lets the video that the second tap asked for load, and it then shows by itself within two
    // frames.
    ads->SetAvailable(true);
    StepFrames(2);
    ASSERT_TRUE(ads->showing);
    prize = *CoinsOf(RigNextPick(isCoins));
    ads->Close();
    Wait(0.2);
    EXPECT_EQ(Balance(Gold) + Balance(Diamonds), coins + prize.Value) << "won while the wheel turns";
    // One from the video that outlived its window and two from the double tap.
    EXPECT_EQ(savedCount(), 3);
    FinishSpin();
    window->Close();
    Wait(1);

    // With one video spin left today, the second video wins nothing.
    DataAccess::Instance()->GlobalValueSet(WinFortuneWheel::DataKey, R"({"priceIndex":0,"adSpinCount":2})");
    Open();
    tapTwice();
    FinishSpin();
    // The first of the two videos has brought the count from 2 to 3, the cap, and its prize is
    // included here. The second may not change either number.
    coins = Balance(Gold) + Balance(Diamonds);
    ads->SetAvailable(true);
    StepFrames(2);
    ASSERT_TRUE(ads->showing);
    ads->Close();
    Wait(1);
    EXPECT_FALSE(window->IsSpinning());
    EXPECT_EQ(Balance(Gold) + Balance(Diamonds), coins);
    EXPECT_EQ(savedCount(), 3);
    EXPECT_EQ(window->Counters().adSpinCount, 3);
    EXPECT_TRUE(AppGlobal::UserControlsEnabled());
}

TEST_F(FortuneWheelTest, AVideoThatTheNetworkReportsTwiceSpinsAndCountsOnce)
{
    Open();
    const std::int64_t coins = Balance(Gold) + Balance(Diamonds);
    ads->reward = Testing::FakeAdSdk::Reward::BeforeClose;
    Click("AdSpin");
    ASSERT_TRUE(ads->showing);
    const CurrencyValue prize = *CoinsOf(RigNextPick([](const auto& sector) { return CoinsOf(sector).has_value(); }));
    // Its reward and its close, each twice, and once more while the wheel turns.
    ads->Close();
    ads->Close();
    Wait(0.2);
    ads->Close();
    FinishSpin();
    Wait(1);
    // Three closes in all, but one prize and, below, one counted spin: only the first report of a
    // video may have an effect.
    EXPECT_EQ(Balance(Gold) + Balance(Diamonds), coins + prize.Value);
    EXPECT_EQ(window->Counters().adSpinCount, 1);
    EXPECT_TRUE(AppGlobal::UserControlsEnabled());
}

TEST_F(FortuneWheelTest, AStoredVideoCountBelowZeroGivesNoVideoSpinBeyondTheDailyCap)
{
    // Today's reset has been served; then the save is found holding a count below zero.
    Open();
    // Opening once uses up the day's reset; otherwise the next opening would set the count to 0
    // and hide the bad value.
    window->Close();
    Wait(1);
    DataAccess::Instance()->GlobalValueSet(WinFortuneWheel::DataKey, R"({"priceIndex":0,"adSpinCount":-5})");
    // Announced before the window opens, because that is when the stored count is read and the
    // error reported.
    Testing::ExpectError("The stored count of video spins");
    Open();
    // The bad count is treated as 0, so there are three spins. Taken as it is, -5 would allow
    // eight before reaching 3.
    for (int spin = 1; spin <= 3; ++spin)
    {
        ASSERT_TRUE(Part("AdSpin").ActiveSelf()) << spin;
        WatchVideo(Testing::FakeAdSdk::Reward::BeforeClose);
        FinishSpin();
    }
    EXPECT_FALSE(Part("AdSpin").ActiveSelf());
    EXPECT_EQ(ads->showCalls, 3);
}

/// The same, with a configuration server whose answer the test changes.
class FortuneWheelRemoteTest : public FortuneWheelTest
{
protected:
    void SetUp() override
    {
        // The answer is looked up at each request, so a test can change it without setting up the
        // server again.
        server->Get("/config", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(answer, "application/json");
        });
        server.Start();
        Settings::SetString(HttpRemoteConfigSource::AddressKey, server.Url("/config"));
        Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        // Comes last, because it starts the game, and the server, its address and the network
        // state must be in place by then.
        FortuneWheelTest::SetUp();
    }

    void TearDown() override { Device::OverrideReachability(std::nullopt); }

    void Publish(std::string json)
    {
        // Stored before the fetch begins, so the request made here gets the new text.
        answer = std::move(json);
        const Routine<> fetch = Container::Get<IGameRemoteConfig>()->FetchDataAsync();
        // Requests end in real time, while these seconds are stepped.
        ASSERT_TRUE(StepUntil([&] { return fetch.IsDone(); }, 600));
    }

    // An empty object leaves the default prices in force. Declared before the server, so it
    // outlives the server whose handler reads it.
    std::string answer = "{}";
    Testing::LoopbackServer server;
};

TEST_F(FortuneWheelRemoteTest, PricesThatArriveWhileTheWheelIsOpenAreShownBeforeTheyArePaid)
{
    player->ModifyCurrency(Diamonds, 1000);
    Open();
    ASSERT_EQ(window->CurrentState(), WinFortuneWheel::State::Diamonds);
    EXPECT_THAT(Caption("Spin"), testing::HasSubstr("10"));

    Publish(R"({"fortune_wheel": {"price_list": [40]}})");
    EXPECT_THAT(Caption("Spin"), testing::HasSubstr("40"));
    const std::int64_t diamonds = Balance(Diamonds);
    // A gold prize is chosen so that the diamonds change by the price alone.
    RigNextPick([](const auto& sector) { return CoinsOf(sector) && CoinsOf(sector)->Currency == Gold; });
    Click("Spin");
    FinishSpin();
    // The spin costs the 40 that the button showed, not the 10 with which the window had opened.
    EXPECT_EQ(Balance(Diamonds), diamonds - 40);
}

TEST(FortuneWheelSettingsTest, AnEmptyOrUnpayableRemotePriceListKeepsTheDefaultPrices)
{
    // A single price that isn't above zero rejects the whole list: 10, -5, 20 gives the defaults
    // and not 10, 20. A shorter list is accepted as long as its prices can be paid, as 7 alone
    // shows.
    for (const auto& [json, prices] :
         std::vector<std::pair<std::string, std::vector<int>>>{{R"({"price_list": []})", {10, 15, 20}},
                                                               {R"({})", {10, 15, 20}},
                                                               {R"({"price_list": [7]})", {7}},
                                                               {R"({"price_list": [10, -5, 20]})", {10, 15, 20}},
                                                               {R"({"price_list": [0]})", {10, 15, 20}}})
    {
        FortuneWheelSettings settings;
        // Reading the text succeeds for the bad lists too; the fallback to the defaults shows in
        // `PriceList`.
        ASSERT_TRUE(FillFromJsonText(json, settings));
        EXPECT_EQ(settings.PriceList(), prices) << json;
    }
}

} // namespace
} // namespace Game::Windows
