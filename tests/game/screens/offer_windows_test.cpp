/*
 * Tests the two offer windows and the offer button against test doubles of the store, the offer
 * and the offers handler, which record what they are told. A window asks the bank for a deal,
 * writes the pack's reward into it and starts a purchase, which stays open until the test ends it
 * with Finish. On success the offer hears of the purchase and the window closes; on failure the
 * window stays. The order of the entries in an offer's calls matters, as it shows what the window
 * did first.
 */
#include "engine/core/container.h"
#include "engine/store/in_app_product.h"
#include "game/economy/bank_manager.h"
#include "game/screens/offers/offer_widgets.h"
#include "game/screens/offers/win_offers.h"
#include "game/store/offers/offers_handler.h"
#include "platform/objects/template.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/text/text.h"
#include "tests/support/window_test.h"

#include <gmock/gmock.h>

#include <ranges>

namespace Game::Windows
{
namespace
{

using Bank::ProductGroups::IStoreContent;
using Bank::ProductGroups::Content::IBestDealStoreContent;
using Bank::ProductGroups::Content::OfferContent;
using Marketing::Offers::OfferInfo;
using OrvelEngine::PaymentSystem::PaymentState;
using testing::ElementsAre;

/// A best deal with a store price, which remembers the reward last put into it.
struct Deal final : IBestDealStoreContent
{
    // In the initialisers sku is the parameter, so the deal and its product carry the same
    // identifier. The price is ready text such as "$2.99", which the windows show unchanged.
    Deal(std::string sku, const std::string& price)
        : sku(sku), product(std::make_shared<PaymentSystem::ConsumableProduct>(
                        sku, sku, "", price, PaymentSystem::InAppProductType::Consumable, "USD", 1.0f))
    {
    }

    bool IsActive() const override { return true; }
    bool NoReward() const override { return true; }
    const Types::Reward* Reward() const override { return nullptr; }
    int ConfigPrice() const override { return 299; }
    const std::string& Sku() const override { return sku; }
    std::shared_ptr<PaymentSystem::IInAppProduct> StoreProduct() const override { return product; }
    void AssignStoreProduct(std::shared_ptr<PaymentSystem::IInAppProduct>) override {}
    // Each call replaces the last reward. A pack of 500 diamonds from the source "offer_test"
    // leaves "500 diamonds from offer_test", so a test can tell which slot wrote last.
    bool TryAssignReward(const OfferContent& offer, const std::string& source) override
    {
        reward = Format("{0} diamonds from {1}", offer.Diamonds, source);
        return true;
    }

    std::string sku;
    std::shared_ptr<PaymentSystem::IInAppProduct> product;
    std::string reward;
};

/// A store that starts when the test says, and records each purchase until the test ends it.
struct StoreBank final : Bank::IBankManager
{
    bool Initialized() const override { return ready; }
    // Counts the request, but answers it only when ready is set; otherwise the caller is left
    // waiting until the test invokes the event itself.
    void InitStore() override
    {
        ++starts;
        if (ready)
        {
            OnStoreInitCompleted.Invoke(true);
        }
    }
    // True means that the purchase was accepted, not that it ended: the outcome comes later
    // through Finish.
    bool Purchase(const std::shared_ptr<IStoreContent>& content) override
    {
        bought.push_back(content);
        return true;
    }
    std::shared_ptr<IStoreContent> TryGetStoreProduct(const std::string& sku) const override
    {
        return sku == old->sku ? old : nullptr;
    }
    // A given SKU leads to the same shared object each time, so two slots with one SKU write to
    // one reward. Others, such as "best_deal_3", give null.
    std::shared_ptr<IBestDealStoreContent> TryGetBestDealStoreProduct(const std::string& sku) const override
    {
        return sku == "best_deal_1" ? first : sku == "best_deal_2" ? second : nullptr;
    }
    void ShowInitErrorWindow() override { ++errorWindows; }
    bool OpenShop(CurrencyType, bool, Callback<void()>) override { return false; }
    bool OpenShop(Bank::ProductGroups::ProductGroupType, bool, Callback<void()>) override { return false; }

    /// Ends the last purchase.
    void Finish(PaymentState state) { OnPurchaseCompleted.Invoke(state, bought.back()); }

