/*
 * Gives rewards, prices, popups and badge counts to their widgets and checks what is shown, how
 * long it stays and what is kept. Panels and buttons are reached through the screen, popups and
 * badges through their handlers in the container. Flying icons and popups live in layers outside
 * the screen, so they go on when it is destroyed. Badge counts also pass through the database,
 * which is why some tests read them through a second handler or straight from the table.
 */
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/ui/badges/badge.h"
#include "game/ui/hud/currency_buttons.h"
#include "game/ui/rewards/popup_info_handler.h"
#include "game/ui/rewards/rewards_panel.h"
#include "platform/graphics/screen.h"
#include "platform/ui/canvas/canvas_group.h"
#include "tests/game/ui/hud/hud_test.h"

namespace Game
{
namespace
{

using enum CurrencyType;
using testing::ElementsAre;
using Types::LootBoxes::LootBoxType;
using RewardWidgetsTest = HudTest;

TEST_F(RewardWidgetsTest, APanelShowsItemsInOrderAndFliesOnlyCurrencies)
{
    auto& panel = Part<UI::RewardsPanel>("Row");
    int landings = 0;
    const Callback<void(bool)> onLanded(player.get(), [&](bool) { ++landings; });
    panel.AddLootbox(LootBoxType::Cards6);
    panel.AnimateCharging(onLanded);
    // A lootbox does not fly, so with nothing on its way the callback comes at once.
    EXPECT_EQ(landings, 1);
    panel.Clear();

    Types::Reward reward;
    // Added in the reverse of the order shown: within one reward the kind of item sets the order,
    // not the calls, while a single item added later goes to the end. 5400 s reads as 1h 30m.
    reward.AddInfiniteEnergy(5400);
    reward.AddLootbox(LootBoxType::Cards4, 2);
    reward.AddCurrency(Gold, 1500);
    panel.AddReward(reward);
    panel.AddRewardItem(std::make_shared<Types::RewardItemCurrency>(Stars, 3));
    std::vector<std::string> shown;
    for (const auto& view : panel.Objects())
    {
        shown.push_back(view->IconImage()->Sprite() + " " + view->GetComponentInChildren<Text>()->GetText());
    }
    EXPECT_THAT(shown, ElementsAre("gold_icon 1,500", "chest2_reward 2", "infinite_energy_icon 1h 30m", "star 3"));

    panel.AnimateCharging(onLanded);
    screen->Destroy();
    Wait(0.5);
    // Gold and stars make two flights, but the callback is one for the whole panel, so the count
    // goes from 1 to 2 and not to 3.
    EXPECT_EQ(Layer("Flights").ChildCount(), 2);
    EXPECT_EQ(landings, 1);
    Wait(0.5);
    EXPECT_EQ(landings, 2);
}

TEST_F(RewardWidgetsTest, ATextPanelNamesOneCurrency)
{
    auto& panel = Part<UI::TextRewardsPanel>("Words");
    for (const auto& [amount, text] : {std::pair{1, "1 Coin"}, std::pair{2500, "2,500 Coins"}})
    {
        panel.Clear();
        // Figure takes the first text below the node, so the cleared words get a frame to go
        // before new ones are added.
        StepFrames();
        panel.AddReward(*RewardOf({{Gold, amount}}));
        EXPECT_EQ(Figure("Words"), text);
    }
    Testing::ExpectError("TextRewardsPanel: Unsupported reward type 'LootBox'!");
    panel.AddRewardItem(std::make_shared<Types::RewardItemLootbox>(LootBoxType::Cards2, 1));
    EXPECT_EQ(panel.Objects().size(), 1u);
}

TEST_F(RewardWidgetsTest, ButtonsShowPricesAndRefuseWhatIsNone)
{
    auto& sell = Part<UI::CurrencyButton>("Sell");
    EXPECT_FALSE(NodeOf("Price").ActiveSelf());
    sell.SetValue(*RewardOf({{Diamonds, 1500}}));
    Testing::ExpectError("CurrencyButton: Rewards count is 2!");
    sell.SetValue(*RewardOf({{Gold, 1}, {Energy, 1}}));
    // Both checks follow the refused reward of two items: a button that refuses a value keeps the
    // last one it took.
    EXPECT_EQ(Figure("Price"), "x1,500");
    EXPECT_EQ(Part<UI::OrvelImage>("Price").Sprite(), "diamonds_icon");

    auto& buy = Part<UI::CurrencyTextButton>("Buy");
    buy.SetValue(2000, Gold);
    Testing::ExpectError("Currency type Stars is not supported");
    buy.SetValue(5, Stars);
    EXPECT_EQ(buy.GetText(), R"(2,000 <sprite name="gold_icon">)");
    StepFrames();
    KeepScreenshot("buttons");

    // With no currency to show, the price node is hidden and the caption takes the text.
    sell.SetParams("Free", 0, Unknown);
    EXPECT_EQ(sell.GetText(), "Free");
    EXPECT_FALSE(NodeOf("Price").ActiveSelf());
}

TEST_F(RewardWidgetsTest, APopupRisesFromItsPointAndFadesAtTheEnd)
{
    const Vector2 point = CentreOf("Buy");
    Container::Get<UI::IPopupInfoHandler>()->ThrowImageWithText(point, ResourceSystem::CompositeKey("common:star"),
                                                                "+5");
    const Ref popup = Layer("Popups").Child(0).GetComponent<RectTransform>();
    const float startY = popup->AnchoredPosition().y;
    EXPECT_LT((popup->ScreenBounds().Center() - point).Magnitude(), 0.01f);
    Wait(0.95);
    KeepScreenshot("popup");
    // Still fully opaque at 0.95 s, below 0.4 at 1.15 s and gone by 1.25 s: the fade takes up just
    // the end of the rise.
    EXPECT_EQ(popup->GetComponent<CanvasGroup>()->Alpha(), 1);
    Wait(0.2);
    EXPECT_LT(popup->GetComponent<CanvasGroup>()->Alpha(), 0.4f);
    EXPECT_NEAR(popup->AnchoredPosition().y - startY, 200, 2);
    Wait(0.1);
    EXPECT_FALSE(popup);
}

TEST_F(RewardWidgetsTest, APopupThrownAtAnEdgeShowsWholeAllTheWayUp)
{
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    const Rect screenArea{0, 0, width, height};
    const Vector2 points[] = {{0, 0}, {width, 0}, {0, height}, {width, height}, {width / 2, height - 1}};
    for (const Vector2 point : points)
    {
        Container::Get<UI::IPopupInfoHandler>()->ThrowImageWithText(point, ResourceSystem::CompositeKey("common:star"),
                                                                    "+1,250");
        // The newest popup is the last child of the layer.
        const Ref popup = Layer("Popups").Child(Layer("Popups").ChildCount() - 1).GetComponent<RectTransform>();
        // The waits add up, so the popup is measured at 0.05 s and at 1.15 s, near the bottom and
        // the top of its way.
        for (const double seconds : {0.05, 1.1})
        {
            Wait(seconds);
            const Rect shown = popup->ScreenBounds();
            // The part inside the screen must be as large as the whole popup, give or take half a
            // pixel.
            EXPECT_LT((shown.Intersection(screenArea).Size() - shown.Size()).Magnitude(), 0.5f)
                << point.x << ", " << point.y << " after " << seconds << " s";
        }
        Wait(0.2);
    }
}

TEST_F(RewardWidgetsTest, QueuedPopupsWaitCombineAndComeOneByOne)
{
    auto& popups = dynamic_cast<UI::PopupInfoHandler&>(*Container::Get<UI::IPopupInfoHandler>());
    const auto add = [&](CurrencyType currency, int amount) {
        popups.AddReward(std::make_shared<Types::RewardItemCurrency>(currency, amount));
    };
    const auto shown = [&] {
        std::vector<std::string> texts;
        for (const Text* text : Layer("Popups").GetComponentsInChildren<Text>())
        {
            texts.push_back(text->GetText());
        }
        return texts;
    };
    popups.CombineSimilar = true;
    popups.SetWait(true);
    add(Gold, 5);
    // The saved state holds the switches and not the queue: the 100 offered while disabled is
    // lost, the 5 from before stays, and the 7 joins it to give +12, although energy came between.
    popups.SaveState();
    popups.SetDisabled(true);
    add(Gold, 100);
    popups.RestoreState();
    add(Energy, 1);
    add(Gold, 7);
    EXPECT_TRUE(shown().empty());

    popups.SetWait(false);
    Wait(0.4);
    EXPECT_THAT(shown(), ElementsAre("+12"));
    Wait(0.2);
    EXPECT_THAT(shown(), ElementsAre("+12", "+1"));

    Testing::ExpectError("_stateStack is empty!");
    popups.RestoreState();
}

TEST_F(RewardWidgetsTest, ABadgeIsStoredUntilItsButtonIsTapped)
{
    using namespace UI::Badges;
    // A fresh handler has no counts of its own, so what its view gets is what was stored.
    const auto storedValue = [] {
        Badge& view = Node::Create("news").AddComponent<Badge>();
        BadgeHandler restarted;
        restarted.RegisterBadge(view);
        return view.GetValue();
    };
    auto& badges = *Container::Get<IBadgeHandler>();
    EXPECT_FALSE(NodeOf("Disc").ActiveSelf());
    badges.SetBadgeStatus("news", 4);
    // The count stops at zero: 4 - 5 gives 0, then 1 and 2 make 3. Without the floor it would end
    // at 2.
    badges.UpdateBadgeStatus("news", -5);
    badges.UpdateBadgeStatus("news", 1);
    badges.UpdateBadgeStatus("news", 2);
    ShowScreen();
    EXPECT_EQ(Figure("Disc"), "3");

    // The running handler refuses a second view of the name.
    Testing::ExpectError("Another badge with the same name 'news' already registered!");
    EXPECT_EQ(storedValue(), 3);
    TapAt(CentreOf("News"));
    EXPECT_FALSE(NodeOf("Disc").ActiveSelf());
    EXPECT_EQ(storedValue(), 0);

    badges.SetBadgeStatus("news", 9);
    badges.ResetAll();
    EXPECT_FALSE(NodeOf("Disc").ActiveSelf());
    EXPECT_EQ(storedValue(), 0);
}

TEST_F(RewardWidgetsTest, ABadgeOfSeveralScenesShowsInTheActiveOne)
{
    const auto countIn = [&](const std::string& scene) {
        return SceneNamed(scene)->GetComponentInChildren<UI::Badges::Badge>(true)->GetValue();
    };
    auto& badges = *Container::Get<UI::Badges::IBadgeHandler>();
    badges.SetBadgeStatus("mail", 2);
    ASSERT_TRUE(Switch("home"));
    EXPECT_EQ(countIn("home"), 2);
    ASSERT_TRUE(Switch("shed"));
    badges.UpdateBadgeStatus("mail", 3);
    EXPECT_EQ(countIn("shed"), 5);
    ASSERT_TRUE(Switch("home"));
    // Home last showed 2, so its view has to take the count afresh when its scene comes back.
    EXPECT_EQ(countIn("home"), 5);
}

TEST_F(RewardWidgetsTest, ACountRaisedByAnUndoneScriptCallIsNeitherShownNorStoredLater)
{
    auto& badges = *Container::Get<UI::Badges::IBadgeHandler>();
    badges.SetBadgeStatus("mail", 2);
    ASSERT_TRUE(Switch("home"));
    const auto& view = *SceneNamed("home")->GetComponentInChildren<UI::Badges::Badge>(true);
    {
        const TransactionScope action;
        // Stands for a script call that ends in an error.
        TransactionScope call;
        badges.UpdateBadgeStatus("mail", 3);
        // Undoes the inner scope alone; the outer one ends normally.
        call.Rollback();
    }
    EXPECT_EQ(view.GetValue(), 2);

    // If the handler still held the undone 5, this step would show and store 6.
    badges.UpdateBadgeStatus("mail", 1);
    EXPECT_EQ(view.GetValue(), 3);
    EXPECT_EQ(DataRequesterLocal::Instance()->Connection().Read<int>("SELECT value FROM badges WHERE name = 'mail'"),
              3);
}

} // namespace
} // namespace Game
