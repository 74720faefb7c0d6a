/*
 * Builds the leaderboard and tournament widgets from JSON templates on a test canvas and checks
 * what they show. A row is filled through Setup() with a result, the current player's own result
 * and the default name; the vertical list and the horizontal strip turn row numbers into scroll
 * positions. The timer and the button instead follow an event's signals, which the tests raise by
 * hand on fake infos. Widget types have to be registered before a template naming them is
 * instantiated, and the fake events manager before the button is, so the fixtures do both in their
 * constructors.
 */
#include "engine/core/container.h"
#include "engine/scenes/animation/animation_handler.h"
#include "game/data/tools.h"
#include "game/economy/player_game.h"
#include "game/economy/reward.h"
#include "game/events/leaderboards/leaderboard_widgets.h"
#include "game/events/leaderboards/types.h"
#include "game/events/widgets/tournament_widgets.h"
#include "game/events/widgets/types.h"
#include "platform/objects/template.h"
#include "platform/objects/waits.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/text/text.h"
#include "tests/game/events/fake_events.h"
#include "tests/support/log_watch.h"
#include "tests/support/window_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Game::GameEvents::UI
{
namespace
{

using OrvelEngine::GameEvents::EventState;
using Testing::FakeEventInfo;

// A leaderboard result held in plain fields. The id and the name are optional because a row has to
// cope with the lack of either.
struct Item final : OrvelEngine::GameOn::Tournaments::ILeaderboardItem
{
    Item(int rank, std::optional<std::string> name, std::optional<std::string> id = std::nullopt,
         std::int64_t score = 0)
        : rank(rank), name(std::move(name)), id(std::move(id)), score(score)
    {
    }
    const std::optional<std::string>& PlayerId() const override { return id; }
    const std::optional<std::string>& PlayerName() const override { return name; }
    std::int32_t Rank() const override { return rank; }
    std::int64_t Score() const override { return score; }

    int rank;
    std::optional<std::string> name;
    std::optional<std::string> id;
    std::int64_t score;
};

class LeaderboardWidgetsTest : public Testing::WindowTest
{
protected:
    LeaderboardWidgetsTest()
    {
        RegisterLeaderboardWidgetTypes();
        RegisterGameEventWidgetTypes();
        player->SetName("Ann");
        // The rows take the current player's name from this object, which is why "Ann" appears
        // where a result says otherwise.
        Container::Register<IPlayerGame>(player);
    }

    Node& Add(const std::string& json, Node* parent = nullptr) const
    {
        // Without a parent the node goes straight onto the canvas, where it can later be found by
        // name.
        return Template::Parse("test", json)->Instantiate(parent ? parent : &windows->GetCanvas()->GetNode());
    }

    /// A tournament row of `cls` with every part.
    Node& Row(const std::string& cls = "LeaderboardItemUIBase", Node* parent = nullptr) const
    {
        const auto text = [](const char* name) {
            return fmt::format(R"({{"name": "{}", "components": [{{"class": "RectTransform"}}, {{"class": "Text"}}]}})",
                               name);
        };
        return Add(fmt::format(
                       R"({{"name": "Row", "components": [{{"class": "RectTransform"}}, {{"class": "Image"}},
                {{"class": "{}", "rank": "Content/Rank", "badge": "Content/Badge", "playerName": "Content/Name",
                  "score": "Content/Score", "raycastBlocker": ".", "content": "Content", "curPlayerFill": "Content/Fill"}}],
              "children": [{{"name": "Content", "components": [{{"class": "RectTransform"}}], "children": [
                {}, {}, {},
                {{"name": "Badge", "components": [{{"class": "RectTransform"}}, {{"class": "Image"}}, {{"class": "OrvelImage", "groupName": "common", "resourceType": "UISprite"}}]}},
                {{"name": "Fill", "components": [{{"class": "RectTransform"}}]}}]}}]}})",
                       cls, text("Rank"), text("Name"), text("Score")),
                   parent);
    }

    static std::string TextAt(Node& row, const char* name)
    {
        // Neither the node nor its Text is checked, so the name has to be that of a text part of
        // the row.
        return row.FindDescendant(name)->GetComponent<Text>()->GetText();
    }

    std::shared_ptr<PlayerGame> player = std::make_shared<PlayerGame>();
};

