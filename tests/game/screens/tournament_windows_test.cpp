/*
 * Checks how a tournament's progress is cut into animation steps, and what the join and finished
 * windows show for the arguments they are opened with. The step test calls a static function and
 * needs no window, while the others go through the fixture, which registers the window types
 * before anything is opened. The window tests repeat their checks in English and Russian, and each
 * window is closed and settled before the next, because texts and parts are looked up by name.
 */
#include "engine/persistence/locale/locale_manager.h"
#include "game/data/tools.h"
#include "game/economy/reward.h"
#include "game/screens/tournaments/tournament_windows.h"
#include "platform/ui/text/text.h"
#include "tests/game/events/fake_events.h"
#include "tests/support/window_test.h"

#include <gmock/gmock.h>

namespace Game::Windows
{
namespace
{

using OrvelEngine::GameEvents::EventState;
using Step = WinTournamentScore::ProgressAnimData;
using testing::ElementsAre;
using testing::IsEmpty;

class TournamentWindowsTest : public Testing::WindowTest
{
protected:
    TournamentWindowsTest() { RegisterTournamentWindowTypes(); }

    bool Shown(std::string_view name) const { return Get<RectTransform>(name).GetNode().ActiveInHierarchy(); }

    Testing::FakeEventInfo info{"event_tournament", EventState::Active};
};

TEST(TournamentScoreSteps, TheWayToTheRealProgressIsCutAtEveryWaypoint)
{
    // In handled and completed the whole part is the number of finished waypoints and the fraction
    // is the share of the current one. With 12 activities, two waypoints take 5 each and 2 of the
    // next 10 remain, which gives 2.2. The walk from 0.8 is then cut at 1 and at 2.
    struct Case
    {
        float handled;
        float completed;
        std::vector<Step> steps;
    };
    // Waypoints of 5, 5 and 10 activities: 4 handled and 12 completed are 0.8 and 2.2.
    const std::vector<Case> cases = {
        {0.8f, 2.2f, {{0.8f, 1, 0, true}, {0, 1, 1, true}, {0, 0.2f, 2, false}}},
        {1.0f, 2.0f, {{0, 1, 1, true}}},
        {0.2f, 0.6f, {{0.2f, 0.6f, 0, false}}},
        {0.5f, 1.0f, {{0.5f, 1, 0, true}}},
        {1.5f, 1.5f, {}},
        {2.0f, 1.0f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.handled << " to " << c.completed);
        const auto steps = WinTournamentScore::SplitProgress(c.handled, c.completed);
        // Has to stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(steps.size(), c.steps.size());
        for (std::size_t index = 0; index < steps.size(); ++index)
        {
            EXPECT_NEAR(steps[index].From, c.steps[index].From, 1e-5);
            EXPECT_NEAR(steps[index].To, c.steps[index].To, 1e-5);
            EXPECT_EQ(steps[index].WpIndex, c.steps[index].WpIndex);
            EXPECT_EQ(steps[index].IsReward, c.steps[index].IsReward);
        }
    }
}

TEST_F(TournamentWindowsTest, TheJoinWindowsTellTheScoreNeededAndReachedAndOfferPlayOnlyToThoseWhoMayJoin)
{
    for (const std::string language : {"en-US", "ru-RU"})
    {
        UseLanguage(language);
        // The last argument says whether the player may join. With 420 of the 1500 needed it is
        // false, so the button reads OK and not Play.
        Ref<WinTournamentJoin> below = Open<WinTournamentJoin>(
            {Value::OfObject(&info), "tournament_crown_icon", 3, std::int64_t{1500}, std::int64_t{420}, false});
        EXPECT_THAT(TextOf("Need"), testing::HasSubstr(Helpers::Tools::NumberToString(1500)));
        EXPECT_THAT(TextOf("Need"), testing::HasSubstr("<sprite name=\"tournament_crown_icon\">"));
        EXPECT_THAT(TextOf("Have"), testing::HasSubstr("420"));
        EXPECT_EQ(TextOf("Ok"), LocaleManager::Instance()->GetString("common", "BTN_OK"));
        EXPECT_EQ(below->MinItemsLevel(), 3);
        EXPECT_THAT(BrokenTexts(), IsEmpty());
        KeepScreenshot("tournament_join_" + language);
        below->Close();
        Settle();

        Ref<WinBoardGameJoin> enough = Open<WinBoardGameJoin>(
            {Value::OfObject(&info), "ticket_icon2", 0, std::int64_t{20}, std::int64_t{25}, true});
        EXPECT_EQ(TextOf("Ok"), LocaleManager::Instance()->GetString("common", "BTN_PLAY"));
        EXPECT_THAT(BrokenTexts(), IsEmpty());
        KeepScreenshot("boardgame_join_" + language);
        TapOn("Info");
        EXPECT_THAT(TextOf("Message"), testing::HasSubstr("ticket_icon2"));
        // The info message lies on top of the join window, so it is closed first and the join
        // window after it.
        windows->TopWindow()->Close();
        Settle();
        enough->Close();
        Settle();
    }
}

TEST_F(TournamentWindowsTest, TheFinishedWindowHidesAMissingPlaceOrPrizeAndClaimsOnlyAPrize)
{
    // Place 0 counts as no place, and with no second argument there is no prize either, so both
    // parts have to be hidden.
    Ref<WinBoardGameFinished> bare = Open<WinBoardGameFinished>({0});
    EXPECT_FALSE(Shown("Place"));
    EXPECT_FALSE(Shown("Rewards"));
    EXPECT_EQ(TextOf("Ok"), LocaleManager::Instance()->GetString("common", "BTN_OK"));
    bare->Close();
    Settle();

    // One reward serves both languages: opening and closing the window in the first round must
    // leave it fit for the second.
    auto prize = std::make_shared<Types::Reward>();
    prize->AddCurrency(CurrencyType::Diamonds, 50);
    prize->AddCurrency(CurrencyType::Gold, 2000);
    for (const std::string language : {"en-US", "ru-RU"})
    {
        UseLanguage(language);
        Ref<WinBoardGameFinished> won = Open<WinBoardGameFinished>({1234, Value::From(prize)});
        EXPECT_TRUE(Shown("Place"));
        EXPECT_EQ(TextOf("Number"), Helpers::Tools::NumberToString(1234));
        EXPECT_TRUE(Shown("Rewards"));
        EXPECT_EQ(TextOf("Ok"), LocaleManager::Instance()->GetString("common", "BTN_CLAIM"));
        EXPECT_THAT(BrokenTexts(), IsEmpty());
        KeepScreenshot("boardgame_finished_" + language);
        won->Close();
        Settle();
    }
}

} // namespace
} // namespace Game::Windows
