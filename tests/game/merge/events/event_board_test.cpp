// A merge event's board in the whole game: its runs, its emitters, its tasks and the stage bar.

#include "engine/core/time/orvel_time.h"
#include "engine/economy/energy_handler.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/analytics/game_analytics_manager.h"
#include "game/economy/player_game.h"
#include "game/merge/common/storage/event_db_access.h"
#include "game/merge/common/views/task_board_abstract.h"
#include "game/merge/events/emitter.h"
#include "game/merge/events/task_board.h"
#include "game/store/game_ad_manager.h"
#include "platform/input/input.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"
#include "tests/game/merge/common/panel_reading.h"
#include "tests/game/merge/events/event_board_fixture.h"
#include "tests/support/fake_ad_sdk.h"
#include "tests/support/log_watch.h"
#include "tests/support/recording_provider.h"

#include <gmock/gmock.h>

#include <limits>
#include <tuple>

namespace Testing::MergeEvents
{
namespace
{

using MergeEvent1::Emitter;
using MergeEvent1::IDbAccess;
using testing::ElementsAre;

class EventBoard : public EventBoardTest
{
protected:
    static void SetBalance(CurrencyType currency, int amount)
    {
        auto* player = Container::Get<IPlayerGame>();
        player->ModifyCurrency(currency, amount - player->GetCurrencyValue(currency));
    }
    static int Balance(CurrencyType currency) { return Container::Get<IPlayerGame>()->GetCurrencyValue(currency); }
    static IDbAccess& Storage() { return *Container::Get<IDbAccess>(); }

    /// Keys by cell index, "#" for a blocker.
    std::map<int, std::string> Picture() const
    {
        std::map<int, std::string> picture;
        for (const Common::CellAbstract* cell : scene->Board()->GetCellsWithItems())
        {
            picture[cell->Index()] = cell->BoardItem().IsBlocked() ? "#" : cell->BoardItem().Key();
        }
        return picture;
    }
    int CountOf(std::string_view key) const
    {
        const auto picture = Picture();
        return static_cast<int>(std::ranges::count_if(picture, [key](const auto& cell) { return cell.second == key; }));
    }
    /// Puts a fresh item into a free cell in the middle of the board.
    Common::CellAbstract& Put(int index, const char* key) const
    {
        ItemAt(index).Hide();
        ItemAt(index).AssignKey(key);
        ItemAt(index).UpdateInfo();
        return CellAt(index);
    }
    /// Selects the emitter, then taps it as often as asked.
    void TapEmitter(Common::CellAbstract& cell, int drops) const
    {
        if (scene->SelectedCell() != &cell)
        {
            Tap(cell);
        }
        for (int i = 0; i < drops; ++i)
        {
            Tap(cell);
        }
        Wait(1);
    }
    Node& Find(const char* name) const { return *scene->GetNode().FindDescendant(name); }
    static void Press(const Node& node)
    {
        ASSERT_TRUE(node.ActiveInHierarchy()) << node.Name();
        node.GetComponent<Button>()->OnClick.Invoke();
        Wait(1);
    }
    static Vector2 ScreenPointOf(const Node& node) { return RectTransform::Of(&node)->ScreenBounds().Center(); }
    void Drag(int from, int to) const
    {
        const Vector2 start = ScreenPointOf(CellAt(from).GetNode());
        Input::PressFinger(0, start);
        StepFrames();
        for (const Vector2 point : {start + Vector2{0, 25}, ScreenPointOf(CellAt(to).GetNode())})
        {
            Input::MoveFinger(0, point);
            StepFrames();
        }
        Input::ReleaseFinger(0);
        Wait(1);
    }
    std::string ProgressText() const { return Find("ProgressText").GetComponent<Platform::Text>()->GetText(); }

