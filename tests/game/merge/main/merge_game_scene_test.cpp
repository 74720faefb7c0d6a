// What playtest scripts cannot reach: services that the game does not have yet, and a real window.

#include "game/merge/main/scene/merge_game_scene.h"

#include "engine/core/container.h"
#include "engine/core/time/orvel_time.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/analytics/game_analytics_manager.h"
#include "game/bank/win_bank.h"
#include "game/economy/bank_manager.h"
#include "game/economy/constants.h"
#include "game/economy/player_game.h"
#include "game/merge/common/model/i_merge_game_resource_manager.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/common/views/task_board_abstract.h"
#include "game/merge/main/emitters/emitter.h"
#include "game/merge/main/merge_game_settings.h"
#include "game/store/game_ad_manager.h"
#include "game/ui/hud/currency_buttons.h"
#include "platform/graphics/window/main_loop.h"
#include "platform/graphics/window/window.h"
#include "platform/objects/frame.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"
#include "tests/game/merge/common/panel_reading.h"
#include "tests/support/fake_ad_sdk.h"
#include "tests/support/game_test.h"
#include "tests/support/log_watch.h"
#include "tests/support/test_cloud.h"
#include "tests/support/virtual_display.h"

#include <gmock/gmock.h>

namespace Game::MergeGames::MergeGame
{
namespace
{

using testing::ElementsAre;

// "bet" is the bubble's end as a Unix time in seconds, as the tests that fill it from the clock
// show. 9000000000 lies in the twenty-third century, so these bubbles do not run out during a
// test.
constexpr const char* DiamondBubble = R"({"bt":1,"bet":9000000000})";
constexpr const char* VideoBubble = R"({"bt":2,"bet":9000000000})";

/// Keeps each event as its name and the values that the board can give it.
class SentEvents final : public OrvelEngine::Analytics::IAnalyticsProvider
{
public:
    // The keys are looked up in a fixed order, text before number, so a line does not depend on
    // how the event stores its values. Text is quoted and numbers are not, as in "emitter_unlock
    // entity_value=1 currency_name='diamonds' quantity=3". The cast to a reference throws
    // std::bad_cast for an event of another type.
    void Send(const OrvelEngine::Analytics::BaseAnalyticsEvent& event) override
    {
        std::string line = dynamic_cast<const OrvelEngine::Analytics::AnalyticsEvent&>(event).Name();
        for (const char* key : {"entity_source", "entity_id", "entity_value", "currency_name", "quantity"})
        {
            if (const auto* text = FindValue(event.Attributes(), key))
            {
                line += Format(" {0}='{1}'", key, *text);
            }
            if (const double* number = FindValue(event.Metrics(), key))
            {
                line += Format(" {0}={1}", key, *number);
            }
        }
        lines.push_back(line);
    }

    // In the order of arrival, with other parts of the game mixed in, so a test filters or clears
    // the lines before it compares them.
    std::vector<std::string> lines;
};

// Plays the main board through its scene, calling buttons, cells and scripts directly instead of
// sending pointer input. Start comes first, then OpenBoard, which sets the scene that the other
// helpers use.
class MainGameTest : public Testing::GameTest
{
protected:
    MainGameTest() : GameTest("test-content/main_game") {}

    void Start()
    {
        StartGame();
        // The manager comes from the container, so the listener can join only once the game has
        // started, and has to be registered again after a soft restart.
        Container::Get<Game::Analytics::IGameAnalyticsManager>()->Register(events);
    }

    void OpenBoard()
    {
        auto* scenes = Container::Get<IScenesManager>();
        scenes->SwitchScene("merge_game");
        // The fade must be over as well as the scene switched. A failed assertion returns from
        // this helper alone, so scene then keeps its former value.
        ASSERT_TRUE(StepUntil([&] { return scenes->CurSceneName() == "merge_game" && !FadeScreen::Fading(); }));
        // Taken anew each time: after a relaunch or a soft restart the test has to go through this
        // again before it uses scene, and cells fetched earlier belong to the former scene.
        scene = dynamic_cast<MergeGameScene*>(scenes->CurSceneObject());
    }

    Common::CellAbstract& CellAt(int index) const { return *scene->Board()->Item(index); }
    void RunInScript(const char* source) const { scene->LuaHelper()->LuaObject()->Run(source, "test"); }
    Node& Find(const char* name) const { return *scene->GetNode().FindDescendant(name); }

