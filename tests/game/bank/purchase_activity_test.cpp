#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/bank/purchase_activity.h"
#include "game/data/game_remote_config.h"
#include "tests/game/bank/bank_test.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

namespace Game::Bank
{
namespace
{

using testing::ElementsAre;

/// One purchase through the waiting window and the final dialog, as the shop window makes it.
class PurchaseActivityTest : public BankTest
{
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        CreateBank();
        windows = Container::Get<IWindowsManager>();
    }

    void Buy(const std::string& sku)
    {
        activities.push_back(std::make_shared<PurchaseActivity>());
        activities.back()->Start(bank->TryGetStoreProduct(sku), [this](bool bought) { results.push_back(bought); });
    }

    Ref<IWindowsManager> windows;
    std::vector<std::shared_ptr<PurchaseActivity>> activities;
    std::vector<bool> results;
};

TEST_F(PurchaseActivityTest, ASecondPurchaseIsRefusedAtOnceAndTheFirstEndsWhenItsPackWasReadAgain)
{
    const std::int64_t diamonds = Balance(CurrencyType::Diamonds);
    Buy("diamonds_1");
    EXPECT_TRUE(windows->GetWindow("WinWaiting"));
    Testing::ExpectError("Bank manager has active transactions");
    Buy("gold_1");
    EXPECT_THAT(results, ElementsAre(false));

    // New remote values make new packs of diamonds while the purchase runs; the end still belongs to it.
    Container::Get<IGameRemoteConfig>()->OnActivateNewConfig().Invoke();
    EXPECT_NE(bank->TryGetStoreProduct("diamonds_1"), activities.front()->Product());
    Answer();
    EXPECT_THAT(results, ElementsAre(false, true));
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 80);
    Wait(1);
    EXPECT_FALSE(windows->GetWindow("WinWaiting"));
}

TEST_F(PurchaseActivityTest, ACancelIsToldInADialogAndReportedWhenItCloses)
{
    AnswerSheet("Cancel");
    Buy("gold_2");
    Answer();
    auto* dialog = windows->GetWindow("Win1BtnDlg");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(results.empty());
    dialog->Close();
    Wait(1);
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_FALSE(windows->GetWindow("WinWaiting"));
}

TEST_F(PurchaseActivityTest, ACancelThatComesAsTheGameGoesEndsThePurchaseWithoutADialog)
{
    AnswerSheet("Cancel");
    Buy("gold_2");
    // A restart has begun: the sheet goes with the game, and the store's cancel arrives after the windows went.
    AppGlobal::SetAppQuittingFlag(true);
    Answer();
    AppGlobal::SetAppQuittingFlag(false);
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_FALSE(windows->GetWindow("Win1BtnDlg"));
    EXPECT_FALSE(bank->HasActiveTransaction());
}

TEST_F(PurchaseActivityTest, AWindowThatGoesDuringTheSheetTakesTheWaitWithIt)
{
    // The window that held the activity closes while the store's sheet is up; the store's cancel then finds no one.
    AnswerSheet("Cancel");
    Buy("gold_2");
    ASSERT_TRUE(windows->GetWindow("WinWaiting"));
    activities.clear();
    Answer();
    Wait(1);
    EXPECT_FALSE(windows->GetWindow("WinWaiting"));
    EXPECT_FALSE(windows->GetWindow("Win1BtnDlg"));
    EXPECT_FALSE(bank->HasActiveTransaction());
}

TEST_F(PurchaseActivityTest, APendingPurchaseClosesTheWaitAndReportsFalseAtOnce)
{
    AnswerSheet("Pending");
    Buy("gold_2");
    Answer();
    EXPECT_THAT(results, ElementsAre(false));
    Wait(1);
    EXPECT_FALSE(windows->GetWindow("WinWaiting"));
    EXPECT_FALSE(windows->GetWindow("Win1BtnDlg"));
}

} // namespace
} // namespace Game::Bank
