/*
 * Tests the leaderboard, player name, progress and sign-in windows without a network:
 * TableLeaderboard and SlowCloud answer in place of the services, and the tests decide when and
 * how. The fixture registers a player whose balances are fixed but whose name and level pass
 * through to player, so a test sets the state there first and then opens a window. Requests run as
 * routines over frames, so the tests step frames or settle before they look at rows and texts.
 * What the windows requested is recorded, which brings repeated or needless requests to light.
 */
#include "engine/core/container.h"
#include "engine/online/leaderboard_service.h"
#include "engine/persistence/data_access.h"
#include "game/economy/player_game.h"
#include "game/online/progress_asset_metadata.h"
#include "game/screens/cloud/win_local_sign_in.h"
#include "game/screens/cloud/win_save_load_progress.h"
#include "game/screens/cloud/win_sync_progress.h"
#include "game/screens/leaderboard/win_stars_leaderboard.h"
#include "game/screens/options/win_player_name.h"
#include "platform/input/input.h"
#include "platform/objects/waits.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/text/text.h"
#include "tests/support/test_leaderboard.h"
#include "tests/support/window_test.h"

#include <gmock/gmock.h>

#include <limits>
#include <map>

namespace Game::Windows
{
namespace
{

using Record = Services::Leaderboard::Models::LeaderboardRecord;

/// Answers a table of `rows` bots per filter, the player at `playerIndex`, after `delayFrames` frames.
struct TableLeaderboard final : Testing::TestLeaderboard
{
    Routine<Table> GetLeaderboard(std::string, std::int32_t count, bool country) override
    {
        asked.push_back(country ? "country" : "world");
        // The wait lets a test change the filter while a request is still under way.
        for (int frame = 0; frame < delayFrames; ++frame)
        {
            co_await NextFrame();
        }
        Table table;
        // A failed answer is a table whose RequestResult is left as constructed. Each one uses up
        // one of failures, so with failures at 1 the retry succeeds.
        if (failures > 0)
        {
            --failures;
            co_return table;
        }
        table.RequestResult = Services::RequestResult::Success;
        table.Items.emplace();
        for (int index = 0; index < std::min(count, rows); ++index)
        {
            const bool mine = index == playerIndex;
            // Index 16 of the world list is place 17, named "World 16", with a score of 5000.7 -
            // 1600 = 3400.7 and no attributes; index 17, the player's by default, is "Ann" and,
            // being odd, has level 12.
            table.Items->push_back(Record{.Position = index + 1,
                                          .PlayerId = "id" + std::to_string(index),
                                          .Name = mine ? "Ann" : (country ? "Olga " : "World ") + std::to_string(index),
                                          .Score = 5000.7 - index * 100,
                                          .IsPlayer = mine,
                                          .Attributes = index % 2 ? R"({"l":12})" : ""});
            // Runs last on the stored record, so it can replace any field, not the name alone.
            if (rename)
            {
                rename(table.Items->back());
            }
        }
        co_return table;
    }

    Routine<Response> UpdatePlayer(std::optional<std::string> name) override
    {
        names.push_back(name.value_or("<none>"));
        Response response;
        response.RequestResult = Services::RequestResult::Success;
        co_return response;
    }

    std::function<void(Record&)> rename;
    int rows = 25;
    // An index of -1 matches no row, which makes a table without the player.
    int playerIndex = 17;
    int delayFrames = 0;
    int failures = 0;
    std::vector<std::string> asked;
    std::vector<std::string> names;
};

/// The player, with balances of its own: diamonds 3 and gold 40000.
struct WithBalances final : IPlayerGame
{
    // Shares the fixture's player, so a name or level set on it is seen through this object at
    // once.
    explicit WithBalances(std::shared_ptr<PlayerGame> player) : player(std::move(player)) {}

