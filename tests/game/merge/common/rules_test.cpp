// What drops, taps, the sale and bubbles do, on the screen and in the saved rows.

#include "engine/core/container.h"
#include "engine/core/time/orvel_time.h"
#include "engine/persistence/data_requester_local.h"
#include "game/store/game_ad_manager.h"
#include "platform/os/random.h"
#include "platform/time/clock.h"
#include "tests/game/merge/common/toy_board.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_cloud.h"

#include <filesystem>

namespace Testing::Merge
{
namespace
{

using testing::ElementsAre;
using MergeRules = ToyBoardTest;

using Kind = BoardMove::Kind;

// One drop with the board before and after it. Both tests below run each case, one with a finger
// and one with MakeMove, so the two ways of playing cannot drift apart.
struct DropCase
{
    const char* name;
    // Maps cells to item keys with marks: "*ab1" is an item in a web, "(ab1)" one in a bubble, and
    // "#" a blocker.
    Picture before;
    /// The item of cell 0 is dropped here.
    int target;
    Picture after;
    /// The move that the drop makes, and what the board says to it.
    Kind kind;
    MoveCheck verdict;
};

// The suite takes its test names from this output, so each name must be unique and made of
// letters, digits or underscores.
void PrintTo(const DropCase& drop, std::ostream* stream)
{
    *stream << drop.name;
}

class MergeDrop : public ToyBoardTest, public testing::WithParamInterface<DropCase>
{
};

TEST_P(MergeDrop, ByAFingerEndsAsTheRuleSays)
{
    const DropCase& drop = GetParam();
    Open(drop.before);
    // Asked before the drop, because the drop changes the board that the verdict is about.
    EXPECT_EQ(scene->CheckMove({drop.kind, 0, drop.target}), drop.verdict);
    Drop(0, drop.target);
    ExpectBoard(drop.after);
}

TEST_P(MergeDrop, AsAMoveEndsAsByAFinger)
{
    const DropCase& drop = GetParam();
    Open(drop.before);
    // For a case that is not Allowed, the board after equals the board before, so this also checks
    // that a refused move changes nothing.
    EXPECT_EQ(scene->MakeMove({drop.kind, 0, drop.target}), drop.verdict);
    ExpectBoard(drop.after);
}

// An item that is pushed aside goes to a free cell, which may be the one the dropped item has just
// left: a drop on 5 sends cd1 to 0, a drop on 13 sends it to 8. Level 3 is the top of the ab
// chain, so two ab3 push instead of merging.
const DropCase Drops[] = {
    {"ToAFreeCell", {{0, "ab1"}}, 13, {{13, "ab1"}}, Kind::Move, MoveCheck::Allowed},
    {"ToItsOwnCell", {{0, "ab1"}}, 0, {{0, "ab1"}}, Kind::Move, MoveCheck::Allowed},
    {"Merge", {{0, "ab1"}, {13, "ab1"}}, 13, {{13, "ab2"}}, Kind::Merge, MoveCheck::Allowed},
    {"MergeFreesFromAWeb", {{0, "ab1"}, {13, "*ab1"}}, 13, {{13, "ab2"}}, Kind::Merge, MoveCheck::Allowed},
    {"MergeOpensOnlyPlainBlockers",
     {{0, "ab1"}, {7, "ab1"}, {2, "#"}, {8, "#"}},
     7,
     {{7, "ab2"}, {2, "*cd1"}, {8, "#"}},
     Kind::Merge,
     MoveCheck::Allowed},
    {"PushesAnotherAside", {{0, "ab1"}, {13, "cd1"}}, 13, {{13, "ab1"}, {8, "cd1"}}, Kind::Move, MoveCheck::Allowed},
    {"PushesIntoTheCellItLeft", {{0, "ab1"}, {5, "cd1"}}, 5, {{5, "ab1"}, {0, "cd1"}}, Kind::Move, MoveCheck::Allowed},
    {"TopLevelDoesNotMerge", {{0, "ab3"}, {13, "ab3"}}, 13, {{13, "ab3"}, {8, "ab3"}}, Kind::Move, MoveCheck::Allowed},
    {"NoMergeIntoABubble",
     {{0, "ab1"}, {13, "(ab1)"}},
     13,
     {{13, "ab1"}, {8, "(ab1)"}},
     Kind::Move,
     MoveCheck::Allowed},
    {"NoMergeFromABubble",
     {{0, "(ab1)"}, {13, "ab1"}},
     13,
     {{13, "(ab1)"}, {8, "ab1"}},
     Kind::Move,
     MoveCheck::Allowed},
    {"BackFromAWeb", {{0, "ab1"}, {13, "*cd1"}}, 13, {{0, "ab1"}, {13, "*cd1"}}, Kind::Move, MoveCheck::Locked},
    {"BackFromABlocker", {{0, "cd1"}, {2, "#"}}, 2, {{0, "cd1"}, {2, "#"}}, Kind::Move, MoveCheck::Blocked},
    {"AWebbedItemStays", {{0, "*ab1"}}, 13, {{0, "*ab1"}}, Kind::Move, MoveCheck::Locked},
};

INSTANTIATE_TEST_SUITE_P(, MergeDrop, testing::ValuesIn(Drops), testing::PrintToStringParamName());

TEST_F(MergeRules, TheBoardSaysWhyItRefusesAMoveAndChangesNothingForIt)
{
    const Picture items{{0, "ab1"}, {1, "ab1"}, {2, "#"}, {5, "cd1"}};
    Open(items, {"cd1"});
    // A move names its kind, and the board does not swap one kind for another: moving ab1 onto its
    // equal is refused as WouldMerge and has to be asked for as a merge. Cell 99 lies outside the
    // board and is refused like an empty cell.
    const std::pair<BoardMove, MoveCheck> refused[] = {
        {BoardMove::Moving(0, 1), MoveCheck::WouldMerge},
        {BoardMove::Merging(0, 5), MoveCheck::CannotMerge},
        {BoardMove::Merging(0, 2), MoveCheck::Blocked},
        {BoardMove::Moving(6, 7), MoveCheck::NothingThere},
        {BoardMove::Moving(0, 99), MoveCheck::NothingThere},
        {BoardMove::Serving(0, 0), MoveCheck::NotWanted},
        {BoardMove::Serving(5, 3), MoveCheck::NothingThere},
        {BoardMove::Tapping(6), MoveCheck::NothingThere},
        {BoardMove::TappingTask(3), MoveCheck::NothingThere},
        {BoardMove::Selling(), MoveCheck::NothingToDo},
        {BoardMove::UndoingSale(), MoveCheck::NothingToDo},
        {BoardMove::OpeningBubble(0), MoveCheck::NothingThere},
        {BoardMove::OpeningBubble(99), MoveCheck::NothingThere},
        // A board without emitters, stack or inventory.
        {BoardMove::Emitting(0), MoveCheck::NothingThere},
        {BoardMove::TakingStacked(), MoveCheck::NothingThere},
        {BoardMove::TakingStored(0), MoveCheck::NothingThere},
    };
    for (const auto& [move, verdict] : refused)
    {
        EXPECT_EQ(scene->MakeMove(move), verdict) << static_cast<int>(move.kind) << " " << move.from << " " << move.to;
    }
    ExpectBoard(items);

    // While a finger carries an item the board takes no other move.
    Carry(0, Cell(13).GetNode());
    EXPECT_EQ(scene->CheckMove(BoardMove::Tapping(5)), MoveCheck::NotNow);
    Release();

    EXPECT_EQ(scene->MakeMove(BoardMove::Serving(5, 0)), MoveCheck::Allowed);
    EXPECT_THAT(scene->completedTasks, ElementsAre("cd1"));
    // The shelf's answer tells whether it takes the item; on true the item leaves the board.
    scene->shelf = [] { return true; };
    EXPECT_EQ(scene->MakeMove(BoardMove::Storing(1, *scene->GetNode().FindDescendant("Shelf"))), MoveCheck::Allowed);
    // The finger took the item of cell 0 to 13, the task took cd1 from 5, and the shelf took the
    // item of 1.
    ExpectBoard({{13, "ab1"}, {2, "#"}});
}

TEST_F(MergeRules, UnderAWindowTheBoardTakesNoMoveFromAScriptOrTheBot)
{
    const Picture items{{0, "ab1"}, {5, "cd1"}};
    Open(items, {"cd1"});
    // Selects an item that can be sold. Without it Selling would be refused for having nothing to
    // sell, and the refusal would say nothing about the window.
    Click(5);
    scene->OnFocusLostBase();
    for (const BoardMove& move : {BoardMove::Tapping(0), BoardMove::Tapping(5), BoardMove::TappingTask(0),
                                  BoardMove::Selling(), BoardMove::Moving(0, 13), BoardMove::Serving(5, 0)})
    {
        EXPECT_EQ(scene->MakeMove(move), MoveCheck::NotNow) << static_cast<int>(move.kind) << " " << move.from;
    }
    ExpectBoard(items);
    EXPECT_EQ(scene->SelectedCell(), &Cell(5));
    EXPECT_TRUE(scene->completedTasks.empty());
    EXPECT_FALSE(scene->HasUndoData());

    scene->OnFocusBase();
    EXPECT_EQ(scene->MakeMove(BoardMove::Selling()), MoveCheck::Allowed);
    EXPECT_TRUE(scene->HasUndoData());
}

TEST_F(MergeRules, AMergeIsSavedBeforeItPlaysAndItsTargetIsHighlighted)
{
    Open({{0, "ab1"}, {13, "ab1"}});
    Carry(0, Cell(13).GetNode());
    Wait(0.3);
    EXPECT_FLOAT_EQ(Item(13).GetNode().LocalScale().x, 1.2f);
    Release();
    // Read before Settle, so the merge has to be in the rows as soon as the finger lets go and not
    // when its animation ends.
    EXPECT_EQ(Stored(), (Picture{{13, "ab2"}}));
    Settle();
    EXPECT_FLOAT_EQ(Item(13).GetNode().LocalScale().x, 1);
    EXPECT_EQ(scene->SelectedCell(), &Cell(13));
    EXPECT_EQ(scene->GetInfoTexts().title, "Ball/2");
    EXPECT_EQ(scene->GetInfoTexts().description, "Makes Globe");
}

TEST_F(MergeRules, AllThatAMergeCausesIsSavedBeforeAnyOfItPlays)
{
    Open({{0, "ab1"}, {7, "ab1"}, {2, "#"}});
    scene->bubbleOnMerge = true;
    Drop(0, 7);
    // One drop causes three changes: the merge on 7, the blocker on 2 opening to a webbed cd1, and
    // a bubble with a copy of the result on 3.
    const Picture outcome{{7, "ab2"}, {2, "*cd1"}, {3, "(ab2)"}};
    // The screen still shows the blocker here. This proves that the animation has not got so far,
    // and that the rows checked next are ahead of it.
    ASSERT_TRUE(Item(2).IsBlocked());
    EXPECT_EQ(Stored(), outcome);
    EXPECT_TRUE(scene->ItemsProperties()->IsItemVisibleOnBoard(&Item(2)));
    ExpectBoard(outcome);
}

/// The board's storage on a connection of its own, which opens on a copy of the game's database.
struct BoardDatabase
{
    OrvelEngine::DataRequesterLocal requester;
};

// The database is the first base, so its connection exists before the board's storage is made on
// it and is destroyed after the board.
class MergeOwnStorage : protected BoardDatabase, public ToyBoardTest
{
protected:
    MergeOwnStorage() : ToyBoardTest(std::make_shared<MergeGames::MergeGame::DbAccess>(requester)) {}
};

TEST_F(MergeOwnStorage, AMergeIsSavedThroughTheStorageTheBoardWasGiven)
{
    auto& game = *OrvelEngine::DataRequesterLocal::Instance();
    // Moves what is still in the write-ahead log into the main file. Only that file is copied
    // below, so rows left in the log would be missing from the copy.
    ASSERT_TRUE(game.ExecuteQuery("PRAGMA wal_checkpoint(TRUNCATE)"));
    const TempFolder folder;
    const std::filesystem::path copy = folder / "board.db";
    std::filesystem::copy_file(database.File(), copy);
    ASSERT_TRUE(requester.Connection().Open(copy.string(), false));

    Open({{0, "ab1"}, {7, "ab1"}});
    Drop(0, 7);
    ExpectBoard({{7, "ab2"}});
    EXPECT_THAT(MergeGames::MergeGame::DbAccess(game).ReadBoard(), testing::IsEmpty())
        << "nothing of the board reached the game's database";
}

TEST_F(MergeRules, ThePanelFollowsTheTaskMarkOfItsItem)
{
    Open({{0, "ab1"}, {1, "ab1"}, {5, "ab2"}}, {"ab2", "cd1"});
    Drop(0, 1);
    Settle();
    EXPECT_TRUE(scene->panelShowsTaskItem);

    // The task takes the other one.
    Click(5);
    Click(Task(0).GetNode());
    // The selection has not moved, so the panel must drop its mark because the task took an item
    // from another cell, not because another item was selected.
    ASSERT_EQ(scene->SelectedCell(), &Cell(5));
    EXPECT_FALSE(scene->panelShowsTaskItem);
}

TEST_F(MergeRules, BubblesAndBlockersFollowAMergeEvenWhenItIsCutShort)
{
    Open({{0, "ab1"}, {7, "ab1"}, {2, "#"}});
    scene->bubbleOnMerge = true;
    scene->LuaHelper()->LuaObject()->Run("function extern_GetAdsBubbleItem() return 'cd2' end", "test");
    Drop(0, 7);
    // Leaves the scene right after the drop, with no frame waited for. The blocker on 2, the
    // bubble on 3 and the script's bubble on 8 must all be there, and no animation may stay
    // registered.
    scene->OnDeactivateBase();
    EXPECT_FALSE(scene->AnimationHandler()->IsAnyAnimationRegistered());
    EXPECT_EQ(scene->AnimationsCount(), 0);
    ExpectBoard({{7, "ab2"}, {2, "*cd1"}, {3, "(ab2)"}, {8, "(cd2)"}});
}

TEST_F(MergeRules, ABoxThatAMergeLeavesForAVideoHoldsWhatTheScriptPutsInIt)
{
    Open({{0, "ab1"}, {7, "ab1"}, {10, "ab1"}, {11, "ab1"}});
    // The count lives in the script, so the first box gets its items and the second gets nil.
    scene->LuaHelper()->LuaObject()->Run("function extern_GetAdsBubbleItem() return 'bx1' end\n"
                                         "local boxes = 0\n"
                                         "function extern_GetContainer()\n"
                                         "    boxes = boxes + 1\n"
                                         "    return boxes == 1 and { 'ab1', 'cd1' } or nil\n"
                                         "end",
                                         "test");
    Drop(0, 7);
    ExpectBoard({{7, "ab2"}, {2, "(bx1)"}, {10, "ab1"}, {11, "ab1"}});
    // The row holds the script's items in reverse order, together with the end time of the bubble.
    EXPECT_EQ(db->ReadBoard().at(2).Data,
              R"({"bt":2,"bet":)" + std::to_string(Item(2).BubbleEndTime()) + R"(,"ci":["cd1","ab1"]})");

    // A box that the script fills with nothing would never open: no bubble comes instead.
    ExpectError("Box items table is not found for item \"bx1\"");
    Drop(10, 11);
    ExpectBoard({{7, "ab2"}, {2, "(bx1)"}, {11, "ab2"}});
}

TEST_F(MergeRules, ABubbleCutShortOnItsWayStartsNoPop)
{
    Open({{0, "ab1"}, {7, "ab1"}});
    scene->bubbleOnMerge = true;
    Drop(0, 7);
    Wait(0.4);
    // Makes sure that the cut falls while the bubble is still on its way; otherwise the checks
    // below would pass without testing anything.
    ASSERT_TRUE(Cell(2).HasAnimation());
    scene->OnDeactivateBase();
    EXPECT_FALSE(scene->AnimationHandler()->IsAnyAnimationRegistered());
    EXPECT_EQ(scene->AnimationsCount(), 0);
    ExpectBoard({{7, "ab2"}, {2, "(ab2)"}});
}

TEST_F(MergeRules, ABlockerBetweenTwoMergesOpensOnceAndLeavesItsViewFitForAnother)
{
    Open({{0, "ab1"}, {1, "ab1"}, {2, "#"}, {3, "ab1"}, {4, "ab1"}});
    Drop(0, 1);
    // Dropped without waiting for the first merge to settle, so the blocker on 2 is touched by a
    // second merge and must still give a single cd1.
    Drop(4, 3);
    ExpectBoard({{1, "ab2"}, {2, "*cd1"}, {3, "ab2"}});
    // The view is used again for later items, so a scale left over from the opening would show on
    // them.
    for (const Node* part : {&Item(2).RtIcon(), &Item(2).RtWeb(), &Item(2).RtBlocker(), &Item(2).RtBlockerLevel()})
    {
        EXPECT_EQ(part->LocalScale(), Vector3::One()) << part->Name();
    }
}

TEST_F(MergeRules, ASecondFingerIsIgnoredAndLosingTheFocusPutsTheItemBack)
{
    Open({{0, "ab1"}, {1, "cd1"}, {13, "ab1"}});
    Carry(0, Cell(13).GetNode());
    Carry(1, Cell(19).GetNode(), 1);
    Release(1);
    EXPECT_TRUE(scene->HasItemOnCursor());

    scene->OnFocusLostBase();
    // The item is already back on 0 when the finger lifts over 13. Were it still carried, this
    // release would merge the two ab1.
    Release();
    Wait(0.3);
    ExpectBoard({{0, "ab1"}, {1, "cd1"}, {13, "ab1"}});
    EXPECT_EQ(scene->SelectedCell(), &Cell(0));
    EXPECT_FLOAT_EQ(Item(13).GetNode().LocalScale().x, 1);
}

TEST_F(MergeRules, AWindowThatADropOpensNeitherLosesNorDoublesTheItem)
{
    Open({{0, "ab1"}, {1, "cd1"}});
    bool accept = false;
    // Loses and regains the focus in the middle of the drop, as a window does that opens and
    // closes at once. Refused, ab1 must come back to its cell; accepted, cd1 must leave once and
    // not be put back as well.
    scene->shelf = [&] {
        scene->OnFocusLostBase();
        scene->OnFocusBase();
        return accept;
    };
    Drop(0, NodeNamed("Shelf"));
    accept = true;
    Drop(1, NodeNamed("Shelf"));
    ExpectBoard({{0, "ab1"}});
}

TEST_F(MergeRules, ATaskTakesItsItemByADropOrByATapOnEither)
{
    Open({{0, "ab1"}, {1, "ab2"}, {3, "ab3"}, {4, "(cd1)"}, {5, "*ab3"}}, {"cd1", "ab1", "ab2", "ab3"});
    // None of these tries may complete a task: a cd1 still in its bubble, an ab2 given to the task
    // for ab1, and two taps on a webbed ab3. Task(0) is the task for ab1 here, although cd1 is
    // first in the list given to Open.
    Drop(4, Task(3).GetNode());
    Drop(1, Task(0).GetNode());
    Click(5);
    Click(5);
    Settle();
    EXPECT_THAT(scene->completedTasks, testing::IsEmpty());

    Drop(0, Task(0).GetNode());
    Settle();
    StepFrames();
    Click(Task(0).GetNode());
    // The first tap selects the item and the second one hands it over.
    Click(3);
    Click(3);
    EXPECT_THAT(scene->completedTasks, ElementsAre("ab1", "ab2", "ab3"));
    ExpectBoard({{4, "(cd1)"}, {5, "*ab3"}});
    // The task for cd1 is the only one left, and its item is still in a bubble, so it gets no
    // mark.
    EXPECT_FALSE(Task(0).BoardItem().TaskMark());
}

TEST_F(MergeRules, ATaskIsMarkedAlthoughItsItemWasOnTheMoveOrUnselected)
{
    Open({{0, "ab1"}, {1, "ab1"}, {5, "cd1"}}, {"ab2", "cd1"});
    Drop(0, 1);
    // Picks up cd1 while the merge may still be playing. Both tasks must be marked all the same:
    // one item has only just been made, the other is on the finger.
    Carry(5, Cell(19).GetNode());
    Wait(0.5);
    EXPECT_TRUE(Task(0).BoardItem().TaskMark() && Task(1).BoardItem().TaskMark());
    Release();
    scene->MarkTaskItems();
    Settle();
    EXPECT_TRUE(Task(0).BoardItem().TaskMark() && Task(1).BoardItem().TaskMark());
}

TEST_F(MergeRules, ABoxGivesOneItemForEachTapAndThenGoes)
{
    Open({}, {"ab1"});
    Item(12).AssignContainerItems("bx1", {"ab1", "cd2"});
    // The first tap only selects the box, so two taps give one item. The row then lists just cd2,
    // and the third tap gives that and removes the box in the same go.
    Click(12);
    Click(12);
    ExpectBoard({{12, "bx1"}, {7, "ab1"}});
    EXPECT_EQ(db->ReadBoard().at(12).Data, R"({"bt":0,"ci":["cd2"]})");
    EXPECT_TRUE(Item(7).TaskMark());
    Click(12);
    ExpectBoard({{7, "ab1"}, {8, "cd2"}});
}

// A damaged save, or a script, may name items in a box that no chain of the resources makes.
TEST_F(MergeRules, ABoxGivesNothingThatTheNextStartWouldDrop)
{
    // Only cd1 can be made: zz has no chain, and ab runs from level 1 to 3, so ab4 and ab0 are out
    // of range.
    db->UpdateBoardItems({{0, 12, "bx1", R"({"ci":["cd1","zz1","ab4","ab0"]})"}});
    Open();
    Click(12);
    // More taps than there are items left, to show that the bad ones yield nothing and that the
    // box does not stay behind empty.
    for (int tap = 0; tap < 4; ++tap)
    {
        Click(12);
        Settle();
    }
    for (const char* key : {"ab0", "ab4", "zz1"})
    {
        ExpectError(std::string("Box \"bx1\" holds the item \"") + key + "\", which is not found in balance");
    }
    ExpectBoard({{7, "cd1"}});
}

TEST_F(MergeRules, ACoinIsCollectedUnlessSomethingCoversIt)
{
    Open({{0, "gc1"}, {1, "*gc1"}, {3, "(gc1)"}});
    // Two taps each, one to select and one to collect. Only the bare coin goes, and the 7 gold are
    // its worth alone.
    for (const int cell : {0, 0, 1, 1, 3, 3})
    {
        Click(cell);
    }
    ExpectBoard({{1, "*gc1"}, {3, "(gc1)"}});
    EXPECT_EQ(wallet->balance[CurrencyType::Gold], 7);
}

TEST_F(MergeRules, ASaleIsUndoneOnlyForItsGold)
{
    Open({{0, "ab2"}});
    std::int64_t& gold = wallet->balance[CurrencyType::Gold];
    Click(0);
    scene->OnClickSellItem();
    // An undo right after the sale has no effect: the item stays sold and its 10 gold stay in the
    // wallet.
    scene->OnClickUndoButton();
    ExpectBoard({});
    EXPECT_EQ(gold, 10);
    EXPECT_EQ(scene->GetInfoTexts().title, "Sold");

    // One gold short of the price, so the undo is refused but not used up. With 10 it succeeds,
    // takes all of them and cannot be repeated.
    gold = 9;
    scene->OnClickUndoButton();
    ExpectBoard({});
    gold = 10;
    scene->OnClickUndoButton();
    ExpectBoard({{0, "ab2"}});
    EXPECT_EQ(gold, 0);
    EXPECT_FALSE(scene->HasUndoData());
}

TEST_F(MergeRules, BubblesRunOutWhileDraggedAndBehindAWindow)
{
    Open({{0, "(ab1)"}, {1, "(ab2)"}});
    Item(3).AssignKey("cd1");
    Item(3).AssignBubble(BubbleType::UnlockByAds, Item(0).BubbleEndTime());
    // Ends five seconds after the others, so it still runs after the first wait and runs out
    // during the second, behind the window.
    Item(1).AssignBubble(BubbleType::UnlockByDiamonds, Item(0).BubbleEndTime() + 5);
    Carry(0, Cell(13).GetNode());
    Wait(62);
    EXPECT_FALSE(scene->HasItemOnCursor());
    EXPECT_NEAR(Item(1).TimerValue(), 0.95, 0.03);
    Release();

    scene->OnFocusLostBase();
    Wait(5);
    // A bubble for diamonds leaves a coin when it runs out, while the one for a video on cell 3
    // leaves nothing.
    ExpectBoard({{0, "gc1"}, {1, "gc1"}});
}

// A bubble of a kind that no board makes is no bubble: its end time alone tells.
TEST_F(MergeRules, ABubbleOfAnUnknownKindInTheSaveTakesNoItem)
{
    // Far enough ahead that the bubble on cell 2 is still running after the wait of two seconds.
    const std::string endTime = std::to_string(Utils::UtcUnixTimeAsLong() + 60);
    db->UpdateBoardItems({{0, 0, "ab1", R"({"bt":7})"},
                          {0, 1, "ab2", R"({"bt":-1})"},
                          {0, 2, "cd1", R"({"bt":5,"bet":)" + endTime + "}"}});
    Open();
    Wait(2);
    ExpectBoard({{0, "ab1"}, {1, "ab2"}, {2, "(cd1)"}});
    // The end time makes it a bubble, and its unknown kind 5 is read as one that opens for
    // diamonds.
    EXPECT_EQ(Item(2).GetBubbleType(), BubbleType::UnlockByDiamonds);
}

TEST_F(MergeRules, DiamondsAreTakenOnlyForABubbleThatThenOpens)
{
    const Picture items{{0, "(ab1)"}, {1, "ab2"}, {2, "(cd1)"}};
    Open(items);
    Item(2).AssignBubble(BubbleType::UnlockByAds, Item(0).BubbleEndTime());
    // Refers to the wallet's own entry, so the later assignments change what the board can spend.
    // The bubble costs 3: 2 are too few, and 4 leave 1 at the end.
    std::int64_t& diamonds = wallet->balance[CurrencyType::Diamonds] = 2;
    const std::pair<BoardMove, MoveCheck> refused[] = {
        {BoardMove::OpeningBubble(1), MoveCheck::NothingThere},
        {BoardMove::OpeningBubble(0), MoveCheck::CannotPay},
        // A video's bubble opens for nothing else, and a video opens nothing until its reward has come.
        {BoardMove::OpeningBubble(2), MoveCheck::CannotPay},
        {BoardMove::OpeningBubbleByVideo(0), MoveCheck::CannotPay},
    };
    for (const auto& [move, verdict] : refused)
    {
        EXPECT_EQ(scene->MakeMove(move), verdict) << static_cast<int>(move.kind) << " " << move.from;
    }
    diamonds = 5;
    scene->OnFocusLostBase();
    EXPECT_EQ(scene->MakeMove(BoardMove::OpeningBubble(0)), MoveCheck::NotNow);
    scene->OnFocusBase();
    // The selected item is in no bubble, so the call must do nothing and above all take no
    // diamonds.
    Click(1);
    scene->RemoveBubbleByDiamonds();
    ExpectBoard(items);
    EXPECT_EQ(diamonds, 5);

    // The panel's button takes the bubble that it shows off the finger, and opens it.
    diamonds = 4;
    Carry(0, Cell(13).GetNode());
    scene->RemoveBubbleByDiamonds();
    Release();
    ExpectBoard({{0, "ab1"}, {1, "ab2"}, {2, "(cd1)"}});
    EXPECT_EQ(diamonds, 1);
}

TEST_F(MergeRules, AVideoOpensTheBubbleItWasWatchedForHoweverLongItTakes)
{
    struct Videos final : Ads::IGameAdManager
    {
        bool Enabled() const override { return true; }
        bool CanShowRewardedAd() const override { return true; }
        // Keeps the callback instead of calling it, so the test decides when the video ends.
        void ShowRewardedVideoAd(const std::string&, Callback<void(bool)> onEnd) override { end = onEnd; }

        Callback<void(bool)> end;
    };
    const auto videos = std::make_shared<Videos>();
    Container::Register<Ads::IGameAdManager>(videos);

    Open({{0, "(ab1)"}, {1, "(ab2)"}, {2, "(cd1)"}});
    Click(0);
    scene->RemoveBubbleByAds("test");
    EXPECT_EQ(scene->MakeMove(BoardMove::OpeningBubbleByVideo(0)), MoveCheck::CannotPay);
    // Selects another bubble while the video runs. The reward has to go to the bubble it was asked
    // for, not to the one selected when it comes.
    Click(1);
    // Long enough for the other two bubbles to run out and leave coins; the one waiting for its
    // video must outlast its time.
    Wait(62);
    // The reward comes while a window has the focus: it was paid for, and opens the bubble all the same, once.
    scene->OnFocusLostBase();
    videos->end(true);
    EXPECT_EQ(scene->MakeMove(BoardMove::OpeningBubbleByVideo(0)), MoveCheck::NothingThere);
    scene->OnFocusBase();
    ExpectBoard({{0, "ab1"}, {1, "gc1"}, {2, "gc1"}});
}

TEST_F(MergeRules, TheHintFollowsAMovedItemAndEndsWithTheMerge)
{
    Open({{0, "ab1"}, {1, "ab1"}});
    const auto wobbles = [&](int cell) { return Item(cell).RtIcon().LocalScale().x > 1; };
    // The hint is not there after 0.7 seconds but is after 1.3, on both items of the pair.
    Wait(0.7);
    EXPECT_FALSE(wobbles(0));
    Wait(0.6);
    EXPECT_TRUE(wobbles(0) && wobbles(1));

    Drop(0, 13);
    Settle();
    // The pair is the same after the move, so the hint goes on at 13 and must not stay on the cell
    // that was left.
    EXPECT_TRUE(wobbles(13) && wobbles(1) && !wobbles(0));
    Drop(13, 1);
    Wait(2.5);
    EXPECT_FALSE(wobbles(13) || wobbles(1));
}

TEST_F(MergeRules, HastyPlayNeverSetsTheScreenAndTheSaveApart)
{
    Open({{2, "#"}, {8, "#"}, {16, "*ab1"}}, {"ab3", "ab2", "cd2", "ab3"});
    // A fixed seed, so that a failing round plays the same way again.
    RandomGenerator dice(1);
    const auto anyCell = [&] { return dice.Range(0, Board().CellsCount()); };
    const std::function<void()> actions[] = {
        [&] { Drop(anyCell(), anyCell()); },
        [&] {
            if (const auto pair = Board().TryFindPairForHint())
            {
                Drop(Board().TryGetCell((*pair)[1])->Index(), Board().TryGetCell((*pair)[0])->Index());
            }
        },
        [&] { Click(anyCell()); },
        [&] { scene->IsInfoItemSellable() ? scene->OnClickSellItem() : scene->OnClickUndoButton(); },
        [&] { Clock::SkipWallTime(TimeSpan::FromSeconds(20)); },
        [&] {
            // Leaves the board and comes back in the middle of whatever is playing.
            scene->OnDeactivateBase();
            scene->OnActivateBase();
        },
    };

    for (int round = 0; round < 15 && !HasFailure(); ++round)
    {
        const std::vector<CellAbstract*> freeCells = Board().GetFreeCells();
        // Leaves five cells free, so that there is room to move while merges stay frequent.
        for (CellAbstract* cell : freeCells | std::views::drop(5))
        {
            cell->BoardItem().AssignKey(dice.Range(0, 3) == 0 ? "cd1" : "ab1");
        }
        // The items were put straight into the cells, so the rows must be brought level with the
        // screen before play starts.
        db->WriteBoard(Board());
        for (int step = 0; step < 30; ++step)
        {
            scene->bubbleOnMerge = dice.Range(0, 3) == 0;
            actions[dice.Range(0, static_cast<int>(std::size(actions)))]();
        }
        Settle();
        // Compares only after everything has settled, since during play the rows may be ahead of
        // the screen.
        ExpectBoard(Stored());
    }
}

TEST_F(MergeRules, RequestsOfOneFrameMakeOneUpload)
{
    const auto cloud = std::make_shared<Testing::TestCloud>();
    Container::Register<Helpers::ICloudHelper>(cloud);

    Open();
    scene->ExecuteCloudSync();
    scene->ExecuteCloudSync();
    // Both requests were made before a frame passed; the further frames would bring out a second
    // upload if one were waiting.
    StepFrames(3);
    EXPECT_EQ(cloud->uploads, 1);
}

TEST_F(MergeRules, ASceneWithoutABoardCanStillBeLeft)
{
    // Set before Open, which makes the scene that reads it.
    ToyBoardScene::settingsAreValid = false;
    Open({{0, "ab1"}});
    ExpectError("ToyBoardScene: Settings validation error");
    EXPECT_EQ(scene->Board(), nullptr);
    // Longer than the hint takes to appear, so the frames run on without a board for a while
    // before the button is tried.
    Wait(1.5);
    Click(NodeNamed("Back"));
    EXPECT_EQ(LogCount("back clicked"), 1);
    // The saved rows must outlast a start that could not show them.
    EXPECT_EQ(Stored(), (Picture{{0, "ab1"}}));
}

} // namespace
} // namespace Testing::Merge