    static void Press(const Node& button)
    {
        // Invoking the handler goes past the pointer, so nothing else here would notice that a
        // button is hidden.
        ASSERT_TRUE(button.ActiveInHierarchy()) << button.Name();
        button.GetComponent<Button>()->OnClick.Invoke();
        // Gives what the button set off, such as a window opening, time to happen before the test
        // looks.
        Wait(1);
    }

    // The window must be open already and hold a node of that name, since neither result is
    // checked before it is used.
    static const Node& InWindow(const char* window, const char* name)
    {
        return *Container::Get<IWindowsManager>()->GetWindow(window)->GetNode().FindDescendant(name);
    }

    static void SetBalance(CurrencyType currency, int amount)
    {
        auto* player = Container::Get<IPlayerGame>();
        // The currency is changed by a difference, not set: from 30 to 100 this adds 70.
        player->ModifyCurrency(currency, amount - player->GetCurrencyValue(currency));
    }

    /// Empties the level's first emitter, and opens the offer to refill it.
    Emitter& OfferRefill() const
    {
        Emitter& emitter = *scene->LevelEmitters().at(0);
        // NextItem is asked of the emitter itself, with no button pressed, so this works even at
        // an energy balance of 0. The click that follows finds the emitter locked, which is what
        // brings up the offer.
        while (!emitter.Locked())
        {
            emitter.NextItem();
        }
        emitter.OnClick.Invoke(&emitter);
        Wait(1);
        return emitter;
    }

    // The first task on the panel must want this key. Cell 40 is overwritten, and the script call
    // has the tasks marked against the new item before the first one is pressed.
    void Serve(const char* itemKey) const
    {
        CellAt(40).BoardItem().AssignKey(itemKey);
        RunInScript("this:MarkTaskItems()");
        Press(scene->TaskBoard()->Tasks().front()->GetNode());
    }

