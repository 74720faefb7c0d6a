#include "engine/core/container.h"
#include "engine/core/player_id_holder.h"
#include "engine/diagnostics/logs/log_folder.h"
#include "engine/diagnostics/logs/log_writer.h"
#include "engine/diagnostics/logs/logs_sender.h"
#include "engine/online/leaderboard_service.h"
#include "game/data/game_options.h"
#include "game/economy/player_game.h"
#include "game/screens/options/win_options.h"
#include "game/screens/options/win_player_name.h"
#include "platform/input/input.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"
#include "tests/support/test_cloud.h"
#include "tests/support/test_leaderboard.h"
#include "tests/support/window_test.h"

#include <gmock/gmock.h>

namespace Game::Windows
{
namespace
{

// The id has 36 characters, four of them hyphens, so the windows are laid out with a long unbroken
// text. Id() returns a reference to the member, which stays valid only as long as Container or
// another owner keeps the object.
struct LongPlayerId final : IPlayerIdHolder
{
    const std::string& Id() const override { return id; }

    std::string id = "dddddddd-dddd-dddd-dddd-dddddddddddd";
};

struct NamesLeaderboard final : Testing::TestLeaderboard
{
    Routine<Response> UpdatePlayer(std::optional<std::string> name) override
    {
        names.push_back(name.value_or("<none>"));
        Response response;
        response.RequestResult = Services::RequestResult::Success;
        co_return response;
    }

    std::vector<std::string> names;
};

/// Leaves it to the test to end each upload.
struct ManualLogsSender final : ILogsSender
{
    void PrepareBackupsLogs() override {}
    // Nothing is reported back here. The size of uploads counts the requests, and a test ends one
    // by calling its stored callback with true or false.
    void SendBackupLogsAsync(std::function<void(bool)> onComplete) override { uploads.push_back(onComplete); }
    bool IsSendingInProgress() const override { return inProgress; }

    std::vector<std::function<void(bool)>> uploads;
    /// An upload that this window did not ask for, such as the one after an update.
    bool inProgress = false;
};

class OptionsTest : public Testing::WindowTest
{
protected:
    // Members are initialised before this body runs, so player already exists when it is
    // registered. Container and the tests share that one object, which is why a test can read
    // player->Name() directly.
    OptionsTest()
    {
        Container::Register<IPlayerIdHolder>(std::make_shared<LongPlayerId>());
        Container::Register<IPlayerGame>(player);
        Node::Create("GameOptions").AddComponent<GameOptions>();
    }

    bool Shown(std::string_view button) const { return Get<Button>(button).GetNode().ActiveSelf(); }

    static void TypeText(std::string_view text)
    {
        // The frames after the input give the window time to take the letters before the test
        // looks at the field.
        Input::TypeText(text);
        StepFrames(2);
    }

