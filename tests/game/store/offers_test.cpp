#include "engine/persistence/data_requester_local.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/store/payment_manager.h"
#include "game/data/game_remote_config.h"
#include "game/economy/bank_manager.h"
#include "game/economy/payments/game_transactions_repository.h"
#include "game/store/offers/offers_db_access.h"
#include "game/store/offers/offers_handler.h"
#include "platform/time/clock.h"
#include "tests/game/economy/economy_test.h"

#include <gmock/gmock.h>

#include <functional>

namespace Game::Marketing::Offers
{
namespace
{

using Bank::ProductGroups::Content::IBestDealStoreContent;
using Bank::ProductGroups::Content::OfferContent;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr double Hour = 3600;

/// A best deal that the test prices and switches on and off.
struct Deal final : IBestDealStoreContent
{
    Deal(std::string sku, int price) : sku(std::move(sku)), price(price) {}

    bool IsActive() const override { return active; }
    bool NoReward() const override { return true; }
    const Types::Reward* Reward() const override { return nullptr; }
    int ConfigPrice() const override { return price; }
    const std::string& Sku() const override { return sku; }
    std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> StoreProduct() const override { return nullptr; }
    void AssignStoreProduct(std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct>) override {}
    bool TryAssignReward(const OfferContent&, const std::string&) override { return true; }

    std::string sku;
    int price;
    bool active = true;
};

/// A store that is ready and sells the three best deals of the offers script.
struct DealsBank final : Bank::IBankManager
{
    bool Initialized() const override { return true; }
    std::shared_ptr<IBestDealStoreContent> TryGetBestDealStoreProduct(const std::string& sku) const override
    {
        for (const auto& deal : deals)
        {
            if (deal->sku == sku)
            {
                return deal;
            }
        }
        return nullptr;
    }
    bool OpenShop(CurrencyType, bool, Callback<void()>) override { return false; }
    bool OpenShop(Bank::ProductGroups::ProductGroupType, bool, Callback<void()>) override { return false; }

    std::vector<std::shared_ptr<Deal>> deals{std::make_shared<Deal>("best_deal_1", 299),
                                             std::make_shared<Deal>("best_deal_2", 799),
                                             std::make_shared<Deal>("best_deal_3", 1499)};
};

/// The real offers script and table, with offers switched on, over a bank of best deals.
class OffersTest : public EconomyTest
{
protected:
    OffersTest() { StartOffers(); }
    ~OffersTest() override { StopOffers(); }

    void StartOffers()
    {
        Container::Register<IGameRemoteConfig>(std::make_shared<GameRemoteConfig>());
        handler = std::make_shared<OffersHandler>(bank.get());
        handler->SetActive(true);
    }

    void StopOffers()
    {
        handler->Dispose();
        handler = nullptr;
    }

    /// Quits, lets the time pass, and starts again, offers and all.
    void Reopen(double seconds)
    {
        StopOffers();
        RestartAfter(seconds);
        StartOffers();
    }

    /// "sku price paid", and the seconds from start to end, of the offer's row.
    std::string Row(int id) const
    {
        const ColumnTable row = DataRequesterLocal::Instance()->GetDataByQuery(
            Format("SELECT sku, sku_price, paid, end - start AS length FROM offers WHERE id = {0}", id));
        const auto cell = [&](const char* name) { return ColumnOf(row, name).at(0).ToText(); };
        return Format("{0} {1} {2} {3}", cell("sku"), cell("sku_price"), cell("paid"), cell("length"));
    }

    std::vector<std::string> OfferEvents() const
    {
        std::vector<std::string> found;
        for (const std::string& line : analytics->lines)
        {
            if (line.starts_with("offer_"))
            {
                found.push_back(line);
            }
        }
        analytics->lines.clear();
        return found;
    }

