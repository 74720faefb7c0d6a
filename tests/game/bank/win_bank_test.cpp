/*
 * Drives the shop window over a real bank: which sections it shows and in what order, how it
 * builds its panels, and what a tap on a pack does. Tests open a window through the bank, let its
 * fade-in pass, then tap packs through OnClick or the view's own buttons and compare balances,
 * counts and the reported results. The window is closed and replaced in the course of several
 * tests, so pointers to it have to be fetched again after each opening. Video packs run against a
 * fake ad network that the test starts and ends by hand.
 */
#include "engine/core/container.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/bank/contents.h"
#include "game/bank/merge_game_items_shop.h"
#include "game/bank/views.h"
#include "game/bank/win_bank.h"
#include "game/economy/player_game.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "tests/game/bank/bank_test.h"
#include "tests/support/fake_ad_sdk.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

namespace Game::Windows
{
namespace
{

using Bank::ProductGroups::IContent;
using Bank::ProductGroups::IRewardContent;
using Bank::ProductGroups::ProductGroupType;
using testing::ElementsAre;
using Type = ProductGroupType;

// One call of MakeSortOrder: the section asked for, none if empty, whether the pass is on sale,
// and the full order expected.
struct OrderCase
{
    std::optional<Type> wanted;
    bool passOnSale;
    std::vector<Type> order;
};

TEST(WinBankOrderTest, ThePassComesFirstWhileOnSaleAndEachSectionOnce)
{
    const std::vector<Type> usual{Type::Diamonds, Type::Gold, Type::MergeGameItemsShop, Type::LootBoxes,
                                  Type::DailyDeals};
    // Energy and event energy stand alone, save for a pass on sale in front. Any other wanted
    // section moves to the front and the rest keep their order: asking for Gold gives Gold,
    // Diamonds, then the remainder. A wanted pass is not listed twice.
    const std::vector<OrderCase> cases{
        {Type::Energy, false, {Type::Energy}},
        {Type::EventEnergy, true, {Type::GoldenPass, Type::EventEnergy}},
        {Type::Gold, false, {Type::Gold, Type::Diamonds, Type::MergeGameItemsShop, Type::LootBoxes, Type::DailyDeals}},
        {std::nullopt, false, usual},
        {Type::GoldenPass,
         true,
         {Type::GoldenPass, Type::Diamonds, Type::Gold, Type::MergeGameItemsShop, Type::LootBoxes, Type::DailyDeals}},
    };
    for (const OrderCase& test : cases)
    {
        EXPECT_EQ(WinBank::MakeSortOrder(test.wanted, test.passOnSale), test.order)
            << (test.wanted ? EnumName(*test.wanted) : "none");
    }
}

/// The game's shop window over the game's bank.
class WinBankTest : public Bank::BankTest
{
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        CreateBank();
        // Gives the player enough to pay for packs priced in diamonds.
        Container::Get<IPlayerGame>()->ModifyCurrency(CurrencyType::Diamonds, 200);
    }

    // Gives null when the bank refuses to open, so callers assert on the result. The plain pointer
    // is good only while that window lives; tests that go on past a closing hold a Ref instead.
    WinBank* Open(Type group)
    {
        if (!bank->OpenShop(group, false, {}))
        {
            return nullptr;
        }
        WinBank* window = bank->OpenedWinBank();
        Answer();
        return window;
    }

    /// The sections whose panels the window shows, in order.
    static std::vector<Type> Panels(const WinBank& window)
    {
        std::vector<Type> shown;
        for (const Type type : window.SortOrder())
        {
            // The sort order can name a section that has no panel, because it is not built yet or
            // not open to the player, so the panels have to be asked for one by one.
            if (window.Panel(type))
            {
                shown.push_back(type);
            }
        }
        return shown;
    }

    // Finds a pack by its name, or gives null. The group itself must exist, as it is used without
    // a check. Contents that are not reward packs fail the cast and are passed over.
    std::shared_ptr<IRewardContent> Pack(Type group, const std::string& name) const
    {
        for (const auto& content : bank->TryGetProductGroup(group)->Items())
        {
            if (auto pack = std::dynamic_pointer_cast<IRewardContent>(content); pack && pack->Name() == name)
            {
                return pack;
            }
        }
        return nullptr;
    }