    const std::shared_ptr<PlayerGame> player = std::make_shared<PlayerGame>();
};

TEST_F(OptionsTest, ANameIsFilteredCheckedStoredAndSentOnce)
{
    const auto leaderboard = std::make_shared<NamesLeaderboard>();
    Container::Register<Services::ILeaderboardService>(leaderboard);
    Ref<WinPlayerName> window = Open<WinPlayerName>();
    EXPECT_FALSE(Get<Button>("Ok").Interactable());

    // The colon, the angle bracket and the Chinese character are dropped; the Latin letter, the
    // Cyrillic letter and the space stay. What is left, "Aя " with its trailing space, does not
    // yet enable Ok.
    TypeText("A:<中я ");
    EXPECT_EQ(window->InputFieldText(), "Aя ");
    EXPECT_FALSE(Get<Button>("Ok").Interactable());

    TypeText("B");
    PressKey(Key::Enter);
    EXPECT_EQ(player->Name(), "Aя B");
    // The stored name keeps its plain space, while the greeting shows a no-break space so that a
    // line can't break inside the name. The escape takes exactly four hex digits, so the B after
    // it is the name's own letter.
    EXPECT_EQ(TextOf("Message"), "Pleased to meet you, Aя\u00A0B!") << "the name is kept whole";
    TapOn("Ok");
    Settle();
    EXPECT_FALSE(window);

    // Second round with the name left as it was: Ok closes the window, and the leaderboard still
    // holds the single entry from the first round.
    window = Open<WinPlayerName>();
    EXPECT_EQ(window->InputFieldText(), "Aя B");
    TapOn("Ok");
    EXPECT_EQ(windows->TopWindow(), nullptr);
    EXPECT_THAT(leaderboard->names, testing::ElementsAre("Aя B"));
}

TEST_F(OptionsTest, ANameTypedAndEnteredWhileTheWindowOpensIsTaken)
{
    // A quick typist: the letters and Enter come in one frame, before the opening animation has ended.
    const auto leaderboard = std::make_shared<NamesLeaderboard>();
    Container::Register<Services::ILeaderboardService>(leaderboard);
    windows->OpenWindow<WinPlayerName>();
    StepFrames();
    // Calls Input directly, since the fixture's TypeText steps two frames and would part the
    // letters from Enter.
    Input::TypeText("Bo");
    PressKey(Key::Enter);
    EXPECT_EQ(player->Name(), "Bo");
    EXPECT_THAT(leaderboard->names, testing::ElementsAre("Bo"));
}

TEST_F(OptionsTest, TheAccountButtonsFollowTheCloudSave)
{
    Open<WinOptions>();
    // Both buttons must be hidden while no cloud helper is registered; either one showing fails
    // the check.
    EXPECT_FALSE(Shown("SaveLoad") || Shown("SignOut"));
    PressKey(Key::Escape);

    const auto cloud = std::make_shared<Testing::TestCloud>();
    Container::Register<Helpers::ICloudHelper>(cloud);
    // The window is opened afresh once the cloud is registered, so the test does not depend on an
    // open window noticing the change.
    Open<WinOptions>();
    EXPECT_FALSE(Shown("SaveLoad"));
    // Signing out asks for confirmation: Cancel leaves the account signed in, and only the Ok
    // below ends the session and swaps SignOut for SaveLoad.
    TapOn("SignOut");
    TapOn("Cancel");
    EXPECT_TRUE(cloud->signedIn);

    TapOn("SignOut");
    TapOn("Ok");
    EXPECT_FALSE(cloud->signedIn);
    EXPECT_TRUE(Shown("SaveLoad") && !Shown("SignOut"));
}

TEST_F(OptionsTest, FiveTapsOnTheIdSendTheLogsAndOnlyAFailureAllowsAnotherTry)
{
    const auto sender = std::make_shared<ManualLogsSender>();
    Container::Register<ILogsSender>(sender);
    Container::Register<ILogWriter>(std::make_shared<LogWriter>());
    // Returns the total of uploads so far, not those of this batch. The count is read after the
    // log folder's jobs are done and a frame has passed, so an upload prepared by them is not
    // missed.
    const auto uploadsAfterTaps = [&](int taps) {
        while (taps-- > 0)
        {
            TapOn("CopyId");
        }
        LogFolder::WaitForJobs();
        StepFrames();
        return sender->uploads.size();
    };
    Open<WinOptions>();

    ASSERT_EQ(uploadsAfterTaps(4), 0u);
    // Four taps and two more make six: the fifth sends, the sixth adds nothing. The check is an
    // ASSERT because back() on an empty vector is undefined.
    ASSERT_EQ(uploadsAfterTaps(2), 1u);
    // A failed upload lets the next five taps start a second one. After that one succeeds, five
    // more taps leave the total at 2.
    sender->uploads.back()(false);
    ASSERT_EQ(uploadsAfterTaps(5), 2u);
    sender->uploads.back()(true);
    EXPECT_EQ(uploadsAfterTaps(5), 2u);
}

TEST_F(OptionsTest, FiveTapsDuringAnotherUploadAreNotTakenAndTheNextFiveAreHeard)
{
    const auto sender = std::make_shared<ManualLogsSender>();
    Container::Register<ILogsSender>(sender);
    Container::Register<ILogWriter>(std::make_shared<LogWriter>());
    Open<WinOptions>();
    // Taken before the first tap, to be compared after the refused ones.
    const Color shown = Get<Text>("PlayerId").GetColor();
    sender->inProgress = true;
    for (int tap = 0; tap < 5; ++tap)
    {
        TapOn("CopyId");
    }
    LogFolder::WaitForJobs();
    StepFrames();
    EXPECT_TRUE(sender->uploads.empty());
    EXPECT_EQ(Get<Text>("PlayerId").GetColor(), shown) << "the id tells of an upload that never comes";

    sender->inProgress = false;
    // Exactly five taps are needed again and give one upload, so the refused five neither block
    // the count nor send anything late.
    for (int tap = 0; tap < 5; ++tap)
    {
        TapOn("CopyId");
    }
    LogFolder::WaitForJobs();
    StepFrames();
    EXPECT_EQ(sender->uploads.size(), 1u);
}

TEST_F(OptionsTest, EveryTextFitsInBothLanguages)
{
    Container::Register<Helpers::ICloudHelper>(std::make_shared<Testing::TestCloud>());
    // The elements are made std::string so that "options_" + language joins texts; two C strings
    // can't be added.
    for (const std::string language : {"en-US", "ru-RU"})
    {
        UseLanguage(language);
        Open<WinOptions>();
        KeepScreenshot("options_" + language);
        // Opened on top of the options window, whose picture is taken first. Both are open when
        // the texts are checked, and both are destroyed before the next language.
        Open<WinPlayerName>();
        EXPECT_THAT(BrokenTexts(), testing::IsEmpty());
        windows->DestroyAllWindows();
        Settle();
    }
}

} // namespace
} // namespace Game::Windows
