/*
 * Opens the reward windows over the HUD and follows a reward from the Ok tap to the counter. A
 * granted sum is held back from the counter while its icon flies, and the opener is told through
 * onAnimationComplete, counted in completions. Other tests cover the ways a flight is skipped, the
 * popup that lists a chest's content, and how the windows look in both languages.
 */
#include "engine/core/app_global.h"
#include "game/screens/rewards/win_confirm_pay.h"
#include "game/screens/rewards/win_deeplink_reward.h"
#include "game/screens/rewards/win_loot_box_content.h"
#include "game/screens/rewards/win_reward.h"
#include "game/store/gift.h"
#include "tests/game/ui/hud/hud_test.h"

namespace Game::Windows
{
namespace
{

using enum CurrencyType;
using testing::IsEmpty;
using Types::LootBoxes::LootBoxType;

// Hands the window whatever the test has put in its two fields, which may be changed between
// windows. Store does nothing, so opening a gift leaves no trace.
struct FixedGift final : Marketing::Gift
{
    bool IsValid() const override { return valid; }
    std::shared_ptr<Types::Reward> Reward() const override { return reward; }
    void Store() override {}

    bool valid = true;
    std::shared_ptr<Types::Reward> reward;
};

class RewardWindowsTest : public HudTest
{
protected:
    /// Shows 30 gold, which is granted behind the window.
    WinReward& OpenGranted(bool wait, bool withChest = false)
    {
        const auto reward = RewardOf({{Gold, 30}});
        if (withChest)
        {
            reward->AddLootbox(LootBoxType::Cards2, 1);
        }
        // The window is opened and its callback set before the gold is added, so the counter can
        // still show the old sum when Ok is tapped. The returned reference is good only while the
        // window exists.
        const auto window = Open<WinReward>({nullptr, nullptr, wait, reward});
        window->onAnimationComplete = {player.get(), [this](bool) { ++completions; }};
        player->ModifyCurrency(Gold, 30);
        return *window;
    }

