/*
 * Drives the tournament score window against fake services and checks the leaderboard, the pinned
 * copy of the player's row, the waypoint bar and the finish page. OpenScores fills the fake
 * leaderboard and match and then opens the window, so a test prepares the other fakes before that
 * call, or steps frames by hand to change them midway. The fakes record what was asked of them,
 * and the tests compare those records with what is on screen. The waypoint tests reuse the same
 * fixture and add fake loot boxes, because reaching a waypoint there opens a chest.
 */
#include "engine/core/container.h"
#include "engine/persistence/locale/locale_manager.h"
#include "game/economy/player_game.h"
#include "game/screens/rewards/win_loot_box_content.h"
#include "game/screens/tournaments/tournament_view.h"
#include "game/screens/tournaments/tournament_windows.h"
#include "game/ui/rewards/rewards_panel.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/objects/waits.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/text/text.h"
#include "tests/game/events/fake_loot_boxes.h"
#include "tests/game/screens/fake_tournaments.h"
#include "tests/support/log_watch.h"
#include "tests/support/window_test.h"

#include <gmock/gmock.h>

namespace Game::Windows
{
namespace
{

using GameEvents::UI::LeaderboardItemUIBase;
using GameEvents::UI::MergeTournamentView;
using testing::ElementsAre;
using testing::IsEmpty;

class TournamentViewTest : public Testing::WindowTest
{
protected:
    /// How much of the screen's top the counters take, in the canvas's units.
    static constexpr float HudHeight = 108;

    // The fakes go into the container before a test opens its window. They are also kept as
    // members, so a test can change their answers and read their records while the window is using
    // them.
    TournamentViewTest()
    {
        RegisterTournamentWindowTypes();
        player->SetName("Ann");
        Container::Register<IPlayerGame>(player);
        Container::Register<OrvelEngine::GameOn::Tournaments::ITournamentManager>(manager);
        Container::Register<OrvelEngine::Services::INetworkReachabilityService>(network);
        // The fake info has no runtime, so no waypoints.
        Testing::AllowError("'No waypoints' mode is not implemented!");
        Testing::AllowError("Can't get sprite");
    }

    /// The score window in progress mode over `players` players, the player at `rank` after being at `previous`.
    Ref<WinTournamentScore> OpenScores(int players, int rank, int previous, bool settle = true)
    {
        manager->leaderboard = std::make_shared<Testing::FakeLeaderboard>(players, rank);
        manager->match->rank = previous;
        // A rank of 0 stands for a player who has not scored, so the match then carries no last
        // score at all rather than a score of zero.
        manager->match->lastScore = rank > 0 ? std::optional<std::int64_t>(100) : std::nullopt;
        const OrvelEngine::WindowArgs args{Value::OfObject(&info), "tournament_crown_icon", std::int64_t{3}};
        // Without settling, the window is handed back as soon as it is opened, which lets a test
        // watch an animation from its first frames.
        return settle ? Open<WinTournamentScore>(args)
                      : Ref<WinTournamentScore>(windows->OpenWindow<WinTournamentScore>(args));
    }

    MergeTournamentView& View() const { return Get<MergeTournamentView>("View"); }
    bool Shown(std::string_view name) const { return Get<RectTransform>(name).GetNode().ActiveInHierarchy(); }
    // Looks at the row's content and not at the row node, because a row can be present while its
    // content is switched off. ActiveSelf leaves the state of the parents out of the answer.
    static bool RowShown(LeaderboardItemUIBase& row) { return row.GetNode().Find("Content")->ActiveSelf(); }