    Ref<MergeGameScene> scene;
    // Shared with the analytics manager that it is registered with, and kept by the fixture across
    // a soft restart, so lines from before and after it stand in one list.
    std::shared_ptr<SentEvents> events = std::make_shared<SentEvents>();
};

TEST_F(MainGameTest, VideosOpenBubblesAndUnlockEmitters)
{
    // The game's own ad manager, over a network that the test answers.
    const auto network = std::make_shared<Testing::FakeAdSdk>();
    // Put in place before the game starts, so that the game's ad manager works over it from the
    // beginning. It is shared beyond this one game, which is why the test takes it out again as
    // its last step.
    Platform::SetSharedAdSdk(network);
    Start();
    OpenBoard();
    auto* ads = Container::Get<Ads::IGameAdManager>();
    std::vector<std::string> sources;
    ads->OnRewardedVideoDisplayed.AddListener(network.get(),
                                              [&sources](const std::string& source) { sources.push_back(source); });
    network->SetAvailable(true);
    // Ends the video being shown, with or without the reward, and then offers another, so that the
    // next press has one to play.
    const auto endVideo = [&network](bool watched) {
        network->reward = watched ? Testing::FakeAdSdk::Reward::BeforeClose : Testing::FakeAdSdk::Reward::Never;
        network->Close();
        Wait(1);
        network->SetAvailable(true);
    };
    // Allows videos for bubbles, sets one item as an emitter's reward, and has three hooks write
    // their names into told in the order in which they are called.
    RunInScript(R"(
        told = ""
        function extern_CanOpenBubbleByAds() return true end
        function extern_GetEmitterAdsItems() return 1 end
        for _, hook in ipairs { "AdsBubbleRemoved", "OpenBubbleByAds", "EmitterAdsShown" } do
            _G["extern_" .. hook] = function() told = told .. hook .. " " end
        end)");

    int index = 30;
    for (const char* bubble : {VideoBubble, DiamondBubble})
    {
        Common::CellAbstract& cell = CellAt(index++);
        cell.BoardItem().AssignKey("a2", bubble);
        scene->OnClickItem(cell);
        // The abandoned video comes first: it must leave the bubble closed, so the same cell can
        // be tried again with a video watched to its end.
        for (const bool watched : {false, true})
        {
            Press(Find("OpenBubbleByVideo"));
            endVideo(watched);
            EXPECT_EQ(cell.BoardItem().InBubble(), !watched);
        }
    }

    Emitter& emitter = OfferRefill();
    Press(InWindow("WinUnlockEmitter", "Video"));
    endVideo(false);
    EXPECT_TRUE(emitter.Locked());

    // The video is earned even if its window has gone by the time that it ends.
    Press(InWindow("WinUnlockEmitter", "Video"));
    Press(InWindow("WinUnlockEmitter", "CloseButton"));
    endVideo(true);
    EXPECT_FALSE(emitter.Locked());
    // One item, as extern_GetEmitterAdsItems answers above; the event checked below carries the
    // same number.
    EXPECT_EQ(emitter.ItemsCount(), 1);

    // Each source stands twice, for one abandoned video and one watched. The video bubble reports
    // "mg_bubble" and the diamond bubble "mg_open_bubble".
    EXPECT_THAT(sources,
                ElementsAre("mg_bubble", "mg_bubble", "mg_open_bubble", "mg_open_bubble", "mg_emitter", "mg_emitter"));
    // Six videos were shown but three were earned, and the script hears of those three only.
    EXPECT_EQ(scene->LuaHelper()->GetGlobal("told").ToString(), "AdsBubbleRemoved OpenBubbleByAds EmitterAdsShown ");
    // A loading stage's event may come in at any frame from the load watch, so only the emitters' own are read.
    std::erase_if(events->lines, [](const std::string& line) { return !line.starts_with("emitter_"); });
    ASSERT_FALSE(events->lines.empty());
    EXPECT_EQ(events->lines.back(), "emitter_unlock_ad entity_value=1");
    Platform::SetSharedAdSdk(nullptr);
}

TEST_F(MainGameTest, ThePanelOffersToOpenABubbleAsEveryBoardDoes)
{
    Start();
    OpenBoard();
    RunInScript(Testing::Merge::BubbleOfferScript);
    for (const Testing::Merge::BubbleOffer& offer : Testing::Merge::BubbleOffers)
    {
        RunInScript(offer.scriptAllowsVideo ? "videos = true" : "videos = false");
        // Far enough ahead that the bubble is still there when the panel is read.
        const std::int64_t end = Utils::UtcUnixTimeAsLong() + 90;
        Common::CellAbstract& cell = CellAt(30);
        // Doubled braces come out of Format as single ones, so this gives an object such as
        // {"bt":2,"bet":1234}.
        cell.BoardItem().AssignKey("a2", Format(R"({{"bt":{0},"bet":{1}}})", static_cast<int>(offer.bubble), end));
        scene->OnClickItem(cell);
        EXPECT_EQ(Testing::Merge::PanelButtons(scene->GetNode()), offer.shown)
            << static_cast<int>(offer.bubble) << " " << offer.scriptAllowsVideo;
        // Lets go of the cell, so that the next offer, in the same cell, is selected afresh.
        RunInScript("this:SkipSelectedCell()");
    }
}

TEST_F(MainGameTest, ABubbleThatRunsOutAsTheNextLevelStartsStaysGoneFromTheSave)
{
    // The game stopped after the last task of a level, and a video bubble on the board has run out since.
    Start();
    OpenBoard();
    Common::CellAbstract& cell = CellAt(30);
    // The end is already 4 seconds past when the item is written to the save.
    cell.BoardItem().AssignKey("a2", Format(R"({{"bt":2,"bet":{0}}})", Utils::UtcUnixTimeAsLong() - 4));
    DbAccess().UpdateBoardItems(false, {&cell});
    std::string progress = DataAccess::Instance()->GlobalValueGetAs<std::string>(Constants::MergeGameDbKeyName);
    // Inserted before the closing brace, so {"a":1} would become {"a":1,"init_level_flag":true}.
    // The leading comma needs at least one field to be there already.
    progress.insert(progress.size() - 1, R"(,"init_level_flag":true)");
    DataAccess::Instance()->GlobalValueSet(Constants::MergeGameDbKeyName, progress);

    Relaunch();
    OpenBoard();
    Wait(1);
    // Both are checked, since a bubble could leave the board and still stand in the save, to come
    // back at the next launch.
    EXPECT_FALSE(CellAt(30).HasItem());
    EXPECT_FALSE(DbAccess().ReadBoard().contains(30));
}

TEST_F(MainGameTest, WhatThePlayerCannotAffordOpensTheBankAndChangesNothing)
{
    Start();
    OpenBoard();
    auto* bank = Container::Get<Bank::IBankManager>();
    using enum CurrencyType;
    // With every price out of reach, each purchase below has to end in the shop.
    for (const CurrencyType currency : {Energy, Gold, Diamonds})
    {
        SetBalance(currency, 0);
    }
    std::vector<std::string> pages;
    // Notes the section that the shop opened at, and closes it.
    const auto visited = [&pages] {
        StepFrames(2);
        auto* shop = Container::Get<IWindowsManager>()->GetWindow("WinBank");
        ASSERT_TRUE(shop);
        pages.push_back(EnumName(*shop->GetNode().GetComponent<Windows::WinBank>()->FirstGroup()));
        shop->Close();
        Wait(1);
    };

    Press(*Find("Emitter4").Find("Button"));
    visited();
    // The emitter still holds its three items, so the refused press used none up.
    EXPECT_EQ(scene->LevelEmitters().at(0)->ItemsCount(), 3);

    CellAt(30).BoardItem().AssignKey("a2", DiamondBubble);
    scene->OnClickItem(CellAt(30));
    Press(Find("OpenBubble"));
    visited();
    EXPECT_TRUE(CellAt(30).BoardItem().InBubble());

    Press(Find("Inventory"));
    Press(InWindow("WinInventory", "Slots").GetComponentInChildren<Game::UI::CurrencyButton>()->GetNode());
    visited();
    Press(InWindow("WinInventory", "CloseButton"));
    // Still two places: the slot that could not be paid for was not added.
    EXPECT_EQ(scene->InventoryItemsKeys().size(), 2);

    const Emitter& emitter = OfferRefill();
    Press(InWindow("WinUnlockEmitter", "Purchase"));
    visited();
    EXPECT_TRUE(emitter.Locked());

    // In the order of the purchases: an item from the emitter, the bubble, the inventory slot and
    // the refill.
    EXPECT_THAT(pages, ElementsAre("Energy", "Diamonds", "Gold", "Diamonds"));
    EXPECT_NE(bank, nullptr);
}

TEST_F(MainGameTest, TwoTapsAtOnceOpenOneWindowWhosePriceIsPaidOnce)
{
    Start();
    OpenBoard();
    SetBalance(CurrencyType::Diamonds, 100);
    const auto windows = [](const char* name) { return Container::Get<IWindowsManager>()->GetWindows(name).size(); };

    // Each second tap comes in the same moment as the first, before the window has come up over what it taps.
    Emitter& emitter = OfferRefill();
    emitter.OnClick.Invoke(&emitter);
    Wait(1);
    // Asserted before the purchase, so that the press below is known to act on the one window
    // there is.
    ASSERT_EQ(windows("WinUnlockEmitter"), 1);
    Press(InWindow("WinUnlockEmitter", "Purchase"));
    EXPECT_FALSE(emitter.Locked());
    EXPECT_EQ(windows("WinUnlockEmitter"), 0);
    EXPECT_LT(Container::Get<IPlayerGame>()->GetCurrencyValue(CurrencyType::Diamonds), 100);

    // Invoked directly and not through Press, which waits after each tap and would let the window
    // open before the second.
    const auto& inventory = Find("Inventory").GetComponent<Button>()->OnClick;
    inventory.Invoke();
    inventory.Invoke();
    Wait(1);
    EXPECT_EQ(windows("WinInventory"), 1);
}

TEST_F(MainGameTest, WhatComesOntoTheBoardIsRefusedWholeOrSavedWithWhatItCosts)
{
    using Common::BoardMove;
    using Common::MoveCheck;
    Start();
    OpenBoard();
    DbAccess().AddItemsToStack({"b1"});
    auto* player = Container::Get<IPlayerGame>();
    SetBalance(CurrencyType::Energy, 0);
    const std::size_t items = DbAccess().ReadBoard().size();

    EXPECT_EQ(scene->MakeMove(BoardMove::Emitting(0)), MoveCheck::CannotPay);
    // There is no emitter 7, and that is answered before the price comes up, as the energy is
    // still 0.
    EXPECT_EQ(scene->MakeMove(BoardMove::Emitting(7)), MoveCheck::NothingThere);
    // The inventory gives its items only from its window, and under a window the board takes nothing.
    EXPECT_EQ(scene->MakeMove(BoardMove::TakingStored(0)), MoveCheck::NotNow);
    // With energy to spend, the refusals that follow can only come from the open window.
    SetBalance(CurrencyType::Energy, 10);
    Press(Find("Inventory"));
    EXPECT_EQ(scene->MakeMove(BoardMove::Emitting(0)), MoveCheck::NotNow);
    EXPECT_EQ(scene->MakeMove(BoardMove::TakingStacked()), MoveCheck::NotNow);
    // With its window open the inventory may give items, so the answer is now about the empty
    // first place and no longer about the moment.
    EXPECT_EQ(scene->MakeMove(BoardMove::TakingStored(0)), MoveCheck::NothingThere);
    Press(InWindow("WinInventory", "CloseButton"));
    // After all the refusals the saved board, the energy and the stack are as they were.
    EXPECT_EQ(DbAccess().ReadBoard().size(), items);
    EXPECT_EQ(player->GetCurrencyValue(CurrencyType::Energy), 10);
    EXPECT_EQ(DbAccess().TryGetTopItemFromStack(), "b1");

    EXPECT_EQ(scene->MakeMove(BoardMove::Emitting(0)), MoveCheck::Allowed);
    EXPECT_EQ(scene->MakeMove(BoardMove::TakingStacked()), MoveCheck::Allowed);
    EXPECT_EQ(scene->MakeMove(BoardMove::TakingStacked()), MoveCheck::NothingThere);
    // One item from the emitter and one from the stack. The second call to the stack found it
    // empty, since b1 was alone there.
    EXPECT_EQ(DbAccess().ReadBoard().size(), items + 2);
    EXPECT_LT(player->GetCurrencyValue(CurrencyType::Energy), 10);
    EXPECT_FALSE(DbAccess().TryGetTopItemFromStack());

    // An item kept in the inventory comes back by a tap in its window.
    CellAt(30).BoardItem().AssignKey("a1");
    // AssignKey changes the cell alone, so the item is written to the save before the move that
    // takes it away.
    DbAccess().UpdateBoardItems(false, {&CellAt(30)});
    EXPECT_EQ(scene->MakeMove(BoardMove::Storing(30, Find("Inventory"))), MoveCheck::Allowed);
    Wait(1);
    EXPECT_FALSE(DbAccess().ReadBoard().contains(30));
    Press(Find("Inventory"));
    EXPECT_EQ(scene->MakeMove(BoardMove::TakingStored(0)), MoveCheck::Allowed);
    Press(InWindow("WinInventory", "CloseButton"));
    const Common::BoardRows stored = DbAccess().ReadBoard();
    // The third item is a1, back from the inventory, whose first place must then be empty in the
    // save too.
    EXPECT_EQ(stored.size(), items + 3);
    EXPECT_TRUE(DbAccess().ReadInventory().front().Key.empty());

    Relaunch();
    OpenBoard();
    // The rows read before the relaunch are compared with the cells built after it, so a move that
    // was shown but not saved would be found here.
    for (const auto& [index, row] : stored)
    {
        // A blocked cell's row holds no key of its own.
        if (row.Key != "#")
        {
            EXPECT_EQ(CellAt(index).BoardItem().Key(), row.Key) << index;
        }
    }
}

TEST_F(MainGameTest, AScriptMakesMovesOutsideActionsOnlySinceAFailedCallCouldNotUndoThemOnTheBoard)
{
    using Common::MoveCheck;
    Start();
    OpenBoard();
    DbAccess().AddItemsToStack({"b1", "b2"});
    // Counts the cells that show an item, while ReadBoard counts the saved rows. The test follows
    // both because a move that is undone in one alone would set them apart.
    const auto itemsShown = [this] { return std::ranges::distance(scene->Board()->GetCellsWithItems()); };
    const std::size_t stored = DbAccess().ReadBoard().size();
    const auto shown = itemsShown();
    RunInScript(R"(
        local BoardMove = import("Game.MergeGames.Common.BoardMove")
        function TakeStacked(fault)
            told = this:MakeMove(BoardMove.TakeStacked())
            if fault then error("the stack is jammed") end
        end
    )");

    Testing::ExpectError("A script's move is refused inside an action");
    Testing::ExpectError("the stack is jammed");
    {
        const TransactionScope action;
        scene->LuaHelper()->CallFunction("TakeStacked", true);
    }
    Wait(1);
    EXPECT_EQ(scene->LuaHelper()->GetGlobal("told").Get<MoveCheck>(), MoveCheck::NotNow);
    EXPECT_EQ(itemsShown(), shown) << "the board would show an item that the stack still holds";
    EXPECT_EQ(DbAccess().ReadBoard().size(), stored);
    // The last key added is on top, and b2 is still there, so the refused move took nothing.
    EXPECT_EQ(DbAccess().TryGetTopItemFromStack(), "b2");

    // The same function, with no action around it and no fault, is allowed and takes b2, which
    // uncovers b1.
    scene->LuaHelper()->CallFunction("TakeStacked", false);
    Wait(1);
    EXPECT_EQ(scene->LuaHelper()->GetGlobal("told").Get<MoveCheck>(), MoveCheck::Allowed);
    EXPECT_EQ(itemsShown(), shown + 1);
    EXPECT_EQ(DbAccess().ReadBoard().size(), stored + 1);
    EXPECT_EQ(DbAccess().TryGetTopItemFromStack(), "b1");
}

TEST_F(MainGameTest, TheBoardSharesWhatThePlayerHasSeenWithTheItemShop)
{
    Start();
    auto* shop = dynamic_cast<Bank::ProductGroups::IMergeGameItemsShopGroup*>(
        Container::Get<Bank::IBankManager>()->TryGetProductGroup(
            Bank::ProductGroups::ProductGroupType::MergeGameItemsShop));
    ASSERT_TRUE(shop);
    OpenBoard();
    // The shop group was fetched before the board was opened, yet its storage knows the item in
    // cell 62, so it does not work from a list of its own made earlier.
    EXPECT_TRUE(shop->ItemsPropertiesStorage()->IsItemVisibleOnBoard(&CellAt(62).BoardItem()));
}

TEST_F(MainGameTest, EachServedTaskIsUploaded)
{
    Start();
    const auto cloud = std::make_shared<Testing::TestCloud>();
    // Registered before the board opens, so that the scene finds this cloud in the container.
    Container::Register<Helpers::ICloudHelper>(cloud);
    OpenBoard();
    Press(*Find("Emitter4").Find("Button"));
    // Taking an item from an emitter uploads nothing; only the served task below does.
    EXPECT_EQ(cloud->uploads, 0);
    Serve("b2");
    EXPECT_EQ(cloud->uploads, 1);
}

TEST_F(MainGameTest, ALevelIsReportedFromItsStartToItsEnd)
{
    Start();
    OpenBoard();
    // Just enough for both purchases: 4 for the bubble and 3 for the refill.
    SetBalance(CurrencyType::Diamonds, 7);

    // Merging these always leaves a bubble, in the cell above.
    CellAt(30).BoardItem().AssignKey("b2");
    CellAt(31).BoardItem().AssignKey("b2");
    PointerEvent pointer;
    // The drag has no real pointer, so this names the cell that the item is dropped on.
    pointer.pointerEnter = &CellAt(31).GetNode();
    scene->OnBeginDragItem(CellAt(30), pointer);
    scene->OnEndDragItem(CellAt(30), pointer);
    Wait(1);
    // The board is seven cells wide, so the cell above 31 is 24.
    scene->OnClickItem(CellAt(24));
    Press(Find("OpenBubble"));

    OfferRefill();
    Press(InWindow("WinUnlockEmitter", "Purchase"));
    Serve("b2");

    // A level that is only restored has not started again.
    SoftRestart();
    Container::Get<Game::Analytics::IGameAnalyticsManager>()->Register(events);
    OpenBoard();
    // This is the level's last task, so serving it also completes the level.
    Serve("a4");

    // Keeps the four topics that belong to a level, as other events may come in between.
    std::erase_if(events->lines, [](const std::string& line) {
        return !std::ranges::any_of(std::array{"level_", "bubble_", "emitter_", "task_"},
                                    [&](const char* topic) { return line.starts_with(topic); });
    });
    // There is one level_start although the board was opened twice. The bubble is named after the
    // merged item, b3, and not after the two b2 that made it.
    EXPECT_THAT(events->lines,
                ElementsAre("level_start", "bubble_appearance entity_id='b3' currency_name='diamonds' quantity=4",
                            "bubble_purchased entity_id='b3' currency_name='diamonds' quantity=4",
                            "emitter_unlock entity_value=1 currency_name='diamonds' quantity=3",
                            "task_completed entity_source='mg' entity_id='test_b_2'",
                            "task_completed entity_source='mg' entity_id='test_a_4'", "level_complete"));
}

TEST_F(MainGameTest, OnlyLevelsFourToSixAreMilestones)
{
    Start();
    events->lines.clear();
    // 4 and 6 are the ends of the range, and 3 and 7 lie just outside it. A milestone comes after
    // its level's ordinary event.
    for (const int level : {3, 4, 6, 7})
    {
        Analytics().LevelComplete(level);
    }
    EXPECT_THAT(events->lines, ElementsAre("level_complete", "level_complete", "mst_level4", "level_complete",
                                           "mst_level6", "level_complete"));
}

TEST_F(MainGameTest, AnItemCanBeLookedAtWhileNoLevelIsBuilt)
{
    Start();
    Container::Get<IPlayerGame>()->SetLevel(3);
    OpenBoard();
    Testing::ExpectError("Incorrect level value 3");

    // Found by the name of its node, since CellAt goes through the scene's board and no level has
    // been built on it.
    auto& cell = *Find("cell_00").GetComponent<Common::CellAbstract>();
    cell.BoardItem().AssignKey("a1");
    scene->OnClickItem(cell);
    Press(Find("ItemInfo"));
    Testing::ExpectError("Visible info is null");
    EXPECT_TRUE(Container::Get<IWindowsManager>()->GetWindow("WinItemInformation"));
}

TEST_F(MainGameTest, EachEmitterIconIsQueuedOnce)
{
    Start();
    auto& resm = *Container::Get<IMergeGameResourceManager>();
    std::vector<std::string> keys;
    for (const auto& task : resm.GetPreloadGraphResources())
    {
        keys.push_back(task.ResourceKey());
        task.Load();
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"test_items:a_icon", "test_items:b_icon"}));
    // Once the icons are loaded, a second request has nothing left to queue.
    EXPECT_TRUE(resm.GetPreloadGraphResources().empty());

