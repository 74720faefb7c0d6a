#include "engine/core/container.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/store/marketing/deeplink_provider.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/window_abstract.h"
#include "engine/ui/windows/windows_manager.h"
#include "game/economy/player_game.h"
#include "game/store/deeplink.h"
#include "platform/app/link_doorway.h"
#include "platform/graphics/screen.h"
#include "platform/os/desktop.h"
#include "platform/os/files.h"
#include "platform/os/folder_lock.h"
#include "platform/os/folders.h"
#include "platform/os/launch_link.h"
#include "platform/text/format.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/virtual_display.h"
#include "tests/support/windowed_game_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace Game
{
namespace
{

/// Signed with the seed that the game ships, while the game runs.
std::string GiftLink()
{
    return "mg://" + Marketing::Deeplink::Sign("gift?dt=20260601100000&gold=25");
}

/// The game in a real window beside which the real program is started a second time, as the desktop does for a link.
class LinksWindowTest : public Testing::WindowedGameTest
{
protected:
    ~LinksWindowTest() override { QuitGame(); }

    /// Runs the program on this game's data folder; its exit status. Its standard error goes to `errors`.
    int RunSecondCopy(const std::string& arguments, const std::string& environment = "") const
    {
        const auto program = Folders::Program() / "orvel-merge";
        const int status = std::system(Format("{0} '{1}' --data-dir '{2}' {3} 2>'{4}'", environment, program.string(),
                                              dataFolder.Path().string(), arguments, Errors().string())
                                           .c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path Errors() const { return dataFolder.Path().parent_path() / "second_copy_errors.txt"; }

    static bool GiftWindowShown() { return Shows("WinDeeplinkReward"); }

    static std::int64_t Gold() { return Container::Get<IPlayerGame>()->GetCurrencyValue(CurrencyType::Gold); }
};

TEST_F(LinksWindowTest, AGiftLinkFromASecondCopyOpensTheGiftWindowAndPaysOnce)
{
    if (Testing::RanOnVirtualDisplay())
    {
        return;
    }
    ASSERT_TRUE(OpenWindow());
    const FolderLock lock(dataFolder.Path());
    const auto doorway = std::make_shared<LinkDoorway>(dataFolder.Path(), *window);
    ASSERT_TRUE(doorway->IsListening());
    LaunchGame();
    ASSERT_TRUE(RunUntil(
        [] {
            return TopWindow() == nullptr && Container::TryGet<IScenesManager>() &&
                   Container::Get<IScenesManager>()->CurSceneName() == "main_screen";
        },
        240));
    CloseWindowsUntilQuiet();
    const std::int64_t gold = Gold();
    const std::string link = GiftLink();

    EXPECT_EQ(RunSecondCopy("--link '" + link + "'"), 0) << "the second copy hands the link over and ends";
    ASSERT_TRUE(RunUntil(GiftWindowShown, 60)) << "the gift window, in the running game";
    RunUntil([] { return false; }, 1);
    Click(*TopWindow()->GetNode().FindDescendant("Ok"));
    ASSERT_TRUE(RunUntil([] { return !GiftWindowShown(); }, 60));
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(Gold(), gold + 25);

    // The same link again, in this run: the gift was received, and nothing more is paid.
    EXPECT_EQ(RunSecondCopy("--link '" + link + "'"), 0);
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(Gold(), gold + 25);

    // Neither a local file nor another scheme is opened.
    const std::string opened = Desktop::LastOpenedUrl();
    EXPECT_EQ(RunSecondCopy("--link 'mg://n_link?file:///etc/passwd'"), 0);
    EXPECT_EQ(RunSecondCopy("--link 'mg://n_link?ftp://example.org/a'"), 0);
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(Desktop::LastOpenedUrl(), opened);

    // A copy without a link says that the game runs, and ends.
    EXPECT_EQ(RunSecondCopy("", "SDL_VIDEODRIVER=offscreen"), 1);
    const Result<std::string> said = Files::ReadText(Errors());
    EXPECT_NE(said ? said->find("The game is already running.") : std::string::npos, std::string::npos);

    // Started again with the same link, the game shows the gift as expired.
    QuitGame();
    OrvelEngine::Marketing::DeeplinkProvider::ForgetLaunchLinks();
    LaunchLink::Set(link);
    LaunchGame();
    ASSERT_TRUE(RunUntil(GiftWindowShown, 240));
    EXPECT_FALSE(TopWindow()->GetNode().FindDescendant("Title")->ActiveSelf()) << "an expired gift has no title";
    const std::int64_t before = Gold();
    Click(*TopWindow()->GetNode().FindDescendant("Ok"));
    ASSERT_TRUE(RunUntil([] { return !GiftWindowShown(); }, 60));
    EXPECT_EQ(Gold(), before);
    LaunchLink::Set("");
}

} // namespace
} // namespace Game