    std::shared_ptr<PlayerGame> player = std::make_shared<PlayerGame>();
    std::shared_ptr<Testing::FakeTournamentManager> manager = std::make_shared<Testing::FakeTournamentManager>();
    std::shared_ptr<Testing::FakeReachability> network = std::make_shared<Testing::FakeReachability>();
    Testing::FakeTournamentInfo info{*manager};
};

TEST_F(TournamentViewTest, APlayerWhoNeverScoredSeesTheTopWithNoPinnedRowAndNoClimb)
{
    // The first three places win a chest, which their rows show without a count.
    Testing::FakeTournament tournament({5, 5});
    Types::Reward content;
    content.AddCurrency(CurrencyType::Gold, 10);
    tournament.provider->places = 3;
    tournament.provider->box =
        std::make_shared<Types::LootBoxes::ILootBox>(Types::LootBoxes::LootBoxType::Cards2, content, "test");
    info.runtime = &tournament;
    OpenScores(100, 0, 0);
    StepFrames(3);
    MergeTournamentView& view = View();
    // The whole log is compared, so both the order of the four requests and the absence of any
    // other are checked.
    EXPECT_THAT(manager->asked, ElementsAre("name", "update", "submit", "leaderboard 100"));
    EXPECT_EQ(view.ScrollView()->ListSize(), 100);
    EXPECT_EQ(view.HoverItem(), nullptr);
    EXPECT_THAT(manager->ranks, IsEmpty());
    EXPECT_FALSE(view.LockUiFlag());
    EXPECT_FALSE(Get<Game::UI::ImageSpinner>("Spinner").IsVisible());
    const auto rows = view.ScrollView()->ActiveTemplates();
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(RowShown(*rows.front()));
    EXPECT_EQ(rows.front()->Rank(), 1);
    const auto prizes = [](LeaderboardItemUIBase& row) {
        return row.GetNode().FindDescendant("Prize")->GetComponentsInChildren<OrvelEngine::UI::RewardObjectAbstract>();
    };
    // With three paid places, index 2 is the third place and the last with a prize, while index 3
    // is the fourth place and has none.
    ASSERT_EQ(prizes(*rows[2]).size(), 1u);
    EXPECT_EQ(prizes(*rows[2]).front()->GetNode().FindDescendant("Amount")->GetComponent<Text>()->GetText(), "");
    EXPECT_TRUE(prizes(*rows[3]).empty());
    EXPECT_THAT(BrokenTexts(), IsEmpty());
    KeepScreenshot("tournament_score_top");

    Testing::ExpectError("Already initialized");
    view.InitProgress(&info, false);
    // Still the four requests from the opening: the refused second InitProgress asked the manager
    // for nothing.
    EXPECT_EQ(manager->asked.size(), 4u);
}

TEST_F(TournamentViewTest, AFirstPlaceIsCentredAtOnceAndTheRowIsPinnedWhileScrolledAway)
{
    UseLanguage("ru-RU");
    // The previous place is 0, so there is no old position to climb from, and the list should
    // stand at place 12 within a few frames.
    OpenScores(30, 12, 0);
    StepFrames(4);
    MergeTournamentView& view = View();
    EXPECT_THAT(manager->ranks, ElementsAre(12));
    ASSERT_NE(view.HoverItem(), nullptr);
    EXPECT_FALSE(view.LockUiFlag());
    // Searches only the rows that the list has active at the moment, so it gives null when the
    // player's row is not among them. It is called anew each time because scrolling can change
    // that set.
    const auto mine = [&view] {
        for (auto* row : view.ScrollView()->ActiveTemplates())
        {
            if (row->IsCurrentPlayer())
            {
                return row;
            }
        }
        return static_cast<LeaderboardItemUIBase*>(nullptr);
    };
    ASSERT_NE(mine(), nullptr);
    EXPECT_TRUE(RowShown(*mine()));
    // The copy exists but stays hidden while the real row is in view, otherwise the player would
    // appear twice.
    EXPECT_FALSE(RowShown(*view.HoverItem()));
    EXPECT_THAT(BrokenTexts(), IsEmpty());
    KeepScreenshot("tournament_score_centred");

    // Scrolled to the top, the player's row is below the view: the copy sits at the bottom edge.
    view.ScrollView()->SetNormalizedPosition(1);
    StepFrames(2);
    EXPECT_TRUE(RowShown(*view.HoverItem()));
    EXPECT_EQ(view.HoverItem()->Rank(), 12);
    const Rect list = Get<RectTransform>("List").ScreenBounds();
    const Rect anchor = Get<RectTransform>("HoverBottom").ScreenBounds();
    const Rect pinned = view.HoverItem()->Rt().ScreenBounds();
    // Both bottom edges are compared with that of the list: the anchor's first, then the row's,
    // each within 2 units.
    EXPECT_NEAR(anchor.y, list.y, 2);
    EXPECT_NEAR(pinned.y, list.y, 2);
    KeepScreenshot("tournament_score_pinned");

    // Indices start at 0, so place 12 is index 11. Centring it brings the real row back, and the
    // copy has to hide again.
    view.ScrollView()->SetNormalizedPosition(view.ScrollView()->GetCenteredPositionByIndex(11));
    StepFrames(2);
    EXPECT_FALSE(RowShown(*view.HoverItem()));
}

TEST_F(TournamentViewTest, AClimbScrollsFromTheOldPlaceToTheNewOneWhileThePinnedNumberCountsDown)
{
    // Opened without settling, since the numbers passed during the climb would otherwise be
    // missed.
    OpenScores(30, 5, 12, false);
    auto& view = *windows->TopWindow()->GetNode().FindDescendant("View")->GetComponent<MergeTournamentView>();
    std::vector<int> counted;
    // The lock alone can't end the loop, because it may not be set yet in the first frames. The
    // loop therefore goes on until a number has been seen and the lock is released, with 300
    // frames as the limit.
    for (int frame = 0; frame < 300 && (counted.empty() || view.LockUiFlag()); ++frame)
    {
        StepFrames(1);
        LeaderboardItemUIBase* pinned = view.HoverItem();
        if (!pinned || !RowShown(*pinned))
        {
            continue;
        }
        const int shown = std::stoi(pinned->GetNode().FindDescendant("Rank")->GetComponent<Text>()->GetText());
        // A number stays on screen for several frames, so it is noted only when it changes. The
        // list then shows each place passed, from 12 down to 5, and would reveal a skipped or
        // repeated one.
        if (counted.empty() || shown != counted.back())
        {
            counted.push_back(shown);
        }
    }
    EXPECT_THAT(manager->ranks, ElementsAre(5));
    EXPECT_FALSE(view.LockUiFlag());
    EXPECT_THAT(counted, ElementsAre(12, 11, 10, 9, 8, 7, 6, 5));
    // Place 5 is index 4, and the climb has to end exactly at its centred position, not merely
    // near it.
    EXPECT_FLOAT_EQ(view.ScrollView()->NormalizedPosition(), view.ScrollView()->GetCenteredPositionByIndex(4));
    KeepScreenshot("tournament_score_climbed");
}

TEST_F(TournamentViewTest, AFailureOfflineOffersNoRetryAndTheRequestsRunAgainWhenTheNetworkReturns)
{
    manager->failures = 1;
    network->status = NetworkReachability::NotReachable;
    OpenScores(30, 0, 0);
    StepFrames(3);
    EXPECT_TRUE(Shown("Error"));
    EXPECT_FALSE(Shown("Retry"));
    EXPECT_FALSE(View().LockUiFlag());
    EXPECT_EQ(View().Leaderboard(), nullptr);
    KeepScreenshot("tournament_score_error");

    network->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    StepFrames(3);
    EXPECT_FALSE(Shown("Error"));
    EXPECT_NE(View().Leaderboard(), nullptr);
    // One update belongs to the opening and one to the return of the network; nobody tapped
    // anything in between.
    EXPECT_EQ(std::count(manager->asked.begin(), manager->asked.end(), "update"), 2);

    // The same failure again, but now with the network reachable, so this time the player is
    // offered the retry button.
    manager->failures = 1;
    View().StartRequests();
    StepFrames(3);
    EXPECT_TRUE(Shown("Retry"));
    TapOn("Retry");
    StepFrames(3);
    EXPECT_FALSE(Shown("Retry"));
    EXPECT_NE(View().Leaderboard(), nullptr);
}

TEST_F(TournamentViewTest, ATimeUpWhileTheServiceStillAllowsEntryWaitsForTheServiceToCloseTheMatch)
{
    info.left = {};
    // The time left is already zero, yet the match closes only at the third update. The opening
    // makes the first one, and each wait of 5.1 seconds leaves room for one more: after the first
    // wait the match is still open, after the second it is closed and the list fills.
    manager->closeAfterUpdates = 3;
    OpenScores(30, 0, 0);
    StepFrames(3);
    EXPECT_TRUE(Shown("Wait"));
    EXPECT_THAT(BrokenTexts(), IsEmpty());
    KeepScreenshot("tournament_score_wait");
    EXPECT_EQ(View().ScrollView()->ListSize(), 0);
    Wait(5.1);
    EXPECT_TRUE(Shown("Wait"));
    Wait(5.1);
    StepFrames(3);
    EXPECT_FALSE(Shown("Wait"));
    EXPECT_EQ(std::count(manager->asked.begin(), manager->asked.end(), "update"), 3);
    EXPECT_EQ(View().ScrollView()->ListSize(), 30);
    // A match that can no longer be entered leaves the window locked and the timer hidden.
    EXPECT_TRUE(View().LockUiFlag());
    EXPECT_FALSE(Shown("Panel"));
}

class WaypointStepsTest : public TournamentViewTest
{
protected:
    // The base constructor has already registered the other fakes. The leaderboard is set here for
    // the finish test, which opens its window directly and not through OpenScores.
    WaypointStepsTest()
    {
        Container::Register<Types::LootBoxes::ILootBoxManager>(boxes);
        manager->leaderboard = std::make_shared<Testing::FakeLeaderboard>(30, 0);
    }