    bool ready = false;
    int starts = 0;
    int errorWindows = 0;
    std::vector<std::shared_ptr<IStoreContent>> bought;
    std::shared_ptr<Deal> first = std::make_shared<Deal>("best_deal_1", "$2.99");
    std::shared_ptr<Deal> second = std::make_shared<Deal>("best_deal_2", "$7.99");
    std::shared_ptr<Deal> old = std::make_shared<Deal>("diamonds_2", "$4.99");
};

/// Writes down what the windows tell it.
struct RecordingOffer final : Marketing::Offers::IOffer
{
    const OfferInfo& Info() const override { return info; }
    int DbId() const override { return 1; }
    bool New() const override { return false; }
    bool Active() const override { return active; }
    bool Expired() const override { return expired; }
    bool ShowOnLevelEnd() const override { return true; }
    bool ShowOnSessionStart() const override { return false; }
    // Two hours once active and zero before, so a countdown of "2:00:00" also shows that the offer
    // was started first.
    TimeSpan CurTime() const override { return TimeSpan::FromSeconds(active ? 7200 : 0); }
    IOrvelEvent<TimeSpan>& TimerUpdateEvent() override { return ticks; }
    void Start() override
    {
        active = true;
        calls.push_back("start");
    }
    void Show(Callback<void()>) override { calls.push_back("open"); }
    void Purchase(int index) override { calls.push_back("purchase " + std::to_string(index)); }
    void OnWindowShow() override { calls.push_back("show"); }
    void OnWindowHide() override { calls.push_back("hide"); }
    void Dispose() override {}

    /// Ends the offer, as its countdown or a purchase does.
    void End()
    {
        expired = true;
        OnFinish.Invoke();
    }

    OfferInfo info;
    OrvelEvent<TimeSpan> ticks;
    std::vector<std::string> calls;
    bool active = true;
    bool expired = false;
};

/// Holds the offer that the test gives it.
struct ScriptedOffers final : Marketing::Offers::IOffersHandler
{
    std::shared_ptr<Marketing::Offers::IOffer> CurrentOffer() const override { return current; }
    bool Active() const override { return true; }
    void SetActive(bool) override {}
    std::string OffersGroup() const override { return "test"; }
    void UpdateOffer() override {}
    std::optional<OfferInfo> TryGetAvailableOfferInfo() override { return std::nullopt; }
    void Dispose() override {}

    /// A new offer, not yet started, as the handler announces it.
    std::shared_ptr<RecordingOffer> Announce()
    {
        auto offer = std::make_shared<RecordingOffer>();
        offer->active = false;
        // Set before the event, so that a listener which turns to CurrentOffer finds the new
        // offer.
        current = offer;
        OnOfferAvailable.Invoke(current);
        return offer;
    }

    std::shared_ptr<Marketing::Offers::IOffer> current;
};

// Gold and energy are the same in all packs; the diamonds tell them apart in captions and rewards.
OfferInfo::ContentData Pack(const std::string& sku, int diamonds, const std::string& skuOld = "")
{
    return {.discount = "-50%", .diamonds = diamonds, .gold = 1500, .energy = 100, .sku = sku, .skuOld = skuOld};
}

class OfferWindowsTest : public Testing::WindowTest
{
protected:
    // Members with initialisers are built before this body runs, so bank already exists;
    // registering it here puts it in place before a test opens a window.
    OfferWindowsTest() { Container::Register<Bank::IBankManager>(bank); }

    // Each call makes a new offer, so its list of calls starts empty. The identifier "test" ends
    // up as "offer_test" in the rewards.
    template <class T>
    Ref<T> OpenOffer(std::vector<OfferInfo::ContentData> packs)
    {
        offer = std::make_shared<RecordingOffer>();
        offer->info = {.OfferId = "test", .Time = 7200, .Content = std::move(packs)};
        return Open<T>({Value::From(std::shared_ptr<Marketing::Offers::IOffer>(offer))});
    }

    /// Each name of the path at any depth below the one before.
    Node& Part(std::string_view path) const
    {
        Node* node = &windows->GetCanvas()->GetNode();
        // "Pack3/Diamonds/Amount" goes to Pack3, then to Diamonds below it and Amount below that;
        // the first steps are needed because the slots repeat the same names.
        for (const auto name : std::views::split(path, '/'))
        {
            node = Ref(node)->FindDescendant(std::string_view(name.begin(), name.end()));
        }
        return *Ref(node);
    }
    void TapOnPart(std::string_view path) const
    {
        TapAt(Ref(Part(path).GetComponent<RectTransform>())->ScreenBounds().Center());
    }
    std::string Caption(std::string_view path) const { return Part(path).GetComponentInChildren<Text>()->GetText(); }