    static constexpr int Middle = 24;
};

TEST_F(EventBoard, AFreshRunLaysOutItsBoardAndKeepsItUntilTheNextRun)
{
    Start();
    OpenBoard();
    EXPECT_EQ(info->initFlag, 1);
    EXPECT_EQ(CountOf("bg2"), 1);
    EXPECT_EQ(CountOf("sh1"), 3) << "two start items and one in a web";
    EXPECT_EQ(CountOf("#"), 22);
    const auto firstRun = Picture();

    ReopenBoard();
    EXPECT_EQ(Picture(), firstRun);

    // The next run: a fresh board and task list, but each emitter key goes on in its cycle.
    Storage().SetEmmitterDropCount("bg1", 2);
    Storage().CompleteTask(0);
    info->initFlag = 0;
    ReopenBoard();
    EXPECT_EQ(info->initFlag, 1);
    EXPECT_TRUE(Storage().GetCompletedTasksIndexes().empty());
    EXPECT_EQ(Storage().GetEmmitterDropCount("bg1"), 2);
    EXPECT_EQ(CountOf("bg1"), 1);
    EXPECT_EQ(scene->TaskBoard()->Tasks().front()->BoardItem().Key(), "sh2");
}

TEST_F(EventBoard, AFreshBoardLooksForNoPictureOfTheLastRunsItems)
{
    // The last run was another event's, whose items this event's pictures do not have.
    Start();
    Storage().UpdateBoardItems({Common::MergeGameCellModel(0, Middle, "zz1")});
    OpenBoard();
    EXPECT_EQ(LogCount("Couldn't get resource key"), 0);
    EXPECT_EQ(CountOf("zz1"), 0);
    EXPECT_EQ(info->initFlag, 1);
}

TEST_F(EventBoard, AnEmitterDropsForEventEnergyAndSendsThePlayerToTheShopWhenShort)
{
    Start();
    OpenBoard();
    Common::CellAbstract& emitter = Put(Middle, "bg1");
    ASSERT_TRUE(ItemAt(Middle).GetEmitter());
    const int before = static_cast<int>(Picture().size());

    SetBalance(CurrencyType::EventEnergy, 1);
    TapEmitter(emitter, 1);
    EXPECT_EQ(Picture().size(), before + 1U);
    EXPECT_EQ(Balance(CurrencyType::EventEnergy), 0);
    EXPECT_EQ(ItemAt(Middle).GetEmitter()->ItemsCount(), 5);
    EXPECT_EQ(Storage().GetEmmitterDropCount("bg1"), 1) << "the cycle is the key's";

    TapEmitter(emitter, 1);
    auto* windows = Container::Get<IWindowsManager>();
    ASSERT_TRUE(windows->GetWindow("WinBank")) << "short of event energy";
    EXPECT_EQ(Picture().size(), before + 1U);
    windows->GetWindow("WinBank")->Close();
    Wait(1);

    // While the event energy is infinite, a drop is free whatever the balance.
    Container::Get<IPlayerGame>()->EventEnergyHandler()->AddInfiniteEnergyTime(600);
    TapEmitter(emitter, 1);
    EXPECT_FALSE(windows->GetWindow("WinBank"));
    EXPECT_EQ(Picture().size(), before + 2U);
}

TEST_F(EventBoard, AnEmptyEmitterLocksAndChargesAgainOnTheClock)
{
    Start();
    OpenBoard();
    const auto analytics = std::make_shared<RecordingProvider>();
    Container::Get<Game::Analytics::IGameAnalyticsManager>()->Register(analytics);
    ClearMiddle();
    // bg1 holds 6, charges again at 2 and takes 120 seconds an item.
    Common::CellAbstract& cell = Put(Middle, "bg1");
    SetBalance(CurrencyType::EventEnergy, 100);
    TapEmitter(cell, 6);
    const Emitter& emitter = *ItemAt(Middle).GetEmitter();
    ASSERT_TRUE(emitter.Locked());
    EXPECT_EQ(emitter.ItemsCount(), 0);
    // The charge began with the first drop, a second ago.
    EXPECT_NEAR(emitter.GetRemainningTime(), 240, 2);
    const Node& skip = Find("OpenBubble");
    EXPECT_TRUE(skip.ActiveInHierarchy()) << "a locked emitter offers to skip the wait";

    Clock::SkipWallTime(TimeSpan::FromSeconds(130));
    Wait(1.1);
    EXPECT_EQ(emitter.ItemsCount(), 1);
    EXPECT_TRUE(emitter.Locked());
    EXPECT_NEAR(ItemAt(Middle).TimerValue(), 130.f / 240, 0.02f);
    EXPECT_NEAR(emitter.GetRemainningTime(), 110, 3);

    Clock::SkipWallTime(TimeSpan::FromSeconds(110));
    Wait(1.1);
    EXPECT_FALSE(emitter.Locked()) << "charged again at its minimum";
    EXPECT_EQ(emitter.ItemsCount(), 2);
    EXPECT_FALSE(skip.ActiveInHierarchy()) << "the panel follows the unlock";

    Clock::SkipWallTime(TimeSpan::FromSeconds(1000));
    Wait(1.1);
    EXPECT_EQ(emitter.ItemsCount(), 6);
    EXPECT_FALSE(emitter.TimerIsActive());

    // Emptied again, it is unlocked for diamonds with its minimum.
    TapEmitter(cell, 6);
    SetBalance(CurrencyType::Diamonds, 50);
    Press(skip);
    EXPECT_FALSE(emitter.Locked());
    EXPECT_EQ(emitter.ItemsCount(), 2);
    EXPECT_EQ(Balance(CurrencyType::Diamonds), 50 - 3) << "240 seconds at 90 a diamond";
    EXPECT_THAT(analytics->names, testing::Contains("emitter_unlock"));
}

TEST_F(EventBoard, AnEmitterSavedWithATimeOutOfRangeChargesAsTheMainBoardsDoes)
{
    Start();
    OpenBoard();
    ClearMiddle();
    // An empty, locked emitter whose step began before any clock, at the earliest time there is, or past the latest
    // that a clock can read, as a damaged save may hold: such a step reads as none.
    const std::map<int, std::int64_t> timers = {{Middle, -1},
                                                {Middle + 1, std::numeric_limits<std::int64_t>::min()},
                                                {Middle + 2, std::numeric_limits<std::int64_t>::max()}};
    for (const auto& [index, timer] : timers)
    {
        Put(index, "bg1");
        ItemAt(index).SetEmitterState(timer, 0, 0);
        Storage().UpdateBoardItems(false, {&CellAt(index)});
    }
    ReopenBoard();
    Wait(1.1);
    for (const auto& [index, timer] : timers)
    {
        SCOPED_TRACE(timer);
        const Emitter* emitter = ItemAt(index).GetEmitter();
        ASSERT_TRUE(emitter);
        EXPECT_FALSE(emitter->Locked());
        EXPECT_EQ(emitter->ItemsCount(), 6);
        EXPECT_FALSE(emitter->TimerIsActive());
    }
}

TEST_F(EventBoard, AnEmitterSavedWithAStockBelowNoneHoldsNoneAndLocksAtItsNextDrop)
{
    Start();
    OpenBoard();
    ClearMiddle();
    // A damaged save's charged emitter that holds less than nothing, its step just begun.
    Put(Middle, "bg1");
    ItemAt(Middle).SetEmitterState(Clock::UtcNow().ToUnixSeconds(), std::numeric_limits<int>::min(), 1);
    Storage().UpdateBoardItems(false, {&CellAt(Middle)});
    ReopenBoard();
    const Emitter* emitter = ItemAt(Middle).GetEmitter();
    ASSERT_TRUE(emitter);
    EXPECT_EQ(emitter->ItemsCount(), 0);

    SetBalance(CurrencyType::EventEnergy, 10);
    TapEmitter(CellAt(Middle), 2);
    EXPECT_TRUE(emitter->Locked()) << "an empty stock drops no more";
    EXPECT_EQ(emitter->ItemsCount(), 0);
    EXPECT_EQ(Balance(CurrencyType::EventEnergy), 9);
}

TEST_F(EventBoard, AnEmitterWhosePlaceInItsCycleIsSavedOutOfRangeDropsFromItsCycle)
{
    Start();
    OpenBoard();
    ClearMiddle();
    // bg1 drops sh1, ic1, sh1, dk1 in turn. A damaged save may hold any place in that cycle, up to the most the row
    // can: it is read as its place within the cycle, and the cycle goes on from there.
    Common::CellAbstract& cell = Put(Middle, "bg1");
    SetBalance(CurrencyType::EventEnergy, 10);
    for (const auto& [stored, dropped, next] : {std::tuple{std::numeric_limits<int>::max(), "dk1", 0},
                                                std::tuple{std::numeric_limits<int>::min(), "sh1", 1},
                                                {-1, "dk1", 0}})
    {
        SCOPED_TRACE(stored);
        Storage().SetEmmitterDropCount("bg1", stored);
        const int before = CountOf(dropped);
        TapEmitter(cell, 1);
        EXPECT_EQ(CountOf(dropped), before + 1);
        EXPECT_EQ(Storage().GetEmmitterDropCount("bg1"), next);
    }
}

TEST_F(EventBoard, BubblesAndLockedEmittersOpenForDiamondsOrVideos)
{
    const auto network = std::make_shared<Testing::FakeAdSdk>();
    Platform::SetSharedAdSdk(network);
    Start();
    OpenBoard();
    const auto analytics = std::make_shared<RecordingProvider>();
    Container::Get<Game::Analytics::IGameAnalyticsManager>()->Register(analytics);
    std::vector<std::string> sources;
    Container::Get<Ads::IGameAdManager>()->OnRewardedVideoDisplayed.AddListener(
        network.get(), [&sources](const std::string& source) { sources.push_back(source); });
    const auto watch = [&network] {
        network->reward = Testing::FakeAdSdk::Reward::BeforeClose;
        network->Close();
        Wait(1);
        network->SetAvailable(true);
    };
    network->SetAvailable(true);
    ClearMiddle();
    SetBalance(CurrencyType::Diamonds, 100);
    SetBalance(CurrencyType::EventEnergy, 100);
    RunInScript("function extern_GetUnlockEmitterItemCountByAds() return 4 end");

    // A diamond bubble of a level-2 item costs 6, or a video.
    Put(Middle, "sh2");
    ItemAt(Middle).AssignBubble(Common::BubbleType::UnlockByDiamonds, 9'000'000'000);
    Put(Middle + 2, "ic2");
    ItemAt(Middle + 2).AssignBubble(Common::BubbleType::UnlockByDiamonds, 9'000'000'000);
    Tap(CellAt(Middle));
    Press(Find("OpenBubble"));
    EXPECT_FALSE(ItemAt(Middle).InBubble());
    EXPECT_EQ(Balance(CurrencyType::Diamonds), 94);
    Tap(CellAt(Middle + 2));
    Press(Find("OpenBubbleByVideo"));
    watch();
    EXPECT_FALSE(ItemAt(Middle + 2).InBubble());

    // A locked emitter with 2 charged again gets exactly the 4 that the script grants for a video.
    Common::CellAbstract& cell = Put(Middle + 4, "bg1");
    TapEmitter(cell, 6);
    Clock::SkipWallTime(TimeSpan::FromSeconds(240));
    const Emitter& emitter = *ItemAt(Middle + 4).GetEmitter();
    ASSERT_TRUE(emitter.Locked());
    Press(Find("OpenBubbleByVideo"));
    watch();
    EXPECT_FALSE(emitter.Locked());
    EXPECT_EQ(emitter.ItemsCount(), 4);

    EXPECT_THAT(sources, ElementsAre("me1_open_bubble", "me1_emitter"));
    EXPECT_THAT(analytics->names, testing::IsSupersetOf({"bubble_purchased", "emitter_unlock_ad"}));
    Platform::SetSharedAdSdk(nullptr);
}

TEST_F(EventBoard, ThePanelOffersToOpenABubbleAsEveryBoardDoes)
{
    Start();
    OpenBoard();
    ClearMiddle();
    RunInScript(Testing::Merge::BubbleOfferScript);
    for (const Testing::Merge::BubbleOffer& offer : Testing::Merge::BubbleOffers)
    {
        RunInScript(offer.scriptAllowsVideo ? "videos = true" : "videos = false");
        const std::int64_t end = Utils::UtcUnixTimeAsLong() + 90;
        Put(Middle, "sh2");
        ItemAt(Middle).AssignBubble(offer.bubble, end);
        Tap(CellAt(Middle));
        EXPECT_EQ(Testing::Merge::PanelButtons(scene->GetNode()), offer.shown)
            << static_cast<int>(offer.bubble) << " " << offer.scriptAllowsVideo;
        RunInScript("this:SkipSelectedCell()");
    }

    // A locked emitter offers to skip its charge for diamonds in the same two buttons.
    RunInScript("function extern_GetUnlockEmitterItemCountByAds() return 4 end");
    SetBalance(CurrencyType::EventEnergy, 100);
    Common::CellAbstract& cell = Put(Middle + 4, "bg1");
    TapEmitter(cell, 6);
    ASSERT_TRUE(ItemAt(Middle + 4).GetEmitter()->Locked());
    EXPECT_THAT(Testing::Merge::PanelButtons(scene->GetNode()),
                testing::MatchesRegex(R"(ItemInfo OpenBubble\[Skip\|[0-9]+\] OpenBubbleByVideo\[\])"));
}

TEST_F(EventBoard, TwoEmittersMergeTheirCharge)
{
    Start();
    OpenBoard();
    ClearMiddle();
    SetBalance(CurrencyType::EventEnergy, 100);

    // Both locked: a full emitter of the next level.
    Put(Middle, "bg1");
    Put(Middle + 1, "bg1");
    TapEmitter(CellAt(Middle), 6);
    TapEmitter(CellAt(Middle + 1), 6);
    Drag(Middle, Middle + 1);
    ASSERT_EQ(ItemAt(Middle + 1).Key(), "bg2");
    EXPECT_FALSE(ItemAt(Middle + 1).GetEmitter()->Locked());
    EXPECT_EQ(ItemAt(Middle + 1).GetEmitter()->ItemsCount(), 8);

    // One with 2 left into one with 1 left: filled to the next level's top once the merge has landed.
    ClearMiddle();
    Put(Middle, "bg1");
    Put(Middle + 1, "bg1");
    TapEmitter(CellAt(Middle), 4);
    TapEmitter(CellAt(Middle + 1), 5);
    Drag(Middle, Middle + 1);
    EXPECT_EQ(ItemAt(Middle + 1).GetEmitter()->ItemsCount(), 8);
    EXPECT_FALSE(ItemAt(Middle).IsActive());

    // Two that a damaged save holds at the top of the count's range: the sum stops there.
    ClearMiddle();
    for (const int index : {Middle, Middle + 1})
    {
        Put(index, "bg1");
        ItemAt(index).SetEmitterState(0, std::numeric_limits<int>::max(), 1);
        ItemAt(index).UpdateInfo();
    }
    Drag(Middle, Middle + 1);
    ASSERT_EQ(ItemAt(Middle + 1).Key(), "bg2");
    EXPECT_EQ(ItemAt(Middle + 1).GetEmitter()->ItemsCount(), std::numeric_limits<int>::max());
}

TEST_F(EventBoard, CompletedTasksAddTheirPointsAndTheBarFollows)
{
    Start();
    OpenBoard();
    EXPECT_EQ(ProgressText(), "0/100");
    ClearMiddle();
    RunInScript("backs = 0; function extern_OnClickBack() backs = backs + 1 end");
    const auto serve = [this](int index, const char* key) {
        Put(index, key);
        RunInScript("this:MarkTaskItems()");
        Tap(CellAt(index));
        Tap(CellAt(index));
    };
    // Closes each task's window as it comes, and gives their titles.
    const auto closeWindows = [] {
        std::vector<std::string> titles;
        auto* windows = Container::Get<IWindowsManager>();
        while (StepUntil([windows] { return windows->GetWindow("WinEventMergeTaskCompleted") != nullptr; }, 2))
        {
            WindowAbstract* window = windows->GetWindow("WinEventMergeTaskCompleted");
            titles.push_back(window->GetNode().FindDescendant("Title")->GetComponent<Platform::Text>()->GetText());
            window->Close();
            Wait(0.5);
        }
        Wait(1);
        return titles;
    };

    // The first tasks ask for sh2 and ic2, 10 points each, then dk2 (15) and sh3 (20).
    serve(Middle, "sh2");
    serve(Middle + 2, "ic2");
    EXPECT_EQ(info->xp, 20);
    EXPECT_THAT(Storage().GetCompletedTasksIndexes(), ElementsAre(0, 1));
    EXPECT_EQ(ProgressText(), "0/100") << "the bar waits for the windows";
    EXPECT_THAT(closeWindows(), ElementsAre("Strawberry", "Cheese"));
    EXPECT_EQ(ProgressText(), "20/100");

    // Into the second stage, which the main screen has not paid for yet: the script's back action runs.
    info->xp = 95;
    serve(Middle, "dk2");
    closeWindows();
    EXPECT_EQ(ProgressText(), "10/200");
    EXPECT_EQ(ScriptGlobal("backs"), "1");

    // Once it is paid, XP within the second stage only moves the bar.
    info->stagesCompleted = 1;
    serve(Middle, "sh3");
    closeWindows();
    EXPECT_EQ(ProgressText(), "30/200");
    EXPECT_EQ(ScriptGlobal("backs"), "1");
    EXPECT_EQ(scene->AnalyticsLevel(), 2);

    // Back on the board with nothing new, the bar is as it was.
    ReopenBoard();
    EXPECT_EQ(ProgressText(), "30/200");
}

// A script's own call may add any number of points; the sum stays in range.
TEST_F(EventBoard, XpFromAScriptStopsAtTheEndsOfItsRange)
{
    Start();
    OpenBoard();
    info->xp = 10;
    RunInScript("this:ModifyXp(2147483647)");
    EXPECT_EQ(info->xp, std::numeric_limits<int>::max());
    info->xp = -10;
    RunInScript("this:ModifyXp(-2147483648)");
    EXPECT_EQ(info->xp, std::numeric_limits<int>::min());
    RunInScript("this:ModifyXp(25)");
    EXPECT_EQ(info->xp, std::numeric_limits<int>::min() + 25);
}

TEST_F(EventBoard, BoxesAndWebsFollowTheSharedRules)
{
    Start();
    OpenBoard();
    ClearMiddle();
    const auto storedBox = [] {
        const auto rows = Storage().ReadBoard();
        const auto row = rows.find(Middle);
        return row == rows.end() ? std::string() : row->second.Key + " " + row->second.Data;
    };

    // Each entry that leaves the box is saved with the box, and one that a task wants is marked as it lands.
    ItemAt(Middle).Hide();
    ItemAt(Middle).AssignContainerItems("gf1", {"sh2", "ic1", "cn1"});
    Tap(CellAt(Middle));
    Tap(CellAt(Middle));
    Wait(1);
    EXPECT_THAT(storedBox(), testing::StartsWith("gf1 "));
    EXPECT_THAT(storedBox(), testing::HasSubstr(R"("ci":["cn1","ic1"])"));
    ASSERT_TRUE(FindItem("sh2"));
    EXPECT_TRUE(FindItem("sh2")->BoardItem().TaskMark());

    // A webbed box gives nothing, however often it is tapped.
    ItemAt(Middle).SetLocked(true);
    ItemAt(Middle).UpdateInfo();
    const auto before = Picture();
    for (int i = 0; i < 3; ++i)
    {
        Tap(CellAt(Middle));
    }
    Wait(1);
    EXPECT_EQ(Picture(), before);
}

TEST_F(EventBoard, AScriptSellsNoItemThatThePanelOffersNoPriceFor)
{
    Start();
    OpenBoard();
    Put(Middle, "bg1");
    Tap(CellAt(Middle));
    ASSERT_EQ(scene->SelectedCell(), &CellAt(Middle));
    const auto before = Picture();
    const auto gold = Balance(CurrencyType::Gold);

    EXPECT_EQ(scene->MakeMove(Common::BoardMove::Selling()), Common::MoveCheck::NotWanted) << "an emitter";
    Wait(1);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Balance(CurrencyType::Gold), gold);
}

TEST_F(EventBoard, AMergeCutShortEndsAtOnce)
{
    Start();
    OpenBoard();
    // Cell 8 holds sh1 in a web, under the parcels of cells 1 and 7.
    ASSERT_TRUE(ItemAt(8).Locked());
    ASSERT_TRUE(ItemAt(1).IsBlocked() && ItemAt(7).IsBlocked());
    Put(9, "sh1");
    const Vector2 start = ScreenPointOf(CellAt(9).GetNode());
    Input::PressFinger(0, start);
    StepFrames();
    for (const Vector2 point : {start + Vector2{0, 25}, ScreenPointOf(CellAt(8).GetNode())})
    {
        Input::MoveFinger(0, point);
        StepFrames();
    }
    Input::ReleaseFinger(0);
    StepFrames();
    scene->AnimationHandler()->CancelAll();

    EXPECT_EQ(ItemAt(8).Key(), "sh2");
    EXPECT_FALSE(ItemAt(8).Locked()) << "the merge frees it from its web";
    EXPECT_FALSE(ItemAt(1).IsBlocked());
    EXPECT_FALSE(ItemAt(7).IsBlocked());
    for (const Common::CellAbstract* cell : scene->Board()->Cells())
    {
        EXPECT_FALSE(cell->HasAnimation()) << cell->Index();
    }
}

TEST_F(EventBoard, AnotherEventsBoardIsNotBuiltAndItsBackButtonStillWorks)
{
    ExpectError("has another board");
    ExpectError("Can't read settings");
    Start();
    OpenBoard("event_merge2");
    EXPECT_FALSE(scene->Board());
    // Its event's main screen would need a running event: the test goes home instead.
    RunInScript("function extern_OnClickBack() this.ScenesManager:SwitchScene('main_screen') end");
    Press(Find("Back"));
    EXPECT_TRUE(StepUntil([] { return Container::Get<IScenesManager>()->CurSceneName() != "event_merge2"; }));
}

} // namespace
} // namespace Testing::MergeEvents