    /// What the save holds of the offer of row `id`: whether its row has ended, whether it is kept as the current
    /// offer, and the finishes of the offers' timer that nobody heard.
    static std::string Saved(int id)
    {
        const auto value = [](const std::string& query) {
            const ColumnTable table = DataRequesterLocal::Instance()->GetDataByQuery(query);
            const auto& column = ColumnOf(table, "value");
            return column.empty() ? std::string("none") : column.front().ToText();
        };
        const bool kept =
            !DataAccess::Instance()->GlobalValueGetAs<std::string>(OffersDbAccess::CurrentOfferKey, "").empty();
        return Format("ended {0}, kept {1}, finish counted {2}",
                      value(Format("SELECT end IS NOT NULL AS value FROM offers WHERE id = {0}", id)),
                      kept ? "yes" : "no",
                      value("SELECT calls AS value FROM timer_handlers WHERE timer = 'offer_timer'"));
    }

    /// `state` at each commit that `action` makes: what a start after a kill there would find.
    static std::vector<std::string> AtEachCommit(const std::function<std::string()>& state,
                                                 const std::function<void()>& action)
    {
        std::vector<std::string> commits;
        const Object owner;
        DataRequesterLocal::Instance()->OnCommitted.AddListener(&owner, [&] { commits.push_back(state()); });
        action();
        DataRequesterLocal::Instance()->OnCommitted.RemoveListenersOf(&owner);
        return commits;
    }

    std::shared_ptr<DealsBank> bank = std::make_shared<DealsBank>();
    std::shared_ptr<OffersHandler> handler;
};

TEST_F(OffersTest, OffersComeFromLevelFourAndALiveOneSurvivesRestartsThoughEarlierOnesRanOutUnheard)
{
    player->SetLevel(3);
    EXPECT_EQ(handler->CurrentOffer(), nullptr);
    player->SetLevel(4);
    const auto first = handler->CurrentOffer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Info().OfferId, "single_pack");
    EXPECT_FALSE(first->Active());
    EXPECT_EQ(Row(first->DbId()), "best_deal_1 299 0 ");
    first->Start();
    EXPECT_TRUE(first->Active());
    EXPECT_THAT(OfferEvents(), ElementsAre("offer_start single_pack"));

    Reopen(600);
    ASSERT_NE(handler->CurrentOffer(), nullptr);
    EXPECT_EQ(handler->CurrentOffer()->DbId(), first->DbId());
    EXPECT_NEAR(handler->CurrentOffer()->CurTime().TotalSeconds(), 2 * Hour - 600, 2);

    // It runs out while the game is closed, and ends at the moment it ran out.
    Reopen(2 * Hour);
    EXPECT_EQ(handler->CurrentOffer(), nullptr);
    EXPECT_EQ(Row(first->DbId()), "best_deal_1 299 0 7200");
    EXPECT_THAT(OfferEvents(), ElementsAre("offer_end single_pack"));
    Reopen(60);
    EXPECT_EQ(handler->CurrentOffer(), nullptr);
    EXPECT_THAT(OfferEvents(), IsEmpty());

    // After the rest, the next level brings three packs, whose row names no pack until one is bought.
    Skip(4 * Hour);
    player->SetLevel(5);
    const auto second = handler->CurrentOffer();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Info().OfferId, "three_packs");
    EXPECT_EQ(Row(second->DbId()), " 0 0 ");
    second->Start();
    Skip(2 * Hour + 1);
    EXPECT_TRUE(second->Expired());
    EXPECT_EQ(handler->CurrentOffer(), nullptr);

    // The timer now counts its finishes for nobody, too; the next offer must not take that as its own, whether its
    // countdown has begun or not.
    Skip(4 * Hour);
    player->SetLevel(6);
    const auto third = handler->CurrentOffer();
    ASSERT_NE(third, nullptr);
    for (const bool started : {false, true})
    {
        Reopen(60);
        ASSERT_NE(handler->CurrentOffer(), nullptr) << started;
        EXPECT_EQ(handler->CurrentOffer()->DbId(), third->DbId());
        EXPECT_EQ(handler->CurrentOffer()->Active(), started);
        if (!started)
        {
            handler->CurrentOffer()->Start();
        }
    }
}