TEST_F(LeaderboardWidgetsTest, ARowShowsPlaceMedalScoreAndPlainNamesAndKnowsThePlayerByRank)
{
    // The medals' group is not loaded here; the sprite's name is what counts.
    Testing::AllowError("Can't get sprite");
    const std::string defaultName = player->DefaultName();
    Node& node = Row();
    auto& row = *node.GetComponent<LeaderboardItemUIBase>();
    // Only the rank of this result matters: a row with rank 7 is taken for the player's own,
    // though the names and ids differ.
    const Item me(7, "whatever");
    struct Case
    {
        Item item;
        bool medal;
        std::string name;
    };
    // Ranks 1 and 3 get a medal while 4 and 0 do not, so a rank of 0 must not slip through as
    // being below 4. The last case is the player's own row, which shows "Ann" rather than the
    // result's "Zed".
    const std::vector<Case> cases = {
        {Item(1, "<color=#ff0000>Red</color>", "x", 1234567), true, "<color=#ff0000>Red</color>"},
        {Item(3, "Bo"), true, "Bo"},
        {Item(4, "Cy"), false, "Cy"},
        {Item(0, "Di"), false, "Di"},
        {Item(5, defaultName), false, defaultName},
        {Item(7, "Zed", "me"), false, "Ann"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item.rank);
        row.Setup(c.item, &me, nullptr, defaultName);
        EXPECT_EQ(row.Rank(), c.item.rank);
        EXPECT_EQ(TextAt(node, "Rank"), std::to_string(c.item.rank));
        EXPECT_EQ(node.FindDescendant("Badge")->ActiveSelf(), c.medal);
        // The medal and the number exclude each other, yet the number's text is filled in even
        // while it is hidden.
        EXPECT_NE(node.FindDescendant("Rank")->ActiveSelf(), c.medal);
        EXPECT_THAT(TextAt(node, "Name"), testing::HasSubstr(c.name));
        // With markup off, a name containing colour tags is shown as typed and cannot style the
        // row.
        EXPECT_FALSE(node.FindDescendant("Name")->GetComponent<Text>()->UsesMarkup());
        EXPECT_EQ(row.IsCurrentPlayer(), c.item.rank == 7);
        EXPECT_EQ(node.FindDescendant("Fill")->ActiveSelf(), c.item.rank == 7);
    }
    // Without a result for the current player the row must still fill itself.
    row.Setup(cases[0].item, nullptr, nullptr, defaultName);
    EXPECT_EQ(TextAt(node, "Score"), "1,234,567");
    // The medal's sprite name depends on the row's class, so the same place gives a different name
    // below.
    EXPECT_EQ(row.GetBadgeName(2), "lb_place2_medal");
    EXPECT_EQ(BoardGameLeaderboardItemUI().GetBadgeName(2), "place2_icon");
}

TEST_F(LeaderboardWidgetsTest, NamelessPlayersAndThoseWhoKeptTheDefaultNameGetASuffixOfTheirIdInAnyCase)
{
    const std::string defaultName = player->DefaultName();
    Node& node = Row("BoardGameLeaderboardItemUI");
    auto& row = *node.GetComponent<LeaderboardItemUIBase>();
    const auto shown = [&](std::optional<std::string> id) {
        // The name equals the default one, which is what makes the row add a suffix. The text is
        // read at once, as the next call reuses the same row.
        row.Setup(Item(9, defaultName, std::move(id)), nullptr, nullptr, defaultName);
        return TextAt(node, "Name");
    };
    const std::string first = shown("abc-123");
    EXPECT_EQ(first, defaultName + " " + std::to_string(LeaderboardItemUIBase::DefaultNameSuffix("abc-123")));
    // The letters' case does not count, so an id written differently still gives the player the
    // same shown name.
    EXPECT_EQ(shown("ABC-123"), first);
    // Holds for this pair only: with 999 possible suffixes, different ids can share one.
    EXPECT_NE(shown("abc-124"), first);
    // With no id there is nothing to make a suffix from, so the default name stands alone.
    EXPECT_EQ(shown(std::nullopt), defaultName);
    // A player without a name, or with an empty one, is shown as one who kept the default.
    for (const std::optional<std::string>& name : {std::optional<std::string>(), std::optional<std::string>("")})
    {
        row.Setup(Item(9, name, "abc-123"), nullptr, nullptr, defaultName);
        EXPECT_EQ(TextAt(node, "Name"), first);
    }
    // A very short id and a full-length one both have to land between 0 and 998.
    for (const char* id : {"a", "zz", "0f8fad5b-d9cb-469f-a165-70867728950e"})
    {
        const int suffix = LeaderboardItemUIBase::DefaultNameSuffix(id);
        EXPECT_GE(suffix, 0);
        EXPECT_LT(suffix, 999);
    }
}