    /// Taps the pack as its view does, and gives what the window reported.
    std::vector<bool> Tap(WinBank& window, std::shared_ptr<IContent> pack)
    {
        // Shared with the callback, because the window may report long after this method has
        // returned, and a reference to a local would then dangle. An empty result means that
        // nothing was reported within the two frames.
        auto results = std::make_shared<std::vector<bool>>();
        window.OnClick(std::move(pack), [results](bool bought) { results->push_back(bought); });
        StepFrames(2);
        return *results;
    }
};

TEST_F(WinBankTest, OpensAtItsSectionAndKeepsOrReplacesTheWindowAsAsked)
{
    WinBank* gold = Open(Type::Gold);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->FirstGroup(), Type::Gold);
    // The item shop opens at level 4, and the player has just begun.
    EXPECT_THAT(Panels(*gold), ElementsAre(Type::Gold, Type::Diamonds, Type::LootBoxes, Type::DailyDeals));

    // Refused, since the open window already stands at this section.
    EXPECT_FALSE(bank->OpenShop(Type::Gold, false, {}));
    Wait(1);
    // With true as the second argument the open window is kept, even though another section is
    // asked for.
    EXPECT_FALSE(bank->OpenShop(Type::Diamonds, true, {}));
    EXPECT_EQ(bank->OpenedWinBank(), gold);

    int closed = 0;
    // With false the window of gold, which has no energy panel, makes way for a new one. The
    // callback belongs to the new window and runs when that one closes.
    ASSERT_TRUE(bank->OpenShop(Type::Energy, false, [&closed] { ++closed; }));
    const Ref<WinBank> energy = bank->OpenedWinBank();
    Answer();
    // The replaced window's closing forgets nothing of its successor.
    EXPECT_EQ(bank->OpenedWinBank(), energy.Get());
    EXPECT_THAT(Panels(*energy), ElementsAre(Type::Energy));
    energy->Close();
    Wait(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bank->OpenedWinBank(), nullptr);
}

TEST_F(WinBankTest, TheSectionsInViewComeFirstAndTheRestOneAFrameUnlessAScrollWantsOneNow)
{
    const std::vector<Type> all{Type::Gold, Type::Diamonds, Type::LootBoxes, Type::DailyDeals};
    // Once the store has started, the panels are all that the opening waits for.
    Ref<WinBank> started = Open(Type::Gold);
    ASSERT_TRUE(started);
    started->Close();
    Wait(1);
    // Opened without Open(), which would call Answer() before the frames could be counted.
    ASSERT_TRUE(bank->OpenShop(Type::Gold, false, {}));
    const Ref<WinBank> window = bank->OpenedWinBank();
    std::vector<std::size_t> counts;
    // Steps one frame at a time and notes the count once a first panel is there. It ends at four
    // panels, or after 60 frames so that a window that never fills cannot hang the test.
    for (int frame = 0; frame < 60 && (counts.empty() || counts.back() < all.size()); ++frame)
    {
        StepFrames(1);
        if (const std::size_t count = Panels(*window).size(); count > 0)
        {
            counts.push_back(count);
        }
    }
    ASSERT_FALSE(counts.empty());
    EXPECT_LT(counts.front(), all.size()) << "not all in the first frame";
    for (std::size_t index = 1; index < counts.size(); ++index)
    {
        // A run such as 2, 3, 4 passes, while 2, 4 fails because two panels came in one frame.
        EXPECT_LE(counts[index], counts[index - 1] + 1) << "one a frame";
    }
    EXPECT_THAT(Panels(*window), testing::ElementsAreArray(all)) << "in their order";
    window->Close();
    Wait(1);

    ASSERT_TRUE(bank->OpenShop(Type::Gold, false, {}));
    const Ref<WinBank> scrolled = bank->OpenedWinBank();
    ASSERT_TRUE(StepUntil([&] { return !Panels(*scrolled).empty(); }));
    // Some section must still be missing here, or the scroll below would have nothing to build.
    ASSERT_LT(Panels(*scrolled).size(), all.size());
    EXPECT_TRUE(scrolled->TryScrollToGroup(Type::DailyDeals)) << "the last section, built at once";
    // No frame has passed since the scroll, so the missing panels, up to the last section, were
    // built within that call.
    EXPECT_THAT(Panels(*scrolled), testing::ElementsAreArray(all));
}

TEST_F(WinBankTest, TheCounterIsThatOfTheEnergyTheShopWasOpenedFor)
{
    // A counter that is not in the window at all counts as not shown, the same as one that is
    // switched off.
    const auto counterShown = [](const WinBank& window, const char* name) {
        const Node* counter = window.GetNode().FindDescendant(name);
        return counter && counter->ActiveSelf();
    };
    for (const Type group : {Type::Energy, Type::EventEnergy})
    {
        WinBank* shop = Open(group);
        ASSERT_TRUE(shop) << EnumName(group);
        const bool event = group == Type::EventEnergy;
        EXPECT_EQ(counterShown(*shop, "EventEnergyCounter"), event) << EnumName(group);
        EXPECT_EQ(counterShown(*shop, "EnergyCounter"), !event) << EnumName(group);
        shop->Close();
        // Lets the closing finish, so that the next pass opens its shop with no other window in
        // the way.
        Wait(1);
    }
}