    std::shared_ptr<StoreBank> bank = std::make_shared<StoreBank>();
    std::shared_ptr<RecordingOffer> offer;
};

TEST_F(OfferWindowsTest, APackIsPricedOnceTheStoreStartsAndItsPurchaseTellsTheOfferBeforeTheWindowCloses)
{
    // The failing start has to come first. It leaves ready false, so the second round also opens
    // before the store is up and sees the spinner.
    for (const bool started : {false, true})
    {
        SCOPED_TRACE(started);
        const Ref<WinOffer1> window = OpenOffer<WinOffer1>({Pack("best_deal_1", 500)});
        EXPECT_EQ(bank->starts, 1);
        EXPECT_FALSE(Part("Ok").ActiveSelf());
        EXPECT_TRUE(Part("Spinner").ActiveInHierarchy());
        EXPECT_EQ(Caption("Diamonds/Amount"), "500");
        EXPECT_EQ(Caption("Gold/Amount"), "1,500");

        bank->ready = started;
        bank->OnStoreInitCompleted.Invoke(started);
        Settle();
        if (!started)
        {
            // The bank's own dialog tells the player; the window waits behind it.
            EXPECT_EQ(bank->errorWindows, 1);
            EXPECT_FALSE(Part("Ok").ActiveSelf());
            window->Close();
            Settle();
            EXPECT_THAT(offer->calls, ElementsAre("show", "hide"));
            // The bank is shared by both rounds, and the next one expects a single start again.
            bank->starts = 0;
            continue;
        }
        EXPECT_TRUE(Part("Ok").ActiveSelf());
        EXPECT_EQ(Caption("Ok"), "$2.99");
        KeepScreenshot("offer_single");

        TapOn("Ok");
        ASSERT_EQ(bank->bought.size(), 1U);
        EXPECT_EQ(bank->first->reward, "500 diamonds from offer_test");
        bank->Finish(PaymentState::Success);
        Settle();
        EXPECT_FALSE(window);
        // The purchase stands before the hide: the offer is told while the window is still open.
        EXPECT_THAT(offer->calls, ElementsAre("show", "purchase 0", "hide"));
    }
}

TEST_F(OfferWindowsTest, EachSlotSellsItsOwnPackThoughTwoShareOneDealAndMissingDealsHideTheirSlots)
{
    bank->ready = true;
    Testing::ExpectError("WinOfferMultiple: Invalid SKU! (nothing_1)");
    // The first pack has a known old SKU; the second has an unknown one and loses just its old
    // price; the third has no deal and loses its whole slot.
    OpenOffer<WinOfferMultiple>(
        {Pack("best_deal_1", 300, "diamonds_2"), Pack("best_deal_1", 900, "nothing_1"), Pack("best_deal_3", 2000)});
    EXPECT_EQ(Caption("Pack1/Buy"), "$2.99");
    EXPECT_EQ(Caption("Pack1/OldPrice"), "$4.99");
    EXPECT_FALSE(Part("Pack2/OldPrice").ActiveSelf());
    EXPECT_FALSE(Part("Pack3").ActiveSelf());
    // The second slot put its own reward into the shared deal last.
    EXPECT_EQ(bank->first->reward, "900 diamonds from offer_test");

    // The shared deal holds 900 at this point. The tap has to write the slot's own 300 again
    // before buying, or the player would pay for one pack and get the other.
    TapOnPart("Pack1/Buy");
    EXPECT_EQ(bank->first->reward, "300 diamonds from offer_test");
    // After a failure the window stays and the offer hears nothing, so another slot can still be
    // bought.
    bank->Finish(PaymentState::Fail);
    Settle();
    EXPECT_THAT(offer->calls, ElementsAre("show"));

    TapOnPart("Pack2/Buy");
    EXPECT_EQ(bank->first->reward, "900 diamonds from offer_test");
    bank->Finish(PaymentState::Success);
    Settle();
    // Slots are counted from zero, so the second one reports 1.
    EXPECT_THAT(offer->calls, ElementsAre("show", "purchase 1", "hide"));
}

TEST_F(OfferWindowsTest, MorePacksThanSlotsShowAsManyAsFitAndAForcedCloseTellsTheOfferNothing)
{
    bank->ready = true;
    Testing::ExpectError("WinOfferMultiple: Invalid offers count!");
    // Four packs for three slots: the first three are shown in order and the fourth is left out.
    OpenOffer<WinOfferMultiple>(
        {Pack("best_deal_1", 1), Pack("best_deal_2", 2), Pack("best_deal_1", 3), Pack("best_deal_2", 4)});
    EXPECT_TRUE(Part("Pack3").ActiveSelf());
    EXPECT_EQ(Caption("Pack3/Diamonds/Amount"), "3");
    // Unlike Close, this ends the window without a "hide" for the offer.
    windows->DestroyAllWindows();
    Settle();
    EXPECT_THAT(offer->calls, ElementsAre("show"));
}

TEST_F(OfferWindowsTest, BothWindowsAreLegibleInBothLanguages)
{
    bank->ready = true;
    for (const char* language : {"en-US", "ru-RU"})
    {
        SCOPED_TRACE(language);
        UseLanguage(language);
        OpenOffer<WinOffer1>({Pack("best_deal_1", 500)});
        EXPECT_THAT(BrokenTexts(), testing::IsEmpty());
        KeepScreenshot(std::string("offer_single_") + language);
        // Removes the single window, so that what follows looks at the multiple one alone.
        windows->DestroyAllWindows();
        OpenOffer<WinOfferMultiple>({Pack("best_deal_1", 300, "diamonds_2"), Pack("best_deal_2", 900, "diamonds_2"),
                                     Pack("best_deal_1", 2000)});
        EXPECT_THAT(BrokenTexts(), testing::IsEmpty());
        KeepScreenshot(std::string("offer_multiple_") + language);
        windows->DestroyAllWindows();
    }
}

TEST_F(OfferWindowsTest, TheOfferButtonStartsANewOfferShowsItsCountdownAndWaitsHiddenForTheNextOne)
{
    const auto offers = std::make_shared<ScriptedOffers>();
    // Registered before the tile is made, so that the button can find the handler from its first
    // moment.
    Container::Register<Marketing::Offers::IOffersHandler>(offers);
    const Ref<Node> tile = &Template::Parse("tile", R"({"name": "Tile", "components": [{"class": "RectTransform"},
        {"class": "Button"}, {"class": "SpecialOfferButton", "button": ".", "timerText": "Timer"}],
        "children": [{"name": "Timer", "components": [{"class": "RectTransform"}, {"class": "Text"}]}]})")
                                ->Instantiate(&windows->GetCanvas()->GetNode());
    auto& button = *tile->GetComponent<Marketing::Offers::SpecialOfferButton>();
    EXPECT_FALSE(tile->ActiveSelf());