TEST_F(LeaderboardWidgetsTest, ThePrizeCellShowsOnlyDiamondsWithTheIconOfItsPlace)
{
    Node& node = Add(R"({"name": "Prize", "components": [{"class": "RectTransform"},
        {"class": "LeaderboardItemReward", "dimaondsIcon": "Icon", "diamondsCount": "Count"}], "children": [
        {"name": "Icon", "components": [{"class": "RectTransform"}, {"class": "Image"}, {"class": "OrvelImage", "groupName": "common", "resourceType": "UISprite"}]},
        {"name": "Count", "components": [{"class": "RectTransform"}, {"class": "Text"}]}]})");
    auto& cell = *node.GetComponent<LeaderboardItemReward>();
    auto diamonds = std::make_shared<Types::Reward>();
    // The gold must be passed over: the cell shows the 2500 diamonds alone, with a thousands
    // separator.
    diamonds->AddCurrency(CurrencyType::Gold, 500);
    diamonds->AddCurrency(CurrencyType::Diamonds, 2500);
    cell.Fill(7, diamonds);
    EXPECT_TRUE(node.ActiveSelf());
    EXPECT_EQ(node.FindDescendant("Count")->GetComponent<Text>()->GetText(), "2,500");
    // Place 7 uses the sprite of place 4, while place 2 has its own.
    EXPECT_EQ(node.FindDescendant("Icon")->GetComponent<OrvelEngine::UI::OrvelImage>()->Sprite(),
              "tournament_place4_reward");
    EXPECT_EQ(LeaderboardItemReward::SpriteName(2), "tournament_place2_reward");

    auto gold = std::make_shared<Types::Reward>();
    gold->AddCurrency(CurrencyType::Gold, 500);
    cell.Fill(1, gold);
    // A reward without diamonds hides the whole cell, not just its count.
    EXPECT_FALSE(node.ActiveSelf());
    // Filled with diamonds again first, so that the null reward is tried on a cell that was in
    // use.
    cell.Fill(1, diamonds);
    cell.Fill(1, nullptr);
    EXPECT_FALSE(node.ActiveSelf());
}

TEST_F(LeaderboardWidgetsTest, TheListCentresARowAsFarAsItsEndsAllow)
{
    Add(R"({"name": "Scroll", "components": [{"class": "RectTransform", "size": [300, 500]}, {"class": "ScrollRect",
        "content": "Content", "horizontal": false}], "children": [
        {"name": "Content", "components": [{"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
          "pivot": [0.5, 1], "size": [0, 100]}, {"class": "VerticalLayoutGroup"},
          {"class": "LeaderboardScrollView", "scrollRect": "..", "objectSize": [300, 100]}]}]})");
    auto& list = *windows->GetCanvas()->GetNode().FindDescendant("Content")->GetComponent<LeaderboardScrollView>();
    // The first delegate makes a row under the given parent and the second fills one; the latter
    // is empty because this test looks at positions only. They are set before Initialize() and the
    // list size.
    list.SetDelegates({&list,
                       [this](RectTransform& parent) {
                           return Row("LeaderboardItemUIBase", &parent.GetNode()).GetComponent<LeaderboardItemUIBase>();
                       }},
                      [](LeaderboardItemUIBase&, int) {});
    list.Initialize();
    list.SetListSize(30);
    // Called by hand so that the list measures its viewport now and not in a later frame.
    list.OnRectTransformChanged();
    // A viewport 500 high holds five rows of 100.
    EXPECT_FLOAT_EQ(list.Capacity(), 5);
    // The top of the list is 1 and the bottom 0, so the first and last rows, which cannot be
    // centred, give the two ends.
    EXPECT_FLOAT_EQ(list.GetCenteredPositionByIndex(0), 1);
    EXPECT_FLOAT_EQ(list.GetCenteredPositionByIndex(29), 0);
    // Row 12 in the middle: 10 rows above the viewport out of the 25 that can be.
    EXPECT_FLOAT_EQ(list.GetCenteredPositionByIndex(12), 1 - 10.0f / 25);
    list.SetNormalizedPosition(1);
    EXPECT_FLOAT_EQ(list.GetViewFrame().x, 0);
    list.SetNormalizedPosition(0);
    // With five of thirty rows in view the last position starts at row 25; one row of leeway is
    // allowed.
    EXPECT_GE(list.GetViewFrame().x, 24);

    // Three rows fit into a viewport for five, so there is nothing to scroll and the position is 0
    // for each row, where a division by the scrollable rows would have gone wrong.
    list.SetListSize(3);
    list.OnRectTransformChanged();
    EXPECT_FLOAT_EQ(list.GetCenteredPositionByIndex(0), 0);
    EXPECT_FLOAT_EQ(list.GetCenteredPositionByIndex(2), 0);
}