TEST_F(WinBankTest, APackForAGameCurrencyIsPaidGrantedAndClosesTheWindowOnceTheListHasSettled)
{
    WinBank* window = Open(Type::Energy);
    auto* player = Container::Get<IPlayerGame>();
    const std::int64_t energy = player->GetCurrencyValue(CurrencyType::Energy);
    const std::int64_t diamonds = player->GetCurrencyValue(CurrencyType::Diamonds);

    // Still fading in.
    EXPECT_TRUE(Tap(*window, Pack(Type::Energy, "energy_pack_small")).empty());
    // Long enough for the fade-in to end; the tap before it was ignored and reported nothing.
    Wait(0.6);
    // The price, the energy and the pack's counter reach the database in one write.
    int commits = 0;
    Object owner;
    OrvelEngine::DataRequesterLocal::Instance()->OnCommitted.AddListener(&owner, [&commits] { ++commits; });
    std::vector<bool> results;
    // Calls OnClick directly, because Tap() steps frames and a later write could then slip into
    // the count. Payment, write and report all have to happen within this one call.
    window->OnClick(Pack(Type::Energy, "energy_pack_small"), [&results](bool bought) { results.push_back(bought); });
    EXPECT_EQ(commits, 1);
    // The listener writes to a local variable, so it is taken off as soon as the count has been
    // checked.
    OrvelEngine::DataRequesterLocal::Instance()->OnCommitted.RemoveListenersOf(&owner);
    EXPECT_THAT(results, ElementsAre(true));
    EXPECT_EQ(player->GetCurrencyValue(CurrencyType::Diamonds), diamonds - 10);
    Wait(3);
    EXPECT_EQ(player->GetCurrencyValue(CurrencyType::Energy), energy + 50);
    // Nobody closed the window here; the purchase did so by itself during the wait.
    EXPECT_EQ(bank->OpenedWinBank(), nullptr);
}

TEST_F(WinBankTest, TheItemShopShowsACardForEachOfferAndARefreshBindsTheCardsItAdds)
{
    auto* player = Container::Get<IPlayerGame>();
    player->SetLevel(5);
    player->ModifyCurrency(CurrencyType::Gold, 1000);
    // One offer left of a stock of older content.
    DataAccess::Instance()->GlobalValueSet(
        "mg_shop_items", R"({"c":[{"t":"fl","l":2,"p":50,"ct":3,"q":1},{"t":"zz","l":1,"p":5,"ct":3,"q":3}]})");
    Testing::ExpectError("The main game has no item zz1; the offer is dropped");
    // The stock is read at a start, so the record written above takes effect only after this.
    Restart(TimeSpan::FromMinutes(1));
    WinBank* window = Open(Type::MergeGameItemsShop);
    ASSERT_TRUE(window);
    Wait(0.6);
    const Bank::UI::BaseContentGroup* panel = window->Panel(Type::MergeGameItemsShop);
    ASSERT_TRUE(panel);
    // Tells for each of the six cards whether it is switched on. Cards without an offer are hidden
    // rather than removed, which is why each lookup can be used without a check.
    const auto shown = [panel] {
        std::vector<bool> cards;
        for (int index = 1; index <= 6; ++index)
        {
            cards.push_back(panel->GetNode().FindDescendant("Pack" + std::to_string(index))->ActiveSelf());
        }
        return cards;
    };
    EXPECT_THAT(shown(), ElementsAre(true, false, false, false, false, false));

    panel->GetNode().FindDescendant("Refresh")->FindDescendant("Button")->GetComponent<Button>()->OnClick.Invoke();
    // Checked without stepping a frame: the click itself has to fill and show the five cards that
    // were hidden until now.
    EXPECT_THAT(shown(), ElementsAre(true, true, true, true, true, true));
    // The last card, bound by the refresh, sells its offer.
    const auto& offers = bank->TryGetProductGroup(Type::MergeGameItemsShop)->Items();
    ASSERT_EQ(offers.size(), 6U);
    // The sixth card stands for the last offer. Its quantity is noted before the click, since the
    // draw decides how many there are.
    const auto last = std::dynamic_pointer_cast<Bank::ProductGroups::MergeGameContent>(offers.back());
    const int quantity = last->Quantity();
    panel->GetNode().FindDescendant("Pack6")->FindDescendant("Buy")->GetComponent<Button>()->OnClick.Invoke();
    StepFrames(2);
    EXPECT_EQ(last->Quantity(), quantity - 1);
}