    const auto first = offers->Announce();
    EXPECT_TRUE(tile->ActiveSelf());
    EXPECT_THAT(first->calls, ElementsAre("start"));
    EXPECT_EQ(tile->Find("Timer")->GetComponent<Text>()->GetText(), "2:00:00");

    button.SetVisibility(false);
    EXPECT_FALSE(tile->ActiveSelf());
    button.SetVisibility(true);
    EXPECT_TRUE(tile->ActiveSelf());
    tile->GetComponent<Button>()->OnClick.Invoke();
    EXPECT_THAT(first->calls, ElementsAre("start", "open"));

    // The handler has the next offer by the time the first one's end is heard.
    const auto second = std::make_shared<RecordingOffer>();
    second->active = false;
    offers->current = second;
    // No announcement is made here: the button takes the next offer from the handler by itself
    // when the current one ends.
    first->End();
    EXPECT_EQ(button.AssignedOffer(), second);
    EXPECT_THAT(second->calls, ElementsAre("start"));

    offers->current = nullptr;
    second->End();
    EXPECT_FALSE(tile->ActiveSelf());
    // With no offer, asking for visibility is not enough to show the tile.
    button.SetVisibility(false);
    button.SetVisibility(true);
    EXPECT_FALSE(tile->ActiveSelf());
    // The hidden tile still listens to the handler.
    offers->Announce();
    EXPECT_TRUE(tile->ActiveSelf());
}

} // namespace
} // namespace Game::Windows