class StripTest : public LeaderboardWidgetsTest
{
protected:
    /// A strip of `count` entries of 100 units, in a viewport of `viewport` units.
    HorizontalLeaderboardHandler& Strip(int count, float viewport)
    {
        std::string entries;
        for (int index = 0; index < count; ++index)
        {
            // A comma goes before each entry but the first, so that the list stays valid JSON for
            // any count.
            entries +=
                fmt::format(R"({}{{"name": "E{}", "components": [{{"class": "RectTransform", "size": [100, 100]}},
                {{"class": "LayoutElement", "preferred": [100, 100]}}]}})",
                            index ? "," : "", index);
        }
        Node& node = Add(fmt::format(
            R"({{"name": "Strip", "components": [{{"class": "RectTransform", "size": [{}, 100]}}, {{"class": "ScrollRect",
                "content": "Viewport/Content", "viewport": "Viewport", "vertical": false}},
                {{"class": "HorizontalLeaderboardHandler", "scrollRect": ".", "viewportLayoutGroup": "Viewport",
                  "contentLayoutGroup": "Viewport/Content", "contentSizeFitter": "Viewport/Content"}}],
              "children": [{{"name": "Viewport", "components": [{{"class": "RectTransform", "anchorMin": [0, 0],
                  "anchorMax": [1, 1]}}, {{"class": "HorizontalLayoutGroup", "align": "Center", "controlWidth": true}}],
                "children": [{{"name": "Content", "components": [{{"class": "RectTransform", "anchorMin": [0, 0],
                  "anchorMax": [0, 1], "pivot": [0, 0.5]}}, {{"class": "HorizontalLayoutGroup"}},
                  {{"class": "SizeFitter", "width": "Preferred"}}], "children": [{}]}}]}}]}})",
            viewport, entries));
        auto& strip = *node.GetComponent<HorizontalLeaderboardHandler>();
        strip.Initialize(handler);
        // Works out whether the entries fit, so it comes after Initialize() and with the entries
        // already in place.
        strip.UpdateState();
        return strip;
    }

    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        // Reads the order of the child nodes, not their positions. The content is looked up by
        // name across the canvas, so a test using this should build a single strip.
        for (Node* child : windows->GetCanvas()->GetNode().FindDescendant("Content")->Children())
        {
            names.push_back(child->Name());
        }
        return names;
    }

    std::shared_ptr<OrvelEngine::AnimationHandler> handler = std::make_shared<OrvelEngine::AnimationHandler>();
};

TEST_F(StripTest, TheStripScrollsOnlyWhenItsEntriesDoNotFit)
{
    // Three entries take 300 of the 500 units; the ten below take 1000.
    EXPECT_FALSE(Strip(3, 500).ScrollEnabled());
    auto& wide = Strip(10, 500);
    EXPECT_TRUE(wide.ScrollEnabled());
    // Unlike the vertical list, 0 is the start of the strip and 1 its end.
    EXPECT_FLOAT_EQ(wide.CalcNormalizedPosInScrollRect(0), 0);
    EXPECT_FLOAT_EQ(wide.CalcNormalizedPosInScrollRect(9), 1);
    const float middle = wide.CalcNormalizedPosInScrollRect(5);
    EXPECT_GT(middle, wide.CalcNormalizedPosInScrollRect(4));
    // Entry 5 has its middle at 550, so centring it puts 300 units to the left of the view out of
    // the 500 that can be hidden: 0.6.
    EXPECT_GT(middle, 0.5f);
    EXPECT_LT(middle, 0.7f);
}

