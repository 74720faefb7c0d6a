#include "engine/core/container.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/bank/product_groups.h"
#include "game/events/game_events_manager.h"
#include "platform/os/aside_writes.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "platform/routines/workers.h"
#include "platform/services/test_store.h"
#include "platform/time/clock.h"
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
        FindPass();
        ASSERT_NE(pass, nullptr);
    }

    /// The pass of this run of the game.
    void FindPass()
    {
        for (GameEvents::IGameEventInfo* info :
             Container::Get<GameEvents::IGameEventsManager>()->RegisteredGameEvents())
        {
            if (info->Name() == "event_golden_pass")
            {
                pass = dynamic_cast<GameEvents::IGameEventGoldenPassInfo*>(info);
            }
        }
    }

    /// Starts a run as a player does, by closing its intro, collects `keys`, and buys the pass with the sheet up as
    /// the run ends, so that the payment settles after the time-out.
    void BuyAsTheRunEnds(int keys)
    {
        auto* windows = Container::Get<OrvelEngine::Windows::IWindowsManager>();
        pass->Activate();
        StepFrames(30);
        if (auto* intro = windows->GetWindow("WinGoldenPassIntro"))
        {
            intro->Close();
            StepFrames(30);
        }
        else
        {
            ASSERT_TRUE(pass->Start());
        }
        ASSERT_EQ(pass->State(), OrvelEngine::GameEvents::EventState::Started);
        if (keys > 0)
        {
            pass->AddKeys(keys);
        }
        Settings::SetFloat(Platform::Billing::TestStore::PendingDelaySetting,
                           static_cast<float>(pass->CurTime().TotalSeconds() + 2 * 3600));
        AnswerSheet("Pending");
        ASSERT_TRUE(bank->Purchase("golden_pass"));
        Answer();
        Clock::SkipWallTime(pass->CurTime() + TimeSpan::FromHours(1));
        Answer();
        ASSERT_EQ(pass->State(), OrvelEngine::GameEvents::EventState::Inactive);
        EXPECT_FALSE(pass->Paid());
        Clock::SkipWallTime(TimeSpan::FromHours(2));
        StepFrames(150);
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

TEST_F(GoldenPassTest, APassPaidAfterItsRunEndedPaysTheReachedGoldenRewardsOnceWithAWindow)
{
    auto* windows = Container::Get<OrvelEngine::Windows::IWindowsManager>();
    const std::int64_t diamonds = Balance(CurrencyType::Diamonds);
    BuyAsTheRunEnds(5);

    EXPECT_EQ(pass->CurItemIndex(), 1);
    EXPECT_TRUE(pass->Paid());
    EXPECT_EQ(pass->ItemsState()[GameEvents::IGameEventGoldenPassInfo::PaidTrack][0], 1);
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 10) << "the golden reward of the one step reached";
    EXPECT_EQ(Testing::LogCount("The pass was paid after its run, and paid 1 golden rewards"), 1);
    for (int frame = 0; frame < 60 && !windows->GetWindow("Win1BtnDlg"); ++frame)
    {
        if (auto* finished = windows->GetWindow("WinGoldenPassFinished"))
        {
            finished->Close();
        }
        StepFrames(1);
    }
    EXPECT_NE(windows->GetWindow("Win1BtnDlg"), nullptr) << "a window says so";

    // Paid once: a later start finds nothing to pay.
    Restart({});
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 10);
    Settings::DeleteKey(Platform::Billing::TestStore::PendingDelaySetting);
}

TEST_F(GoldenPassTest, APassPaidAfterARunThatReachedNoGoldenRewardIsKeptForTheNextRun)
{
    auto* windows = Container::Get<OrvelEngine::Windows::IWindowsManager>();
    BuyAsTheRunEnds(0);

    EXPECT_FALSE(pass->Paid());
    EXPECT_EQ(Testing::LogCount("The purchase of golden_pass found nothing to pay, and is kept for later"), 1);
    for (int frame = 0; frame < 60; ++frame)
    {
        if (auto* finished = windows->GetWindow("WinGoldenPassFinished"))
        {
            finished->Close();
        }
        EXPECT_EQ(windows->GetWindow("Win1BtnDlg"), nullptr) << "no window of nothing paid";
        StepFrames(1);
    }

    // Still at the store: the next run's start pays it as a pass bought in that run, once.
    Clock::SkipWallTime(pass->Cadence());
    StepFrames(30);
    pass->Activate();
    ASSERT_TRUE(pass->Start());
    Restart({});
    FindPass();
    EXPECT_TRUE(pass->Paid());
    EXPECT_EQ(pass->ItemsState()[GameEvents::IGameEventGoldenPassInfo::PaidTrack][0], 0) << "nothing claimed for it";
    Settings::DeleteKey(Platform::Billing::TestStore::PendingDelaySetting);
}

TEST_F(GoldenPassTest, APassThatFindsNoRunToPayIsKeptAtTheStoreUntilOneCanTakeIt)
{
    // The store holds a pass bought and paid that the game never heard of, as one settled at a start before the pass
    // can take it; no run of the pass has begun.
    ASSERT_EQ(pass->State(), OrvelEngine::GameEvents::EventState::Inactive);
    bank = nullptr;
    QuitGame();
    {
        auto store = std::make_shared<Platform::Billing::TestStore>(
            Platform::Billing::TestStore::FolderBeside(Folders::Data()),
            std::vector<Platform::Billing::TestStoreProduct>{{"golden_pass", {}, "Pass", "", 9990000, 0}});
        store->ShowSheet("golden_pass",
                         {[](const Platform::Billing::BillingResult& result,
                             const std::optional<Platform::Billing::Purchase>&) { EXPECT_TRUE(result.Succeeded()); }});
        // Shown once it is on the disk.
        Platform::Files::FlushAsideWrites();
        Platform::Workers::DeliverResults();
        ASSERT_EQ(store->Purchases().size(), 1U);
    }
    StartGame();
    StartBank();
    bank = dynamic_cast<BankManager*>(Container::Get<IBankManager>());
    Answer();
    FindPass();
    EXPECT_FALSE(pass->Paid());
    EXPECT_EQ(Testing::LogCount("The purchase of golden_pass found nothing to pay, and is kept for later"), 1);

    // Neither finished at the store nor marked paid: the next start with a running pass pays it, once.
    pass->Activate();
    ASSERT_TRUE(pass->Start());
    Restart({});
    FindPass();
    EXPECT_TRUE(pass->Paid()) << "the store gave it again, and the running pass took it";
    Restart({});
    FindPass();
    EXPECT_TRUE(pass->Paid());
    EXPECT_EQ(Testing::LogCount("found nothing to pay"), 1) << "paid, and then finished at the store";
}

} // namespace
} // namespace Game::Bank::ProductGroups