    int completions = 0;
};

TEST_F(RewardWindowsTest, TheCounterRisesWhenTheIconLandsAndTheOpenerHearsOnce)
{
    for (const auto& [wait, withChest] : {std::pair{false, false}, {true, false}, {false, true}})
    {
        SCOPED_TRACE(testing::Message() << "wait " << wait << ", chest " << withChest);
        // Either the wait flag or a chest makes the window hold the player: controls stay off and
        // the opener is not told until the flight is over. With neither, the opener hears at the
        // tap and the controls stay on.
        const bool holds = wait || withChest;
        // Read anew each round, because the gold grows by 30 every time: 100, 130, 160 before the
        // three taps.
        const std::string before = Figure("GoldCounter");
        completions = 0;
        OpenGranted(wait, withChest);
        TapOn("Ok");
        // One icon flies for the gold, also in the round with a chest.
        EXPECT_EQ(Layer("Flights").ChildCount(), 1);
        EXPECT_EQ(Figure("GoldCounter"), before);
        EXPECT_EQ(AppGlobal::UserControlsEnabled(), !holds);
        EXPECT_EQ(completions, holds ? 0 : 1);

        Wait(1.5);
        EXPECT_EQ(Figure("GoldCounter"), std::to_string(player->GetCurrencyValue(Gold)));
        EXPECT_TRUE(AppGlobal::UserControlsEnabled());
        // Still one in the round that was already told at the tap, so the landing does not call
        // the opener a second time.
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(RewardWindowsTest, WithoutAFlightTheCountersGoOnAtOnce)
{
    OpenGranted(true);
    // The window goes without an Ok tap: the counter still catches up, 100 + 30 = 130, but the
    // opener is never told.
    windows->DestroyAllWindows();
    Wait(0.7);
    EXPECT_EQ(Figure("GoldCounter"), "130");
    EXPECT_EQ(completions, 0);

    // With the animation off, Ok starts no flight and tells the opener at once, even though wait
    // is true.
    OpenGranted(true).DisableAnimation();
    TapOn("Ok");
    EXPECT_EQ(Layer("Flights").ChildCount(), 0);
    EXPECT_EQ(completions, 1);
    Wait(0.7);
    EXPECT_EQ(Figure("GoldCounter"), "160");

    // A window with only texts has nothing to fly, so wait holds nobody. completions was not
    // reset, hence 2.
    Open<WinReward>({"Nothing", "Fine", true})->onAnimationComplete = {player.get(), [this](bool) { ++completions; }};
    TapOn("Ok");
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(AppGlobal::UserControlsEnabled());
}

TEST_F(RewardWindowsTest, ATapOnAChestListsItsContentWithinTheScreen)
{
    auto& row = Part<UI::RewardsPanel>("Row");
    row.AddLootbox(std::make_shared<Types::LootBoxes::LootBox>(
        LootBoxType::Reward3, *RewardOf({{Gold, 5}, {Energy, 20}, {Diamonds, 1}}), "test"));
    // Screen bounds, so they can be compared directly with the popup's own below.
    const Rect whole = windows->CanvasRectTransform()->ScreenBounds();
    for (const Vector2 corner : {Vector2{350, 640}, Vector2{-350, -640}})
    {
        row.GetComponent<RectTransform>()->SetAnchoredPosition(corner);
        // Lets the new position take effect before CentreOf works out where to tap.
        StepFrames();
        TapAt(CentreOf("Row"));
        const Ref popup = windows->GetWindow<WinLootBoxContent>();
        EXPECT_EQ(Get<UI::RewardsPanel>("Rewards").Objects().size(), 3u);
        const Rect bounds = popup->GetRectTransform().ScreenBounds();
        // The popup must touch the screen edge on the chest's side: at x = 350 the right edges
        // meet, at x = -350 the left ones, within 0.1.
        EXPECT_NEAR(corner.x > 0 ? bounds.Max().x : bounds.Min().x, corner.x > 0 ? whole.Max().x : whole.Min().x, 0.1f);
        EXPECT_LE(bounds.Max().y, whole.Max().y + 0.1f);
        KeepScreenshot("WinLootBoxContent");
        // A tap at the middle of the screen closes the popup, so the second corner starts without
        // one.
        TapAt(whole.Center());
        EXPECT_FALSE(popup);
    }
}

TEST_F(RewardWindowsTest, EachWindowIsLegibleInBothLanguages)
{
    player->SetLevel(27);
    const auto gift = std::make_shared<FixedGift>();
    for (const std::string language : {"ru-RU", "en-US"})
    {
        UseLanguage(language);
        // Closes the windows as its last step, so any check on a window's texts has to come before
        // this call.
        const auto check = [&](const std::string& picture) {
            EXPECT_THAT(BrokenTexts(), IsEmpty()) << picture;
            KeepScreenshot(picture + "." + language);
            windows->DestroyAllWindows();
        };
        const auto few = RewardOf({{Gold, 120}, {Energy, 25}});
        few->AddLootbox(LootBoxType::Cards2, 1);
        // The crowded case: a six-digit sum, two more currencies, two chests and timed energy
        // share one panel.
        const auto many = RewardOf({{Gold, 125'000}, {Diamonds, 5}, {Stars, 3}});
        many->AddLootbox(LootBoxType::Cards6, 2);
        many->AddInfiniteEnergy(5400);

        Open<WinLevelCompleted>({nullptr, nullptr, true, few});
        // The number comes from the player's level set at the top, not from the reward.
        EXPECT_THAT(TextOf("Title"), testing::HasSubstr(" 27 "));
        check("WinLevelCompleted");
        Open<WinReward>({nullptr, nullptr, false, many});
        check("WinReward");
        Open<WinConfirmPay>({Diamonds, 25});
        EXPECT_THAT(TextOf("Message"), testing::HasSubstr(R"(25 <sprite name="diamonds_icon">)"));
        check("WinConfirmPay");

        for (const bool valid : {true, false})
        {
            // A valid gift shows the title with the crowded reward, an expired one hides the title
            // and shows the small reward. The panel lists every item in both cases.
            gift->valid = valid;
            gift->reward = valid ? many : few;
            Open<WinDeeplinkReward>({gift});
            EXPECT_EQ(Get<Text>("Title").GetNode().ActiveSelf(), valid);
            EXPECT_EQ(Get<UI::RewardsPanel>("Rewards").Objects().size(), gift->reward->Items().size());
            check(valid ? "WinDeeplinkReward" : "WinDeeplinkReward.expired");
        }
    }
}

} // namespace
} // namespace Game::Windows