TEST_F(StripTest, AnEntrySlidesUpPastTheOnesItOvertookAndLandsInTheirPlace)
{
    EXPECT_FLOAT_EQ(HorizontalLeaderboardHandler::AnimationTime(4), 0.6f);
    // Ten times the places take only two and a half times as long, so a long climb does not keep
    // the player waiting.
    EXPECT_FLOAT_EQ(HorizontalLeaderboardHandler::AnimationTime(40), 1.5f);

    auto& strip = Strip(10, 500);
    // The view starts at the entry about to move, which is the last one.
    strip.FocusOnPosition(9);
    const auto x = [this](const char* name) {
        return RectTransform::Of(windows->GetCanvas()->GetNode().FindDescendant(name))->AnchoredPosition().x;
    };
    const float first = x("E0");
    const float second = x("E1");
    const float third = x("E2");
    const float last = x("E9");
    std::vector<bool> done;
    // From place 9 up to place 1, passing eight entries. The callback's flag tells a forced end
    // from a natural one.
    strip.Animate(9, 1, [&done](bool forced) { done.push_back(forced); });
    Wait(0.3);
    EXPECT_TRUE(done.empty());
    // Midway, the entry has come part of its way, and each one it overtakes part of the way to the next place.
    EXPECT_LT(x("E9"), last);
    EXPECT_GT(x("E9"), second);
    EXPECT_GT(x("E1"), second);
    EXPECT_LT(x("E1"), third);
    // Overtaken entries shift by the same amount at the same time, so the gap between them does
    // not change.
    EXPECT_FLOAT_EQ(x("E2") - x("E1"), third - second);
    // The entry above the destination is not overtaken and must not move.
    EXPECT_FLOAT_EQ(x("E0"), first);
    // With the 0.3 seconds above this makes 1.3, enough for the eight places.
    Wait(1);
    EXPECT_THAT(done, testing::ElementsAre(false));
    // The nodes themselves have been reordered, so the layout keeps the result when it next runs.
    EXPECT_THAT(Order(), testing::ElementsAre("E0", "E9", "E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8"));
    StepFrames(2);
    // The layout has placed the entries by now: with a width of 100, the second slot has its
    // middle at 150 and the third at 250.
    EXPECT_FLOAT_EQ(x("E9"), 150);
    EXPECT_FLOAT_EQ(x("E1"), 250);

    Testing::ExpectError("HorizontalLeaderboardHandler: Animation for lowering place is not implemented!");
    // Staying in place is not a climb, so it is refused with an error. The callback still runs, at
    // once, so a caller waiting for it is not left hanging.
    strip.Animate(2, 2, [&done](bool forced) { done.push_back(forced); });
    EXPECT_THAT(done, testing::ElementsAre(false, false));
}

class TournamentTimerTest : public LeaderboardWidgetsTest
{
protected:
    TournamentTimer& Timer()
    {
        // The panel and the text are the same node, so Shown() reads the text even while the panel
        // is hidden.
        Node& node = Add(R"({"name": "Timer", "components": [{"class": "RectTransform"},
            {"class": "TournamentTimer", "panel": "Panel", "outputText": "Panel"}], "children": [
            {"name": "Panel", "components": [{"class": "RectTransform"}, {"class": "Text"}]}]})");
        return *node.GetComponent<TournamentTimer>();
    }
    std::string Shown() const
    {
        return windows->GetCanvas()->GetNode().FindDescendant("Panel")->GetComponent<Text>()->GetText();
    }
};

TEST_F(TournamentTimerTest, ATimerFollowsTheEventWhileShownAndTellsItsOwnerOnceTimeIsUp)
{
    FakeEventInfo info("event_tournament", EventState::Started);
    int finished = 0;
    auto& timer = Timer();
    timer.Init(&info, [&finished] { ++finished; });
    EXPECT_FALSE(timer.IsFinished());
    // The remaining time appears as soon as Init() returns, without waiting for a tick.
    EXPECT_EQ(Shown(), Helpers::Tools::TimeToString(3600));
    info.Tick(100);
    EXPECT_EQ(Shown(), Helpers::Tools::TimeToString(100));

    timer.SetVisible(false);
    info.Tick(90);
    // A hidden timer ignores ticks and keeps its last text.
    EXPECT_EQ(Shown(), Helpers::Tools::TimeToString(100));
    timer.SetVisible(true);
    // Showing a timer that is already shown must not upset it; the next tick still comes through.
    timer.SetVisible(true);
    info.Tick(80);
    EXPECT_EQ(Shown(), Helpers::Tools::TimeToString(80));

    info.finish.Invoke();
    EXPECT_TRUE(timer.IsFinished());
    EXPECT_EQ(finished, 1);
    // Once time is up the text belongs to the owner. A late tick, hiding and showing, or a second
    // finish must neither overwrite it nor call the owner again.
    timer.SetText("Finished");
    info.Tick(70);
    timer.SetVisible(false);
    timer.SetVisible(true);
    info.finish.Invoke();
    EXPECT_EQ(Shown(), "Finished");
    EXPECT_EQ(finished, 1);
}