TEST_F(WinBankTest, AUsedUpOrUnpricedPackSellsNothingAndTheWindowStays)
{
    WinBank* window = Open(Type::Energy);
    Wait(0.6);
    const auto video = Pack(Type::Energy, "energy_pack_video");
    // One below nothing, as two purchases at once could leave it.
    ASSERT_TRUE(bank->ModifyAmount(video->AmountKey(), -4));
    // The day's count of 3 has become -1. A check for exactly 0 would miss that and let the video
    // be played once more.
    EXPECT_THAT(Tap(*window, video), ElementsAre(false));

    // A pack that neither a price nor a video pays for.
    OrvelEngine::LuaScriptHelper lua(nullptr);
    ASSERT_TRUE(lua.DoScript("pack = { Name = 'free', Content = { gold = 5 } }", "pack"));
    // A pack with neither Price nor Advertised can still be created, so it is the tap that has to
    // refuse it.
    const auto free = Bank::ProductGroups::RewardContent::TryCreate(lua, "Items", 1, lua.GetGlobal("pack"));
    const std::int64_t gold = Container::Get<IPlayerGame>()->GetCurrencyValue(CurrencyType::Gold);
    Testing::ExpectError("OnClick. The pack free has no price");
    EXPECT_THAT(Tap(*window, free), ElementsAre(false));
    Wait(1);
    EXPECT_EQ(Container::Get<IPlayerGame>()->GetCurrencyValue(CurrencyType::Gold), gold);
    EXPECT_EQ(bank->OpenedWinBank(), window);
}

TEST_F(WinBankTest, AnEventEnergyPackWhoseDaysCountIsUsedUpIsNotShown)
{
    // Done before the opening, so the panel finds the count used up when it binds its cards.
    ASSERT_TRUE(bank->ModifyAmount("event_energy_small", -5));
    WinBank* window = Open(Type::EventEnergy);
    ASSERT_TRUE(window);
    Wait(0.6);
    const Bank::UI::BaseContentGroup* panel = window->Panel(Type::EventEnergy);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->GetNode().FindDescendant("Pack1")->ActiveSelf());
    // The second card keeps its place; it does not move up into the gap left by the first.
    EXPECT_TRUE(panel->GetNode().FindDescendant("Pack2")->ActiveSelf());
}

// Paying a price of -50 would add 50 diamonds, so such a price must count as none. A fixed price
// is refused when the table is read, but a scripted one is known only when asked, so that pack is
// created and turned down at the tap.
TEST_F(WinBankTest, APriceBelowNothingIsNoPriceSoThatATapNeverPaysThePlayer)
{
    WinBank* window = Open(Type::Energy);
    Wait(0.6);
    OrvelEngine::LuaScriptHelper lua(nullptr);
    ASSERT_TRUE(lua.DoScript(R"(Items = {
        { Name = 'fixed', Content = { gold = 5 }, Price = { diamonds = -50 } },
        { Name = 'scripted', Content = { gold = 5 }, Price = function() return { diamonds = -50 } end },
    })",
                             "packs"));
    const auto items = lua.GetGlobal("Items").Get<std::shared_ptr<Table>>();
    Testing::ExpectError("Incorrect Price table for item fixed");
    Testing::ExpectError("TryCreate. Unable create RewardContent at index 1. Can't parse Price.");
    EXPECT_FALSE(Bank::ProductGroups::RewardContent::TryCreate(lua, "Items", 1, items->Get(1)));

    const auto scripted = Bank::ProductGroups::RewardContent::TryCreate(lua, "Items", 2, items->Get(2));
    ASSERT_TRUE(scripted);
    auto* player = Container::Get<IPlayerGame>();
    const std::int64_t diamonds = player->GetCurrencyValue(CurrencyType::Diamonds);
    const std::int64_t gold = player->GetCurrencyValue(CurrencyType::Gold);
    Testing::ExpectError("Incorrect Price table for item scripted");
    // The tap gives two errors: one from reading the scripted price and this one from the window,
    // which then has nothing to charge.
    Testing::ExpectError("OnClick. The pack scripted has no price");
    EXPECT_THAT(Tap(*window, scripted), ElementsAre(false));
    Wait(1);
    EXPECT_EQ(player->GetCurrencyValue(CurrencyType::Diamonds), diamonds);
    EXPECT_EQ(player->GetCurrencyValue(CurrencyType::Gold), gold);
}