    std::shared_ptr<Testing::FakeLootBoxes> boxes = std::make_shared<Testing::FakeLootBoxes>();
};

TEST_F(WaypointStepsTest, TheBarWalksToTheRealProgressGrantingEachWaypointOnTheWay)
{
    // One walk of the bar. The points in handled and completed are totals over all waypoints,
    // granted holds waypoint indices, and counters lists the figures in the order they appear. In
    // the first case the waypoints end at 5, 10 and 20 points: going from 4 to 12 passes the first
    // two, so 0 and 1 are granted, and 2 of the last 10 points leave the bar at 0.2.
    struct Case
    {
        std::vector<int> waypoints;
        std::int64_t handled;
        std::int64_t completed;
        std::vector<int> granted;
        std::vector<std::string> counters;
        float bar;
        bool closes;
    };
    const std::vector<Case> cases = {
        {{5, 5, 10}, 4, 12, {0, 1}, {"0/3", "1/3", "2/3"}, 0.2f, true},
        // The last step ends the last waypoint: the bar stays full.
        {{5, 5}, 5, 10, {1}, {"1/2", "2/2"}, 1, true},
        // The last step ends a waypoint with another after it: the next bar starts empty.
        {{5, 5, 5}, 2, 5, {0}, {"0/3", "1/3"}, 0, true},
        {{5, 5}, 1, 3, {}, {"0/2"}, 0.6f, false},
        {{5, 5}, 3, 3, {}, {"0/2"}, 0.6f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.handled << " to " << c.completed);
        Testing::FakeTournament tournament(c.waypoints);
        tournament.handled = c.handled;
        tournament.completed = c.completed;
        info.runtime = &tournament;
        // The fake's openings add up over the cases, so each case counts only those made after
        // this point.
        const auto opened = boxes->openings.size();
        const Ref<WinTournamentScore> window = OpenScores(30, 0, 0);
        std::vector<std::string> counters;
        bool held = false;
        // The reference turns false once the window is gone, which is how a case that grants a
        // waypoint leaves this loop.
        for (int frame = 0; frame < 400 && window; ++frame)
        {
            // The lock is released again by the end, so having seen it once is remembered.
            held = held || View().LockRankAnimation();
            const std::string counter = TextOf("Label");
            // Keeps what follows the last space, which drops the translated words before the
            // figures. In a text without a space the search gives npos, and adding 1 wraps it to
            // 0, so the whole text is kept.
            const std::string figures = counter.substr(counter.find_last_of(' ') + 1);
            if (counters.empty() || counters.back() != figures)
            {
                counters.push_back(figures);
            }
            // An empty list of steps can mean that the walk is over or that it has not begun.
            // Waiting 120 frames first keeps the second from being taken for the first.
            if (frame > 120 && window->AnimData().empty())
            {
                break;
            }
            StepFrames(1);
        }
        Settle();
        EXPECT_EQ(tournament.granted, c.granted);
        EXPECT_EQ(counters, c.counters);
        EXPECT_EQ(held, !c.granted.empty() || c.completed > c.handled);
        EXPECT_EQ(tournament.handled, c.completed);
        // In these cases the window closes itself exactly when a waypoint was granted, and then
        // one chest opening is made, even if two waypoints were passed.
        EXPECT_EQ(!window, c.closes);
        EXPECT_EQ(boxes->openings.size() - opened, c.closes ? 1u : 0u);
        if (window)
        {
            EXPECT_NEAR(Get<Slider>("Bar").GetValue(), c.bar, 1e-4);
            EXPECT_FALSE(View().LockRankAnimation());
            // The gift shows what the waypoint being filled holds.
            TapOn("Gift");
            EXPECT_NE(dynamic_cast<WinLootBoxContent*>(windows->TopWindow()), nullptr);
            windows->TopWindow()->Close();
            Settle();
            // A window that stayed open has to go before the next case, which opens another one
            // and looks up parts by the same names.
            window->Close();
            Settle();
        }
    }
}

TEST_F(WaypointStepsTest, PointsAnsweredWhileTheBarMovesAreLeftForTheNextShowingAndTheirWaypointIsPaidThen)
{
    Testing::FakeTournament tournament({5, 5, 5});
    // With waypoints ending at 5, 10 and 15, these 6 points pass only the first.
    tournament.completed = 6;
    info.runtime = &tournament;
    Ref<WinTournamentScore> window = OpenScores(30, 0, 0, false);
    StepFrames(2);
    ASSERT_FALSE(window->AnimData().empty());
    // A post's answer lands while the bar walks to the first waypoint, and takes the points past the second.
    tournament.completed = 12;
    for (int frame = 0; frame < 400 && window && !window->AnimData().empty(); ++frame)
    {
        StepFrames(1);
    }
    Settle();
    EXPECT_EQ(tournament.granted, std::vector<int>{0});
    // The first showing settles the 6 points it started with, not the 12 known by its end. Had it
    // stored 12, the waypoint at 10 would be counted as passed without being granted.
    EXPECT_EQ(tournament.handled, 6);

    window = OpenScores(30, 0, 0, false);
    // The steps may still be missing in the first frames after opening, so the loop runs at least
    // 3 frames before an empty list can end it.
    for (int frame = 0; frame < 400 && window && (frame < 3 || !window->AnimData().empty()); ++frame)
    {
        StepFrames(1);
    }
    Settle();
    EXPECT_EQ(tournament.granted, (std::vector<int>{0, 1}));
    EXPECT_EQ(tournament.handled, 12);
}

TEST_F(WaypointStepsTest, TheFinishModeShowsThePlaceAndPrizeAndNoWaypoints)
{
    manager->match->canEnter = false;
    Types::Reward content;
    content.AddCurrency(CurrencyType::Gold, 10);
    auto box = std::make_shared<Types::LootBoxes::ILootBox>(Types::LootBoxes::LootBoxType::Cards2, content, "test");
    for (const std::string language : {"en-US", "ru-RU"})
    {
        UseLanguage(language);
        // The two extra arguments, the place and the prize, go with the finish mode checked below;
        // OpenScores passes neither.
        const Ref<WinTournamentScore> window = Open<WinTournamentScore>(
            {Value::OfObject(&info), "tournament_crown_icon", std::int64_t{3}, 7, Value::From(box)});
        StepFrames(3);
        EXPECT_TRUE(window->FinishMode());
        EXPECT_FALSE(Shown("Progress"));
        EXPECT_FALSE(Shown("Info"));
        EXPECT_TRUE(Shown("Finish"));
        EXPECT_TRUE(Shown("OkPanel"));
        EXPECT_EQ(TextOf("Number"), "7");
        EXPECT_EQ(TextOf("Time"), LocaleManager::Instance()->GetString("WinTournamentScore", "TIME_FINISHED"));
        EXPECT_GE(info.stops, 1);
        EXPECT_THAT(BrokenTexts(), IsEmpty());
        // The tallest of the window's modes: its title stays clear of the counters along the top of the screen, and
        // its button stays on the panel.
        const RectTransform& canvas = *windows->CanvasRectTransform();
        const Rect screen = canvas.ScreenBounds();
        // HudHeight is in canvas units while the bounds are in screen units, so it is scaled by
        // the ratio of the two heights. If the screen were twice as high as the canvas, 108 would
        // become 216. The y axis points up, so the counters' lower edge is the top minus that
        // height.
        const float hudBottom = screen.YMax() - HudHeight * screen.height / canvas.LocalRect().height;
        EXPECT_LE(Get<RectTransform>("Ribbon").ScreenBounds().YMax(), hudBottom);
        const Rect panel = window->GetRectTransform().ScreenBounds();
        EXPECT_GE(Get<RectTransform>("Ok").ScreenBounds().y, panel.y);
        KeepScreenshot("tournament_score_finish_" + language);
        window->Close();
        Settle();
    }

    // A place that wins nothing shows no empty prize tile: the place stands alone in the middle.
    const Ref<WinTournamentScore> window =
        Open<WinTournamentScore>({Value::OfObject(&info), "tournament_crown_icon", std::int64_t{3}, 40, Value()});
    StepFrames(3);
    EXPECT_EQ(TextOf("Number"), "40");
    const Node& finish = Get<RectTransform>("Finish").GetNode();
    EXPECT_FALSE(finish.FindDescendant("Prize")->ActiveInHierarchy());
    const Node& place = *finish.FindDescendant("Place");
    ASSERT_TRUE(place.ActiveInHierarchy());
    // Compares the horizontal centres only, so the place may sit at any height in the page.
    EXPECT_NEAR(place.GetComponent<RectTransform>()->ScreenBounds().Center().x,
                finish.GetComponent<RectTransform>()->ScreenBounds().Center().x, 1.0f);
    EXPECT_THAT(BrokenTexts(), IsEmpty());
    KeepScreenshot("tournament_score_finish_no_prize");
}

} // namespace
} // namespace Game::Windows