    std::string PlayerNameKeyName() const override { return player->PlayerNameKeyName(); }
    const std::string& Id() const override { return player->Id(); }
    const std::string& Name() const override { return player->Name(); }
    void SetName(const std::string& name) override { player->SetName(name); }
    const std::string& DefaultName() const override { return player->DefaultName(); }
    std::int64_t GetCurrencyValue(Currencies::CurrencyId type) const override
    {
        return type == CurrencyType::Diamonds ? 3 : 40000;
    }
    // Refuses every change, so the balances above hold for the whole test.
    bool ModifyCurrency(Currencies::CurrencyId, std::int64_t) override { return false; }
    void SetCustomCurrencyHandler(Currencies::CurrencyId, std::shared_ptr<Currencies::ICurrencyHandler>) override {}
    Currencies::ICurrencyHandler* GetCustomCurrencyHandler(Currencies::CurrencyId) const override { return nullptr; }
    int Level() const override { return player->Level(); }
    void SetLevel(int level) override { player->SetLevel(level); }
    Currencies::IEnergyHandler* EnergyHandler() const override { return player->EnergyHandler(); }
    Currencies::IEnergyHandler* EventEnergyHandler() const override { return player->EventEnergyHandler(); }

    std::shared_ptr<PlayerGame> player;
};

class OnlineWindowsTest : public Testing::WindowTest
{
protected:
    OnlineWindowsTest()
    {
        Container::Register<IPlayerGame>(std::make_shared<WithBalances>(player));
        Container::Register<Services::ILeaderboardService>(leaderboard);
    }

    // Looks in the top window alone, so a dialog has to close before the window below it can be
    // read.
    Node& Find(std::string_view name) const { return *windows->TopWindow()->GetNode().FindDescendant(name); }
    // The path picks the part first, since "Level" and "Gold" stand under both "Cloud" and
    // "Device".
    std::string TextIn(std::string_view path, std::string_view name) const
    {
        return windows->TopWindow()
            ->GetNode()
            .FindDescendant(path)
            ->FindDescendant(name)
            ->GetComponent<Text>()
            ->GetText();
    }

    std::vector<std::string> ShownNames() const
    {
        std::vector<std::string> names;
        // Covers the rows that the scroll view has in use, not the whole list; the tests therefore
        // ask for names near the place they expect to be in view.
        for (auto* row : Get<UI::StarsLeadboard::StarsLeadboardScrollView>("Content").ActiveTemplates())
        {
            if (row->GetNode().Find("Content")->ActiveSelf())
            {
                names.push_back(row->GetNode().FindDescendant("Name")->GetComponent<Text>()->GetText());
            }
        }
        return names;
    }

