#include "engine/core/container.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/window_abstract.h"
#include "engine/ui/windows/windows_manager.h"
#include "game/economy/player_game.h"
#include "platform/graphics/screen.h"
#include "platform/objects/scene.h"
#include "platform/text/format.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"
#include "tests/support/virtual_display.h"
#include "tests/support/windowed_game_test.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Game
{
namespace
{

/// The whole game in a real window, where a player buys diamonds at the desktop's test store with the pointer.
class BankPurchaseWindowTest : public Testing::WindowedGameTest
{
protected:
    ~BankPurchaseWindowTest() override { QuitGame(); }

    static bool BankShown() { return Shows("WinBank"); }

    static std::int64_t Diamonds() { return Container::Get<IPlayerGame>()->GetCurrencyValue(CurrencyType::Diamonds); }
};

TEST_F(BankPurchaseWindowTest, APackBoughtAtTheTestStoresSheetRaisesTheBalanceOnce)
{
    if (Testing::RanOnVirtualDisplay())
    {
        return;
    }
    ASSERT_TRUE(OpenWindow());
    LaunchGame();
    // The intro's video runs on frame time, so on a busy machine its frames alone could take longer than the wait.
    ASSERT_TRUE(RunUntil(
        [] {
            LeaveIntro();
            return TopWindow() == nullptr && Container::TryGet<IScenesManager>() &&
                   Container::Get<IScenesManager>()->CurSceneName() == "main_screen";
        },
        90));
    CloseWindowsUntilQuiet();
    const std::int64_t diamonds = Diamonds();

    Node* plus = Scenes::FindNode("Hud/DiamondsCounter/Plus");
    ASSERT_TRUE(plus);
    Click(*plus);
    ASSERT_TRUE(RunUntil(BankShown, 20)) << "the bank, from the plus button";
    // The store is asked, and the panels fade in.
    RunUntil([] { return false; }, 1.5);
    Node* buy = Scenes::FindNode("WinBank/Scroll/Content/DiamondsPanel/Packs/Pack1/Buy");
    ASSERT_TRUE(buy);
    Click(*buy);

    Node* notice = nullptr;
    ASSERT_TRUE(RunUntil([&notice] { return (notice = Scenes::FindNode("TestStoreSheet/Notice")) != nullptr; }, 20))
        << "the test store's sheet";
    EXPECT_EQ(notice->GetComponent<Text>()->GetText(), "Test store: nothing is charged");
    RunUntil([] { return false; }, 1.5);
    Node* sheetBuy = Scenes::FindNode("TestStoreSheet/Buy");
    Click(*sheetBuy);
    ASSERT_TRUE(RunUntil([] { return Scenes::FindNode("TestStoreSheet") == nullptr; }, 20));
    ASSERT_TRUE(RunUntil([diamonds] { return Diamonds() != diamonds; }, 20)) << "the pack's diamonds";
    EXPECT_EQ(Diamonds(), diamonds + 80);
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(Diamonds(), diamonds + 80) << "paid once";
}

} // namespace
} // namespace Game