TEST_F(OffersTest, AnOfferThatRanOutWhileTheGameWasClosedEndsInTheCommitThatForgetsIt)
{
    player->SetLevel(4);
    const int id = handler->CurrentOffer()->DbId();
    handler->CurrentOffer()->Start();
    StopOffers();
    RestartAfter(2 * Hour + 60);

    // What a start after a kill at each commit of the next start would find: the offer still running, with the
    // timer's finish still counted, or ended and gone.
    const std::string before = Saved(id);
    EXPECT_EQ(before, "ended 0, kept yes, finish counted 1");
    const std::vector<std::string> commits = AtEachCommit([id] { return Saved(id); }, [this] { StartOffers(); });
    EXPECT_EQ(handler->CurrentOffer(), nullptr);
    ASSERT_FALSE(commits.empty());
    for (const std::string& commit : commits)
    {
        EXPECT_TRUE(commit == before || commit.starts_with("ended 1, kept no")) << commit;
    }
}

TEST_F(OffersTest, AnOfferThatRanOutBehindItsWindowEndsInTheCommitThatForgetsIt)
{
    player->SetLevel(4);
    const auto offer = handler->CurrentOffer();
    ASSERT_NE(offer, nullptr);
    offer->Start();
    offer->OnWindowShow();
    Skip(2 * Hour + 30);
    const std::string before = Saved(offer->DbId());
    EXPECT_TRUE(before.starts_with("ended 0, kept yes")) << before;

    // A kill at any commit of the window's close finds the offer running still, or ended and gone: an offer left
    // saved with its row ended, and its countdown over, came back at the next start to run and end again.
    const std::vector<std::string> commits =
        AtEachCommit([id = offer->DbId()] { return Saved(id); }, [&offer] { offer->OnWindowHide(); });
    EXPECT_TRUE(offer->Expired());
    ASSERT_FALSE(commits.empty());
    for (const std::string& commit : commits)
    {
        EXPECT_TRUE(commit == before || commit.starts_with("ended 1, kept no")) << commit;
    }
}

TEST_F(OffersTest, AnOfferIsRecordedAndKeptAsTheCurrentOneInOneCommit)
{
    // A kill at any commit of the level that brings the offer finds no offer made, or the offer made and kept: a row
    // left alone counted as an offer made, and the offers script took turns from it.
    const auto saved = [] {
        const auto rows = OffersDbAccess::GetIntValue("SELECT COUNT(*) AS value FROM offers");
        const bool kept =
            !DataAccess::Instance()->GlobalValueGetAs<std::string>(OffersDbAccess::CurrentOfferKey, "").empty();
        return Format("rows {0}, kept {1}", rows.value_or(-1), kept ? "yes" : "no");
    };
    player->SetLevel(3);
    ASSERT_EQ(saved(), "rows 0, kept no");
    const std::vector<std::string> commits = AtEachCommit(saved, [this] { player->SetLevel(4); });
    ASSERT_NE(handler->CurrentOffer(), nullptr);
    EXPECT_THAT(commits, testing::Each(testing::AnyOf("rows 0, kept no", "rows 1, kept yes")));
}

TEST_F(OffersTest, AnOfferThatRunsOutBehindItsWindowEndsWhenTheWindowClosesOrIsBoughtAtThatMoment)
{
    player->SetLevel(4);
    const auto single = handler->CurrentOffer();
    ASSERT_NE(single, nullptr);
    single->Start();
    single->OnWindowShow();
    Skip(2 * Hour + 30);
    EXPECT_FALSE(single->Expired());
    single->OnWindowHide();
    EXPECT_TRUE(single->Expired());
    EXPECT_EQ(Row(single->DbId()), "best_deal_1 299 0 7200");

    Skip(4 * Hour);
    player->SetLevel(5);
    const auto triple = handler->CurrentOffer();
    ASSERT_NE(triple, nullptr);
    triple->Start();
    triple->OnWindowShow();
    Skip(2 * Hour + 30);
    analytics->lines.clear();
    triple->Purchase(1);
    triple->OnWindowHide();
    EXPECT_EQ(Row(triple->DbId()), "best_deal_2 799 1 7200");
    EXPECT_THAT(OfferEvents(), ElementsAre("offer_purchase three_packs"));
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs<std::string>(OffersDbAccess::CurrentOfferKey, "-"), "");
}