/// The shop over a video network that the test plays.
class WinBankVideoTest : public WinBankTest
{
protected:
    void SetUp() override
    {
        // Set before the base builds the bank and the game, so that they find the fake network
        // from the beginning.
        Platform::SetSharedAdSdk(ads);
        WinBankTest::SetUp();
        ads->SetAvailable(true);
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the game goes first, while the network it may still use is
        // in place.
        WinBankTest::TearDown();
        Platform::SetSharedAdSdk(nullptr);
    }

    std::shared_ptr<Testing::FakeAdSdk> ads = std::make_shared<Testing::FakeAdSdk>();
};

TEST_F(WinBankVideoTest, AVideoPackWatchedToItsEndPaysOnceAfterTheWindowHasGoneButNeverPastTheDaysCount)
{
    auto* player = Container::Get<IPlayerGame>();
    const auto video = Pack(Type::Energy, "energy_pack_video");
    // Reads the bank anew at each call, so it follows the count through the whole test.
    const auto count = [&] { return bank->TryGetAmount(video->AmountKey()); };
    ASSERT_EQ(count(), 3);

    // The window goes while the video plays, as a restart or a change of chapter takes it.
    WinBank* window = Open(Type::Energy);
    Wait(0.6);
    std::int64_t energy = player->GetCurrencyValue(CurrencyType::Energy);
    window->OnClick(video, {});
    ASSERT_TRUE(ads->showing);
    // The window goes first and the video ends a second later. The reward is still paid, 25
    // energy, and the count drops from 3 to 2, so the payment cannot depend on the window.
    window->Close();
    Wait(1);
    ads->Close();
    Wait(3);
    EXPECT_EQ(player->GetCurrencyValue(CurrencyType::Energy), energy + 25);
    EXPECT_EQ(count(), 2);

    // The day's last video, and a second tap while its reward is still awaited and the next video still loads.
    ASSERT_TRUE(bank->ModifyAmount(video->AmountKey(), -1));
    window = Open(Type::Energy);
    Wait(0.6);
    energy = player->GetCurrencyValue(CurrencyType::Energy);
    std::vector<bool> results;
    const auto tap = [&] { window->OnClick(video, [&results](bool bought) { results.push_back(bought); }); };
    // The reward now arrives only after the video has closed, which leaves a gap in which the pack
    // has been watched but not yet counted.
    ads->reward = Testing::FakeAdSdk::Reward::AfterClose;
    ads->SetAvailable(true);
    tap();
    ASSERT_TRUE(ads->showing);
    ads->Close();
    StepFrames(1);
    // The count is still 1, as the first reward has not come, so this second tap passes the check
    // for remaining videos.
    tap();
    Wait(0.6);
    // The first reward has arrived and used the last one, while the second tap still waits for its
    // video to load.
    EXPECT_EQ(count(), 0);
    ads->reward = Testing::FakeAdSdk::Reward::BeforeClose;
    // The second video can now be shown although nothing is left of the day's count. The count
    // therefore has to be checked again when the reward comes, not only at the tap.
    ads->SetAvailable(true);
    StepFrames(2);
    ASSERT_TRUE(ads->showing);
    ads->Close();
    Wait(3);
    EXPECT_EQ(Testing::LogCount("OnClick. The pack energy_pack_video was used up while its video played"), 1);
    EXPECT_THAT(results, ElementsAre(true, false));
    EXPECT_EQ(count(), 0);
    // Two videos were watched but only one is paid: 25 energy rather than 50, and the count stops
    // at 0 instead of going to -1.
    EXPECT_EQ(player->GetCurrencyValue(CurrencyType::Energy), energy + 25);
}

TEST_F(WinBankTest, TooFewDiamondsForAChestTurnTheOpenShopToItsDiamonds)
{
    WinBank* window = Open(Type::LootBoxes);
    Wait(0.6);
    // Takes the whole balance, whatever it is, so the player has exactly 0 diamonds and cannot pay
    // for the chest.
    Container::Get<IPlayerGame>()->ModifyCurrency(
        CurrencyType::Diamonds, -Container::Get<IPlayerGame>()->GetCurrencyValue(CurrencyType::Diamonds));
    // An empty result, not a false one: the tap leads on to the diamonds and reports no outcome.
    EXPECT_TRUE(Tap(*window, Pack(Type::LootBoxes, "chest_large")).empty());
    // The window has a panel of diamonds, so it scrolls there rather than making way for another.
    EXPECT_EQ(bank->OpenedWinBank(), window);
}

} // namespace
} // namespace Game::Windows
