/*
 * Checks the static GameCenter front with no implementation, with the Google one that Initialize
 * picks here, and with the iOS one built by hand. The fixture listens to the score and progress
 * events and stores them as tuples, so a test compares the reports that were raised with the
 * values that were kept. GameCenter's state is global, so it is reset on both sides of each test.
 */
#include "engine/online/game_center/game_center.h"
#include "platform/os/device.h"
#include "tests/support/log_watch.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <tuple>

namespace OrvelEngine::GameCenter
{
namespace
{

using Report = std::tuple<Result, std::string, std::int64_t>;

class GameCenterTest : public Testing::PlatformTest
{
protected:
    // The reset comes first, so that a test starts uninitialised whatever ran before it. The
    // listeners are tied to owner, whose address later removes them together.
    GameCenterTest()
    {
        GameCenter::Reset();
        GameCenter::OnScoreSubmittedEvent.AddListener(
            &owner,
            [this](Result result, std::string id, std::int64_t score) { scores.emplace_back(result, id, score); });
        // The 32-bit progress widens into the tuple's 64-bit number, so one Report type serves
        // both events.
        GameCenter::OnAchievementProgressEvent.AddListener(
            &owner, [this](Result result, std::string id, std::int32_t progress) {
                progresses.emplace_back(result, id, progress);
            });
    }

    // The listeners capture this while the events are static and outlive the fixture, so they must
    // be gone before its vectors are destroyed.
    ~GameCenterTest() override
    {
        GameCenter::OnScoreSubmittedEvent.RemoveListenersOf(&owner);
        GameCenter::OnAchievementProgressEvent.RemoveListenersOf(&owner);
        GameCenter::Reset();
        Device::OverrideReachability(std::nullopt);
    }

    Object owner;
    std::vector<Report> scores;
    std::vector<Report> progresses;
};

TEST_F(GameCenterTest, BeforeInitialisationEverythingIsNeutral)
{
    // Without an implementation the queries answer with false, -1, no value or null rather than
    // throw.
    EXPECT_FALSE(GameCenter::ShowLeaderboard("stars"));
    EXPECT_FALSE(GameCenter::ShowAchievements());
    EXPECT_EQ(GameCenter::GetScore("stars"), -1);
    EXPECT_EQ(GameCenter::GetAchievementProgress("first"), -1);
    EXPECT_FALSE(GameCenter::GetPlayerId());
    EXPECT_EQ(GameCenter::Achievements(), nullptr);
    EXPECT_FALSE(GameCenter::CurrentPlatform());
    GameCenter::RegisterLeaderboard("stars");
    // Dropped silently: not even a failing result is raised.
    GameCenter::ReportScore(10, "stars");
    EXPECT_TRUE(scores.empty());
}

TEST_F(GameCenterTest, TheGoogleImplementationKeepsBestScoresAndProgress)
{
    GameCenter::Initialize();
    EXPECT_EQ(GameCenter::CurrentPlatform(), Types::Platform::Google);
    EXPECT_FALSE(GameCenter::IsAuthenticated());
    EXPECT_FALSE(GameCenter::HasPlayerId());

    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    GameCenter::RegisterLeaderboard("stars");
    // A repeated id throws, and the first registration stays usable, as the reports below show.
    EXPECT_THROW(GameCenter::RegisterLeaderboard("stars"), std::logic_error);
    // The first score of 100 raises an event, while 50 doesn't beat it and raises none. An
    // unregistered board fails with -1 in place of the reported 5. Without a network the score is
    // still reported back, under its own result.
    GameCenter::ReportScore(100, "stars");
    GameCenter::ReportScore(50, "stars");
    GameCenter::ReportScore(5, "unknown");
    GameCenter::RegisterLeaderboard("offline");
    Device::OverrideReachability(NetworkReachability::NotReachable);
    GameCenter::ReportScore(100, "offline");
    EXPECT_THAT(scores, testing::ElementsAre(Report{Result::Cancel, "stars", 100}, Report{Result::Fail, "unknown", -1},
                                             Report{Result::NoInternetConnection, "offline", 100}));
    EXPECT_EQ(GameCenter::GetScore("stars"), 100);

    // The starting progress is clamped to the range 0 to 100: 150 becomes 100 and -5 becomes 0.
    GameCenter::RegisterAchievement("high", "High", "", 150);
    GameCenter::RegisterAchievement("low", "Low", "", -5);
    GameCenter::RegisterAchievement("near", "Near", "", 90);
    EXPECT_EQ(GameCenter::GetAchievementProgress("high"), 100);
    EXPECT_EQ(GameCenter::GetAchievementProgress("low"), 0);
    // The event carries the reported 150, while the stored progress stops at 100. Reporting "low"
    // completes it at 100; the second report finds nothing to add and ends in Cancel. An unknown
    // achievement fails with the reported 10, unlike an unknown leaderboard, which gives -1.
    GameCenter::ReportAchievementProgress("near", 150);
    GameCenter::ReportAchievement("low");
    GameCenter::ReportAchievement("low");
    GameCenter::ReportAchievementProgress("none", 10);
    EXPECT_THAT(progresses, testing::ElementsAre(Report{Result::NoInternetConnection, "near", 150},
                                                 Report{Result::NoInternetConnection, "low", 100},
                                                 Report{Result::Cancel, "low", 100}, Report{Result::Fail, "none", 10}));
    EXPECT_EQ(GameCenter::GetAchievementProgress("near"), 100);
    // The pointer is null before initialisation, so it is checked before its size is read. The
    // failed report of "none" added no entry.
    ASSERT_TRUE(GameCenter::Achievements());
    EXPECT_EQ(GameCenter::Achievements()->size(), 3u);

    std::vector<Report> synced;
    // The lambda refers to a local vector, so the listener is removed before the test ends. No
    // frame is stepped in between: the event is raised within SyncLeaderboard itself.
    GameCenter::OnLeaderboardSyncedEvent.AddListener(
        &owner,
        [&synced](Result result, std::string id, std::int64_t score) { synced.emplace_back(result, id, score); });
    GameCenter::SyncLeaderboard("stars");
    GameCenter::OnLeaderboardSyncedEvent.RemoveListenersOf(&owner);
    EXPECT_THAT(synced, testing::ElementsAre(Report{Result::Cancel, "stars", -1}));
    EXPECT_EQ(Testing::LogCount("GameCenter: OnScoreSubmittedCallback Cancel stars 100"), 1);

    Testing::ExpectError("GameCenter: Re-initialize!");
    // Logs an error but still starts over: the best score of 100 is gone and the query gives -1
    // again.
    GameCenter::Initialize();
    EXPECT_EQ(GameCenter::GetScore("stars"), -1);
}

TEST_F(GameCenterTest, TheIosImplementationReportsNoProgress)
{
    auto instance = std::make_shared<GameCenter>();
    // Built directly, because Initialize picks the Google implementation here. It is given the
    // instance by reference, so the instance is declared first and destroyed last.
    GameCenterIOS ios(*instance);
    ios.RegisterAchievement("first", "First", "", 10);
    ios.ReportAchievement("first");
    ios.ReportAchievementProgress("first", 50);
    EXPECT_TRUE(progresses.empty());
    // Neither the completion nor the report of 50 moved the progress from its registered 10.
    EXPECT_EQ(ios.GetAchievementProgress("first"), 10);
    EXPECT_EQ(ios.Platform(), Types::Platform::IOS);
}

} // namespace
} // namespace OrvelEngine::GameCenter