    const std::shared_ptr<PlayerGame> player = std::make_shared<PlayerGame>();
    const std::shared_ptr<TableLeaderboard> leaderboard = std::make_shared<TableLeaderboard>();
};

TEST_F(OnlineWindowsTest, TheLeaderboardFetchesEachListOnceAndCentresThePlayer)
{
    // Until a name has been stored the window asks for one first, and no list would be fetched.
    player->SetName("Ann");
    Ref<WinStarsLeaderboard> window = Open<WinStarsLeaderboard>();
    StepFrames(3);
    ASSERT_TRUE(window->ActiveList());
    EXPECT_THAT(leaderboard->names, testing::ElementsAre("Ann"));
    auto& list = Get<UI::StarsLeadboard::StarsLeadboardScrollView>("Content");
    // 17 is the index of the player's row, so the list must have scrolled to it by itself.
    EXPECT_NEAR(list.NormalizedPosition(), list.GetCenteredPositionByIndex(17), 0.01);
    EXPECT_THAT(ShownNames(), testing::Contains("Ann (you)"));
    EXPECT_FALSE(Get<Button>("Retry").GetNode().ActiveSelf());
    KeepScreenshot("stars_leaderboard");

    TapOn("World");
    StepFrames(3);
    EXPECT_FALSE(window->CountryFilter());
    EXPECT_THAT(ShownNames(), testing::Contains("World 16"));
    TapOn("Country");
    StepFrames(3);
    // The return to the country list shows the list kept from before, with no third request; the
    // player's name is sent at each showing all the same.
    EXPECT_THAT(leaderboard->asked, testing::ElementsAre("country", "world"));
    EXPECT_THAT(leaderboard->names, testing::ElementsAre("Ann", "Ann", "Ann"));
    EXPECT_THAT(ShownNames(), testing::Contains("Olga 16"));
}

TEST_F(OnlineWindowsTest, AListIsKeptForTheFilterThatAskedForIt)
{
    player->SetName("Ann");
    // The country request is still waiting when World is tapped. Sixty frames leave room for both
    // answers, even one after the other at twenty frames each.
    leaderboard->delayFrames = 20;
    Ref<WinStarsLeaderboard> window = Open<WinStarsLeaderboard>();
    TapOn("World");
    StepFrames(60);
    ASSERT_FALSE(window->CountryFilter());
    ASSERT_TRUE(window->ActiveList());
    // A late country answer must not land in the world list; its names would begin with "Olga".
    for (const Record& record : *window->ActiveList())
    {
        EXPECT_FALSE(record.Name.starts_with("Olga")) << record.Name;
    }
    EXPECT_THAT(ShownNames(), testing::Contains("World 16"));
}

TEST_F(OnlineWindowsTest, AFailureOffersRetryAndTheDefaultNameIsSentAsNone)
{
    // Setting the default name counts as having answered, so no question comes, but the service
    // gets no name.
    player->SetName(player->DefaultName());
    leaderboard->failures = 1;
    leaderboard->playerIndex = -1;
    Ref<WinStarsLeaderboard> window = Open<WinStarsLeaderboard>();
    StepFrames(3);
    EXPECT_TRUE(Get<Button>("Retry").GetNode().ActiveSelf());
    EXPECT_FALSE(window->ActiveList());
    KeepScreenshot("stars_leaderboard_error");

    TapOn("Retry");
    StepFrames(3);
    EXPECT_FALSE(Get<Button>("Retry").GetNode().ActiveSelf());
    ASSERT_TRUE(window->ActiveList());
    EXPECT_THAT(leaderboard->names, testing::ElementsAre("<none>", "<none>"));
    // With no row to centre on, the list stays at its top, which is position 1.
    EXPECT_NEAR(Get<UI::StarsLeadboard::StarsLeadboardScrollView>("Content").NormalizedPosition(), 1, 0.01);
}

TEST_F(OnlineWindowsTest, APlayerWithoutANameIsAskedOnceAndMayDecline)
{
    // The question depends on whether a name was ever stored, so the test needs a start without
    // one.
    ASSERT_FALSE(DataAccess::Instance()->GlobalValueIsExists(player->PlayerNameKeyName()));
    Ref<WinStarsLeaderboard> window = Open<WinStarsLeaderboard>();
    StepFrames(2);
    Settle();
    ASSERT_TRUE(dynamic_cast<WinPlayerName*>(windows->TopWindow()));
    TapOn("Cancel");
    Settle();
    // Declining closes the leaderboard too, before any table is requested.
    EXPECT_FALSE(window);
    EXPECT_TRUE(leaderboard->asked.empty());

    window = Open<WinStarsLeaderboard>();
    StepFrames(2);
    Settle();
    Input::TypeText("Bea");
    StepFrames(2);
    PressKey(Key::Enter);
    TapOn("Ok");
    Settle();
    StepFrames(3);
    ASSERT_TRUE(window);
    EXPECT_THAT(leaderboard->names, testing::ElementsAre("Bea"));
    EXPECT_EQ(leaderboard->asked.size(), 1u);
}

TEST_F(OnlineWindowsTest, RowsShowPlacesLevelsAndNamesAsTheyAre)
{
    player->SetName("Ann");
    leaderboard->names.clear();
    // Positions count from 1 and rows from 0: position 2 here is rows[1] in the checks below.
    leaderboard->rename = [this](Record& record) {
        if (record.Position == 1)
        {
            record.Name = "<color=#ff0000>Red</color>";
        }
        if (record.Position == 2 || record.Position == 3)
        {
            // Both carry the default name and identifiers that differ in letter case alone, so the
            // names shown for them must be equal, and other than the default.
            record.Name = player->DefaultName();
            record.PlayerId = record.Position == 2 ? "abc" : "ABC";
        }
        if (record.Position == 4)
        {
            // Attributes that cannot be read fall back to level 1, as does the oversized level
            // below.
            record.Attributes = "{broken";
        }
        if (record.Position == 5)
        {
            // The longest name that the service takes, of the widest letter, and a level no 32-bit number holds.
            record.Name = std::string(32, 'W');
            record.Attributes = R"({"l":99999999999})";
        }
        // Scores beyond what a whole number holds, as a hostile or broken service may send them.
        const std::map<int, double> scores{
            {2, 1e300}, {3, std::numeric_limits<double>::quiet_NaN()}, {5, -std::numeric_limits<double>::infinity()}};
        if (const auto found = scores.find(record.Position); found != scores.end())
        {
            record.Score = found->second;
        }
    };
    // Two rows report an error each; both have to be announced before the window builds them.
    Testing::ExpectError("The attributes are not a JSON object");
    Testing::ExpectError("The attributes hold a level beyond a 32-bit number");
    Ref<WinStarsLeaderboard> window = Open<WinStarsLeaderboard>();
    StepFrames(3);
    auto& list = Get<UI::StarsLeadboard::StarsLeadboardScrollView>("Content");
    // The list opens centred on the player, and the rows in use may then not include the first
    // places.
    list.SetNormalizedPosition(1);
    StepFrames(2);
    const auto rows = list.ActiveTemplates();
    ASSERT_GE(rows.size(), 5u);
    // The first value tells whether the label can be seen, counting hidden parents too.
    const auto label = [](UI::StarsLeadboard::StarsLeaderboardItem* row, const char* name) {
        Node* node = row->GetNode().FindDescendant(name);
        return std::pair{node->ActiveInHierarchy(), node->GetComponent<Text>()};
    };
    EXPECT_EQ(label(rows[0], "Name").second->GetText(), "<color=#ff0000>Red</color>");
    EXPECT_FALSE(label(rows[0], "Name").second->UsesMarkup());
    // The first place has a medal instead of a number; the fifth shows its "5".
    EXPECT_FALSE(label(rows[0], "Rank").first);
    EXPECT_TRUE(rows[0]->GetNode().FindDescendant("Medal")->ActiveInHierarchy());
    EXPECT_EQ(label(rows[1], "Name").second->GetText(), label(rows[2], "Name").second->GetText());
    EXPECT_NE(label(rows[1], "Name").second->GetText(), player->DefaultName());
    EXPECT_EQ(label(rows[3], "Level").second->GetText(), "1");
    EXPECT_EQ(label(rows[1], "Level").second->GetText(), "12");
    EXPECT_TRUE(label(rows[4], "Rank").first);
    EXPECT_EQ(label(rows[4], "Rank").second->GetText(), "5");
    EXPECT_EQ(label(rows[4], "Level").second->GetText(), "1");
    // The fraction of 5000.7 is cut off, not rounded.
    EXPECT_EQ(label(rows[0], "Score").second->GetText(), "5,000");
    // This is 2^63 - 1024, the largest double below 2^63, so a score of 1e300 is held to a value
    // that a signed 64-bit number can take. Negative infinity meets the same bound below zero, and
    // not-a-number becomes 0.
    EXPECT_EQ(label(rows[1], "Score").second->GetText(), "9,223,372,036,854,774,784");
    EXPECT_EQ(label(rows[2], "Score").second->GetText(), "0");
    EXPECT_EQ(label(rows[4], "Score").second->GetText(), "-9,223,372,036,854,774,784");
    EXPECT_THAT(BrokenTexts(), testing::IsEmpty()) << "a long score and a long name keep to their places";
}

TEST_F(OnlineWindowsTest, TheSyncWindowTellsWhichProgressWasChosen)
{
    player->SetLevel(7);
    std::vector<std::string> chosen;
    const auto open = [&](const WindowArgs& args) {
        WinSyncProgress* window = Open<WinSyncProgress>(args);
        window->onClosed = [&chosen, window] {
            // Read when the window closes. The flag has three states: true for cloud, false for
            // device, and empty when the player chose neither, as with Escape below.
            const std::optional<bool> flag = window->SelectCloudProgressFlag;
            chosen.push_back(flag ? (*flag ? "cloud" : "device") : "none");
        };
    };
    const WindowArgs cloud{Value::From(Cloud::Models::ProgressAssetMetadata{12, 3400, 125000})};
    open(cloud);
    EXPECT_EQ(TextIn("Cloud", "Level"), "12");
    EXPECT_EQ(TextIn("Cloud", "Gold"), "125,000");
    // The level comes from the fixture's player, the gold from the fixed balance of WithBalances.
    EXPECT_EQ(TextIn("Device", "Level"), "7");
    EXPECT_EQ(TextIn("Device", "Gold"), "40,000");
    KeepScreenshot("sync_progress");
    TapOn("UseCloud");
    open(cloud);
    TapOn("UseDevice");
    open(cloud);
    PressKey(Key::Escape);
    EXPECT_THAT(chosen, testing::ElementsAre("cloud", "device", "none"));
}

/// Holds each log-in until the test ends it.
struct SlowCloud final : Helpers::ICloudHelper
{
    bool HasSyncFeature() const override { return true; }
    bool HasFacebook() const override { return facebook; }
    bool HasSignInWithApple() const override { return false; }
    bool HasSignInWithGoogle() const override { return true; }
    bool HasLogin() const override { return false; }
    bool HasFacebookLogin() const override { return false; }
    bool HasSighInWithAppleLogin() const override { return false; }
    bool HasGoogleLogin() const override { return false; }
    // The three log-ins keep the callback instead of calling it, so the window stays in its
    // waiting state until a test calls the entry.
    void LogInFacebook(Callback<void(bool)> callback) override { pending.push_back(callback); }
    void LogInApple(Callback<void(bool)> callback) override { pending.push_back(callback); }
    void LogInGoogle(Callback<void(bool)> callback) override { pending.push_back(callback); }
    void SignOut() override {}
    void SyncProgress(Callback<void(bool)> callback) override { callback(false); }
    Routine<bool> UploadProgress() override { co_return false; }