TEST_F(TournamentTimerTest, ATimerStartedWithNoTimeLeftFinishesAtOnceAndNeverListens)
{
    FakeEventInfo info("event_tournament", EventState::Started);
    info.left = {};
    int finished = 0;
    auto& timer = Timer();
    // Set before Init() to show that a timer with no time left does not touch the text.
    timer.SetText("-");
    timer.Init(&info, [&finished] { ++finished; });
    EXPECT_TRUE(timer.IsFinished());
    // The owner's callback has run inside Init(), so an owner must be ready for it before that
    // call returns.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timer.EventInfo(), nullptr);
    timer.SetVisible(true);
    info.Tick(50);
    info.finish.Invoke();
    EXPECT_EQ(Shown(), "-");
    EXPECT_EQ(finished, 1);
}

class TournamentButtonTest : public LeaderboardWidgetsTest
{
protected:
    TournamentButtonTest()
    {
        Platform::RegisterType<IGameEventsManager>();
        // Comes before a button is built, as the button takes its event from this manager.
        Container::Register<IGameEventsManager>(manager);
    }

    TournamentGameEventButton& Button(bool mainScreenOnly)
    {
        // The flag is formatted as true or false, which is how JSON writes it.
        Node& node = Add(fmt::format(R"({{"name": "Button", "components": [{{"class": "RectTransform"}},
            {{"class": "Button"}}, {{"class": "OrvelButton"}}, {{"class": "TournamentGameEventButton", "button": ".",
              "eventName": "event_tournament", "mainScreenOnly": {}}}]}})",
                                     mainScreenOnly));
        return *node.GetComponent<TournamentGameEventButton>();
    }

    std::shared_ptr<Testing::FakeEventsManager> manager = std::make_shared<Testing::FakeEventsManager>();
};

TEST_F(TournamentButtonTest, TheTimeRunningOutHidesTheButtonOfAnEventNotJoinedButKeepsAJoinedOne)
{
    FakeEventInfo info("event_tournament", EventState::Active);
    // The event is active before the button exists, so the button has to pick it up by itself when
    // created rather than wait for an activation.
    manager->active = {&info};
    auto& button = Button(false);
    ASSERT_EQ(button.EventInfo(), &info);
    EXPECT_TRUE(button.GetNode().ActiveSelf());

    // Started stands for a joined event. Its button stays when time runs out, so the player can
    // still get to it.
    info.state = EventState::Started;
    info.finish.Invoke();
    EXPECT_TRUE(button.GetNode().ActiveSelf());
    EXPECT_EQ(button.EventInfo(), &info);

    // Active but not started means not joined, so the same signal now hides the button and lets go
    // of the event.
    info.state = EventState::Active;
    info.finish.Invoke();
    EXPECT_FALSE(button.GetNode().ActiveSelf());
    EXPECT_EQ(button.EventInfo(), nullptr);

    // The next run of the event finds the button waiting.
    FakeEventInfo next("event_tournament", EventState::Active);
    manager->Activate(next);
    EXPECT_EQ(button.EventInfo(), &next);
    EXPECT_TRUE(button.GetNode().ActiveSelf());
    // This signal reports the event itself as finished, not just its time, and drops even an event
    // whose state never changed.
    next.finished.Invoke(&next, true);
    EXPECT_EQ(button.EventInfo(), nullptr);
    EXPECT_FALSE(button.GetNode().ActiveSelf());
}

TEST_F(TournamentButtonTest, AMainScreenButtonLeavesItsVisibilityToTheScreenButStillDropsAFinishedEvent)
{
    FakeEventInfo info("event_tournament", EventState::Started);
    manager->active = {&info};
    auto& button = Button(true);
    button.GetNode().SetActive(false);
    // A refresh must not bring back a button that the screen has hidden, although there is an
    // event to show.
    button.UpdateUi();
    EXPECT_FALSE(button.GetNode().ActiveSelf());
    button.GetNode().SetActive(true);
    info.finish.Invoke();
    // The time running out does not change the visibility here.
    EXPECT_TRUE(button.GetNode().ActiveSelf());

    info.finished.Invoke(&info, false);
    EXPECT_EQ(button.EventInfo(), nullptr);
    // The button holds no event any more, so a repeated signal must pass without effect.
    info.finished.Invoke(&info, false);
}

} // namespace
} // namespace Game::GameEvents::UI