TEST_F(OffersTest, APackThatTheStoreSettlesLateEndsTheOfferPaidOnceItPays)
{
    using OrvelEngine::PaymentSystem::PaymentState;
    player->SetLevel(4);
    const auto single = handler->CurrentOffer();
    ASSERT_NE(single, nullptr);
    single->Start();
    // Ended at once, the purchase is the window's to tell; pending and then failed, it ends nothing.
    const std::vector<std::vector<PaymentState>> unsettled = {{PaymentState::Success},
                                                              {PaymentState::Pending, PaymentState::Cancel},
                                                              {PaymentState::Cancel, PaymentState::Success}};
    for (const auto& states : unsettled)
    {
        for (const PaymentState state : states)
        {
            bank->OnPurchaseCompleted.Invoke(state, bank->deals[0]);
        }
        EXPECT_FALSE(single->Expired());
    }
    bank->OnPurchaseCompleted.Invoke(PaymentState::Pending, bank->deals[1]);
    bank->OnPurchaseCompleted.Invoke(PaymentState::Success, bank->deals[1]);
    EXPECT_FALSE(single->Expired()) << "another offer's pack";

    analytics->lines.clear();
    bank->OnPurchaseCompleted.Invoke(PaymentState::Pending, bank->deals[0]);
    Skip(600);
    bank->OnPurchaseCompleted.Invoke(PaymentState::Success, bank->deals[0]);
    EXPECT_TRUE(single->Expired());
    EXPECT_EQ(handler->CurrentOffer(), nullptr);
    EXPECT_EQ(Row(single->DbId()), "best_deal_1 299 1 600");
    EXPECT_THAT(OfferEvents(), ElementsAre("offer_purchase single_pack"));
    // The window that bought it hears of the end too, later, and changes nothing.
    single->Purchase(0);
    EXPECT_THAT(OfferEvents(), IsEmpty());

    Skip(4 * Hour);
    player->SetLevel(5);
    const auto triple = handler->CurrentOffer();
    ASSERT_NE(triple, nullptr);
    triple->Start();
    bank->OnPurchaseCompleted.Invoke(PaymentState::Pending, bank->deals[2]);
    bank->OnPurchaseCompleted.Invoke(PaymentState::Success, bank->deals[2]);
    EXPECT_TRUE(triple->Expired());
    EXPECT_EQ(Row(triple->DbId()), "best_deal_3 1499 1 0");
}