    resm.UnloadAll();
    // An icon must be had with its sprite loaded even after UnloadAll, while a chain without one
    // gives null.
    EXPECT_TRUE(resm.GetEmitterIconResource("a")->GetLoadedSprite());
    EXPECT_FALSE(resm.GetEmitterIconResource("none"));
}

TEST_F(MainGameTest, PlaysAMergeWithRealInput)
{
    if (Testing::RanOnVirtualDisplay())
    {
        return;
    }

    const auto window = Window::Open("Board");
    ASSERT_TRUE(window) << window.Error();
    Start();
    OpenBoard();
    constexpr int From = 30;
    constexpr int To = 32;
    CellAt(From).BoardItem().AssignKey("a1");
    CellAt(To).BoardItem().AssignKey("a1");

    // The window is as large as the screen, and counts its rows from the top.
    const auto moveTo = [this](int index) {
        const Vector2 point = CellAt(index).GetRectTransform().ScreenBounds().Center();
        // Screen points count up from the bottom and xdotool counts down from the top, so on a
        // screen 1000 high a y of 300 becomes 700.
        return Format("mousemove --window %1 {0} {1} sleep 0.3 ", static_cast<int>(point.x),
                      Screen::Height() - static_cast<int>(point.y));
    };
    // The pointer passes over the cell between the two, and the pauses leave the main loop frames
    // in which to see each step.
    const std::string drag = moveTo(From) + "mousedown 1 sleep 0.3 " + moveTo(From + 1) + moveTo(To) + "mouseup 1";
    // The ampersand leaves xdotool running in the background, because the input can be handled
    // only while the main loop below runs. With --sync it waits until the window is found.
    std::system(("xdotool search --sync --name Board " + drag + " &").c_str());

    const double deadline = Clock::HardwareSeconds() + 60;
    RunMainLoop(**window, [&](float seconds) {
        Frame::Step(seconds);
        // The target cell becoming selected is the sign that the drop has been handled. The
        // deadline ends the loop after 60 seconds if that never happens, and the checks below then
        // tell what is missing.
        if (scene->SelectedCell() == &CellAt(To) || Clock::HardwareSeconds() > deadline)
        {
            Lifecycle::RequestQuit();
        }
    });

    const Common::BoardRows stored = DbAccess().ReadBoard();
    EXPECT_FALSE(stored.contains(From));
    EXPECT_EQ(stored.at(To).Key, "a2");
}

} // namespace
} // namespace Game::MergeGames::MergeGame