    bool facebook = false;
    std::vector<Callback<void(bool)>> pending;
};

TEST_F(OnlineWindowsTest, TheSaveWindowShowsTheOfferedSignInsAndWaitsForOne)
{
    const auto cloud = std::make_shared<SlowCloud>();
    Container::Register<Helpers::ICloudHelper>(cloud);
    Ref<WinSaveLoadProgress> window = Open<WinSaveLoadProgress>();
    EXPECT_FALSE(Get<Button>("Facebook").GetNode().ActiveSelf());
    // With Google alone there is nothing to choose between, so "Or" is hidden too.
    EXPECT_FALSE(Find("Or").ActiveSelf());
    TapOn("Google");
    // The second tap falls in the time of the first sign-in and must not start another.
    TapOn("Google");
    ASSERT_EQ(cloud->pending.size(), 1u);
    EXPECT_TRUE(window->IsSigningIn());
    // A failure keeps the window open and lets the player try again; the success further down
    // closes it.
    cloud->pending[0](false);
    ASSERT_TRUE(window);
    TapOn("Google");
    ASSERT_EQ(cloud->pending.size(), 2u);
    cloud->pending[1](true);
    Settle();
    EXPECT_FALSE(window);

    cloud->facebook = true;
    Open<WinSaveLoadProgress>();
    EXPECT_TRUE(Find("Or").ActiveSelf());
    KeepScreenshot("save_load_progress");
}

TEST_F(OnlineWindowsTest, TheLocalSignInAsksTheNameThenThePasswordAndAnswersOnce)
{
    std::vector<std::string> answers;
    const auto ask = [&answers](const std::string& lastName) {
        WinLocalSignIn::Prompt()("Google", lastName, [&answers](std::optional<LocalCredentials> credentials) {
            answers.push_back(credentials ? credentials->name + " / " + credentials->password : "<none>");
        });
        Settle();
    };
    ask("ann");
    EXPECT_THAT(TextOf("Message"), testing::HasSubstr("local Google account"));
    KeepScreenshot("local_sign_in");
    // Typed after the offered "ann": the next message names "anne", so the colon has been refused.
    Input::TypeText("e:");
    StepFrames(2);
    PressKey(Key::Enter);
    Settle();

    // The second window asks for the password of the name given, hides what is typed, and wants four characters.
    EXPECT_THAT(TextOf("Message"), testing::HasSubstr("\"anne\""));
    EXPECT_EQ(Find("Input").GetComponent<InputField>()->ContentType(), InputContentType::Password);
    Input::TypeText("abc");
    StepFrames(2);
    EXPECT_FALSE(Find("Ok").GetComponent<Button>()->Interactable());
    Input::TypeText("d");
    StepFrames(2);
    EXPECT_TRUE(Find("Ok").GetComponent<Button>()->Interactable());
    EXPECT_THAT(TextOf("Label"), testing::Not(testing::HasSubstr("abcd")));
    KeepScreenshot("local_sign_in_password");
    PressKey(Key::Enter);
    Settle();

    // Three ways to give no credentials: cancelling at the name, cancelling at the password after
    // "bob" is accepted as offered, and having the window destroyed. Each must still call back,
    // and just once.
    ask("");
    TapOn("Cancel");
    Settle();
    ask("bob");
    PressKey(Key::Enter);
    Settle();
    TapOn("Cancel");
    Settle();
    ask("cy");
    windows->DestroyAllWindows();
    Settle();
    EXPECT_THAT(answers, testing::ElementsAre("anne / abcd", "<none>", "<none>", "<none>"));
}

TEST_F(OnlineWindowsTest, EveryTextFitsInBothLanguages)
{
    // A long name here and large numbers below, as short ones could fit where longer ones do not.
    player->SetName("Konstantin Konstantinopolsky");
    auto cloud = std::make_shared<SlowCloud>();
    // Brings the second sign-in and "Or" into view, so their texts are checked as well.
    cloud->facebook = true;
    Container::Register<Helpers::ICloudHelper>(cloud);
    for (const std::string language : {"en-US", "ru-RU"})
    {
        UseLanguage(language);
        Open<WinStarsLeaderboard>();
        StepFrames(3);
        EXPECT_THAT(BrokenTexts(), testing::IsEmpty());
        KeepScreenshot("stars_leaderboard_" + language);
        Open<WinSyncProgress>({Value::From(Cloud::Models::ProgressAssetMetadata{120, 1234567, 98765432})});
        EXPECT_THAT(BrokenTexts(), testing::IsEmpty());
        KeepScreenshot("sync_progress_" + language);
        Open<WinSaveLoadProgress>();
        EXPECT_THAT(BrokenTexts(), testing::IsEmpty());
        KeepScreenshot("save_load_progress_" + language);
        Open<WinLocalSignIn>({"Facebook", "Ann"});
        EXPECT_THAT(BrokenTexts(), testing::IsEmpty());
        KeepScreenshot("local_sign_in_" + language);
        Open<WinLocalSignIn>({"Facebook", "Ann", "password"});
        EXPECT_THAT(BrokenTexts(), testing::IsEmpty());
        KeepScreenshot("local_sign_in_password_" + language);
        // The windows of one language are all removed before the next, so that its checks do not
        // meet texts left from this one.
        windows->DestroyAllWindows();
        Settle();
    }
}

} // namespace
} // namespace Game::Windows