TEST_F(OffersTest, APackPaidWithNoWindowWaitingEndsOnlyTheOfferThatSoldIt)
{
    using OrvelEngine::PaymentSystem::PaymentManager;
    using OrvelEngine::PaymentSystem::PaymentResult;
    using OrvelEngine::PaymentSystem::PaymentState;
    using OrvelEngine::PaymentSystem::TransactionState;
    // A purchase that the store completes at a start after the game was ended between its charge and its answer:
    // the bank pays it, and no window waits for it.
    const auto paid = [](const std::string& sku, const std::string& source, std::int64_t madeAt,
                         PaymentState state = PaymentState::Success, bool keptUnpaid = false) {
        auto transaction = std::make_shared<PaymentSystem::GamePaymentTransaction>(
            "order", sku, std::nullopt, std::make_shared<Types::Reward>(source), madeAt, TransactionState::Created);
        auto result = std::make_shared<PaymentResult>(std::move(transaction), state);
        if (keptUnpaid)
        {
            result->KeepUnpaid();
        }
        PaymentManager::OnPurchaseEndEvent().Invoke(result);
    };
    const auto now = [] { return Clock::UtcNow().ToUnixSeconds(); };

    player->SetLevel(4);
    const auto single = handler->CurrentOffer();
    ASSERT_NE(single, nullptr);
    // Made while an earlier offer of the same name ran, and settled only now.
    const std::int64_t earlier = now();
    Skip(60);
    single->Start();
    Skip(60);
    paid("best_deal_1", "offer_single_pack", earlier);
    paid("best_deal_2", "offer_single_pack", now());
    paid("best_deal_1", "offer_three_packs", now());
    paid("best_deal_1", "shop", now());
    paid("best_deal_1", "offer_single_pack", now(), PaymentState::Cancel);
    paid("best_deal_1", "offer_single_pack", now(), PaymentState::Success, true);
    EXPECT_FALSE(single->Expired());

    Reopen(600);
    const auto restored = handler->CurrentOffer();
    ASSERT_NE(restored, nullptr);
    analytics->lines.clear();
    paid("best_deal_1", "offer_single_pack", now() - 300);
    EXPECT_TRUE(restored->Expired());
    EXPECT_EQ(handler->CurrentOffer(), nullptr);
    EXPECT_EQ(Row(restored->DbId()), "best_deal_1 299 1 660");
    EXPECT_THAT(OfferEvents(), ElementsAre("offer_purchase single_pack"));
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs<std::string>(OffersDbAccess::CurrentOfferKey, "-"), "");

    // Of three packs, the one bought.
    Skip(4 * Hour);
    player->SetLevel(5);
    const auto triple = handler->CurrentOffer();
    ASSERT_NE(triple, nullptr);
    triple->Start();
    paid("best_deal_3", "offer_three_packs", now());
    EXPECT_TRUE(triple->Expired());
    EXPECT_EQ(Row(triple->DbId()), "best_deal_3 1499 1 0");
}

TEST_F(OffersTest, TheRestAfterAnOfferHoldsTheNextOneBackButAClockSetBackBeforeItsEndDoesNot)
{
    // The player has set the clock a month ahead, and the offer runs and ends in that month.
    Skip(30 * 24 * Hour);
    player->SetLevel(4);
    const auto first = handler->CurrentOffer();
    ASSERT_NE(first, nullptr);
    first->Start();
    Skip(2 * Hour + 1);
    EXPECT_TRUE(first->Expired());
    Skip(Hour);
    player->SetLevel(5);
    EXPECT_EQ(handler->CurrentOffer(), nullptr) << "within the rest after the offer";

    // The clock is set right again, before the end that the save holds.
    Skip(-30 * 24 * Hour);
    player->SetLevel(6);
    ASSERT_NE(handler->CurrentOffer(), nullptr);
    EXPECT_EQ(handler->CurrentOffer()->Info().OfferId, "three_packs");
}

TEST_F(OffersTest, AClockSetBackDuringAnOfferGivesItNoMoreThanItsLength)
{
    player->SetLevel(4);
    auto offer = handler->CurrentOffer();
    ASSERT_NE(offer, nullptr);
    offer->Start();
    // Set back a day while the game runs, and again while it is closed.
    Skip(Hour);
    Skip(-24 * Hour);
    EXPECT_NEAR(offer->CurTime().TotalSeconds(), 2 * Hour, 2);
    Skip(Hour);
    Reopen(-24 * Hour);
    offer = handler->CurrentOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_NEAR(offer->CurTime().TotalSeconds(), 2 * Hour, 2);
    Skip(2 * Hour + 1);
    EXPECT_TRUE(offer->Expired());
    EXPECT_EQ(handler->CurrentOffer(), nullptr);
    EXPECT_THAT(OfferEvents(), ElementsAre("offer_end single_pack"));
}

TEST_F(OffersTest, AnOfferTableWithNoTimeOrANegativeAmountGivesNoOffer)
{
    OrvelEngine::LuaScriptHelper lua;
    ASSERT_TRUE(lua.DoScript(R"(
        local function pack(diamonds, gold)
            return { Discount = "-50%", diamonds = diamonds, gold = gold, energy = 0, Sku = "best_deal_1" }
        end
        local function triple(time, first)
            return { OfferId = "three", Time = time, ShowEndLevel = true, ShowStartSession = false, Multiple = true,
                     first, pack(5, 5), pack(5, 5) }
        end
        local single = pack(-1, 5)
        single.OfferId, single.Time, single.ShowEndLevel, single.ShowStartSession = "one", 7200, true, true
        offers = { triple(7200, pack(5, 0)), triple(0, pack(5, 5)), triple(-60, pack(5, 5)), triple(7200, pack(5, -1)),
                   single }
    )",
                             "offers.lua"));
    const auto offers = lua.GetGlobal("offers").Get<std::shared_ptr<Table>>();
    const struct
    {
        int index;
        const char* error;
    } cases[] = {
        {1, nullptr},
        {2, "OffersHandler: Offer 'three' has no time to run (0)!"},
        {3, "OffersHandler: Offer 'three' has no time to run (-60)!"},
        {4, "OffersHandler: Negative amount in the pack of 'best_deal_1'!"},
        {5, "OffersHandler: Negative amount in the pack of 'best_deal_1'!"},
    };
    for (const auto& [index, error] : cases)
    {
        if (error)
        {
            Testing::ExpectError(error);
        }
        const std::optional<OfferInfo> info =
            OfferInfo::FromTable(*offers->Get(index).Get<std::shared_ptr<Table>>(), "OffersHandler");
        EXPECT_EQ(info.has_value(), error == nullptr) << index;
    }
}

TEST_F(OffersTest, AStoredOfferWithNoPackToSellOrNoTimeToRunIsNotRestored)
{
    const auto stored = [](int time, const std::string& packs) {
        return R"({"info":{"id":"single_pack","time":)" + std::to_string(time) +
               R"(,"show_end_level":true,"show_start_session":true,"content":[)" + packs +
               R"(]},"dbid":1,"new":true,"i_price":299})";
    };
    const auto pack = [](int diamonds) {
        return R"({"discount":"-50%","diamonds":)" + std::to_string(diamonds) +
               R"(,"gold":5,"energy":5,"sku":"best_deal_1","skuOld":""})";
    };
    const struct
    {
        std::string text;
        bool restored;
    } cases[] = {
        {stored(7200, pack(5)), true}, {stored(7200, pack(5) + "," + pack(5) + "," + pack(5)), true},
        {stored(7200, ""), false},     {stored(7200, pack(5) + "," + pack(5)), false},
        {stored(0, pack(5)), false},   {stored(7200, pack(-5)), false},
    };
    for (const auto& [text, restored] : cases)
    {
        StopOffers();
        RestartAfter(1);
        DataAccess::Instance()->GlobalValueSet(OffersDbAccess::CurrentOfferKey, text);
        if (!restored)
        {
            Testing::ExpectError(
                "OffersDbAccess: The stored offer 'single_pack' has no packs to sell or no time to run");
        }
        StartOffers();
        EXPECT_EQ(handler->CurrentOffer() != nullptr, restored) << text;
    }
}

TEST_F(OffersTest, APackWhoseDealIsMissingOrInactiveGivesNoOffer)
{
    bank->deals[0]->active = false;
    Testing::ExpectError("OffersHandler: SKU 'best_deal_1' is not active!!");
    player->SetLevel(4);
    EXPECT_EQ(handler->CurrentOffer(), nullptr);

    bank->deals.erase(bank->deals.begin());
    player->SetLevel(5);
    EXPECT_EQ(handler->CurrentOffer(), nullptr);
    EXPECT_EQ(OffersDbAccess::GetIntValue("SELECT COUNT(*) AS value FROM offers"), 0);
}

} // namespace
} // namespace Game::Marketing::Offers
