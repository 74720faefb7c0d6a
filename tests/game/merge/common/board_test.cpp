// The grid and its searches, the item views, the task row and the resources behind them.

#include "engine/resources/res_manager_provider.h"
#include "engine/ui/widgets/orvel_image.h"
#include "tests/game/merge/common/toy_board.h"

#include <limits>

namespace Testing::Merge
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using MergeBoard = ToyBoardTest;

// Exercises a merge board of twenty cells, five to a row, from cell searches down to the script
// calls that fill containers. The tests that touch the board call Open first, usually with a map
// from cell index to key, then act on cells and items and compare lists of indexes, items or the
// rows written to the database. In those keys a star marks a webbed item and a hash a blocker. The
// helper below turns found cells into indexes, keeping their order, because the order of a search
// is part of what is checked.
std::vector<int> Indexes(const std::vector<CellAbstract*>& cells)
{
    std::vector<int> indexes;
    for (const CellAbstract* cell : cells)
    {
        indexes.push_back(cell->Index());
    }
    return indexes;
}

TEST_F(MergeBoard, RingsRunClockwiseFromAboveAndEndLeftwardsAlongTheTop)
{
    Open();
    // Cell 12 is row 2, column 2. The first ring starts at 7, straight above, and closes at 6. The
    // second starts at 2 and would pass below the last row, so after 19 it goes on with 15, climbs
    // to 5 and finishes with 1 and 0.
    EXPECT_THAT(Indexes(Board().GetCellsAround(12, 0)),
                ElementsAre(7, 8, 13, 18, 17, 16, 11, 6, /**/ 2, 3, 4, 9, 14, 19, 15, 10, 5, 1, 0));
    EXPECT_THAT(Indexes(Board().GetCellsAround(4, 1)), ElementsAre(9, 8, 3)) << "no wrap to the next row";
    EXPECT_THAT(Indexes(Board().GetCellsInCross(7)), ElementsAre(2, 8, 12, 6));
    EXPECT_THAT(Indexes(Board().GetCellsInCross(15)), ElementsAre(10, 16));
}

// A script may ask with any numbers: rings beyond the board hold nothing, however many there are.
TEST_F(MergeBoard, RingsBeyondTheBoardCostNothing)
{
    Open();
    constexpr int Huge = std::numeric_limits<int>::max();
    EXPECT_EQ(Indexes(Board().GetCellsAround(12, Huge)), Indexes(Board().GetCellsAround(12, 0)));
    EXPECT_THAT(Indexes(Board().GetCellsAround(4, Huge)),
                ElementsAre(9, 8, 3, /**/ 14, 13, 12, 7, 2, /**/ 19, 18, 17, 16, 11, 6, 1, /**/ 15, 10, 5, 0));
    // Index -1 counts as column -1 of row 0, not as the end of a row above. The first ring
    // therefore meets only 0 and 5, and the second adds 1, 6, 11 and 10.
    EXPECT_THAT(Indexes(Board().GetCellsAround(-1, 2)), ElementsAre(0, 5, 1, 6, 11, 10))
        << "before the board: left of it";
    // With five cells to a row, this index lies some 429 million rows above the board. That is
    // less than Huge, so the rings still reach all the cells; a depth of zero, which covers the
    // whole board from cell 12, finds nothing from here.
    EXPECT_THAT(Board().GetCellsAround(std::numeric_limits<int>::min(), Huge), SizeIs(20)) << "far, but within reach";
    EXPECT_THAT(Board().GetCellsAround(std::numeric_limits<int>::min(), 0), IsEmpty());
    EXPECT_THAT(Board().GetCellsAround(12, -3), IsEmpty());
}

TEST_F(MergeBoard, SearchesForFreeCellsReachTheFarCornerAndPassOverBusyOnes)
{
    Picture items;
    for (int index = 0; index < 18; ++index)
    {
        items[index] = "ab1";
    }
    Open(items);
    // An empty cell with an animation counts as busy, which leaves 19 as the one free cell.
    Cell(18).SetHasAnimation(true);
    EXPECT_EQ(Board().GetFreeCellAround(0), 19);
    EXPECT_FALSE(Board().HasFreeCells(2));

    std::vector<CellAbstract*> found;
    // A failed request still hands over what it found, so a caller must check the result and not
    // just whether the list is empty.
    EXPECT_FALSE(Board().TryGetFreeRandomCells(3, found));
    ExpectError("Can't find free cells. Founded 1 from 3.");
    EXPECT_THAT(Indexes(found), ElementsAre(19));

    Cell(19).SetHasAnimation(true);
    EXPECT_EQ(Board().GetFreeCellAround(0), -1);
    // Eighteen ab1 items lie on the board, one fewer than asked for, and the search gives no
    // result at all.
    EXPECT_FALSE(Board().FindItems("ab1", false, 19)) << "never a shorter list";
    EXPECT_EQ(Board().Item(20), nullptr);
    ExpectError("Invalid index 20. Expected range [0..19]");
}

TEST_F(MergeBoard, TheHintPrefersToFreeAWebbedItemWithTheNearestEqualOne)
{
    Open({{0, "cd1"}, {1, "cd1"}, {19, "cd1"}, {12, "*ab1"}, {10, "ab1"}, {14, "ab1"}, {15, "ab1"}, {13, "(ab1)"}});
    // Cells 10 and 14 are both two columns from 12, while 15 is also a row lower and so further
    // off. The parenthesised item at 13 is nearest of all but is passed over, and the adjacent cd1
    // pair has to wait behind the webbed item.
    EXPECT_EQ(Board().TryFindPairForHint(), (HintPair{&Item(12), &Item(14)})) << "of equally near ones, the later";
    Item(12).Hide();
    for (const int index : {10, 14, 15})
    {
        // With 12 hidden, these are the last ab1 items outside parentheses. Marking them for a
        // task leaves cd1 as the unmarked kind, and 0 pairs with its neighbour 1 rather than with
        // 19.
        Item(index).SetTaskMark(true);
    }
    EXPECT_EQ(Board().TryFindPairForHint(), (HintPair{&Item(0), &Item(1)}));
}

TEST_F(MergeBoard, NoHintForWhatCannotBeMerged)
{
    // Each pair fails for its own reason: ab3 is the top of its chain, two webbed items cannot
    // free each other, and the parenthesised cd1 is no partner for the plain one.
    Open({{0, "ab3"}, {1, "ab3"}, {3, "*ab1"}, {4, "*ab1"}, {2, "#"}, {5, "cd1"}, {6, "(cd1)"}});
    EXPECT_FALSE(Board().TryFindPairForHint());
}

TEST_F(MergeBoard, AMapLocksItsItemsAndIsSavedWithItsBlockers)
{
    Open({{0, "cd1"}, {1, "(cd1)"}});
    std::vector<std::string> map(21);
    map[1] = "ab2";
    map[2] = map[8] = "#";
    EXPECT_FALSE(Board().ApplyMap(map));
    ExpectError("ApplyMap. Incorrect cells count");

    // The map must have exactly one entry per cell, so dropping the extra one makes it acceptable.
    map.pop_back();
    ASSERT_TRUE(Board().ApplyMap(map));
    db->WriteBoard(Board());
    // An empty map entry keeps what its cell held, as with cd1 at 0, while a filled one replaces
    // the old item, here the one at 1, and webs the new one.
    ExpectBoard({{0, "cd1"}, {1, "*ab2"}, {2, "#"}, {8, "#"}});
    EXPECT_FALSE(Item(2).RtBlockerLevel().ActiveSelf());
    EXPECT_TRUE(Item(8).RtBlockerLevel().ActiveSelf());
    EXPECT_TRUE(scene->ItemsProperties()->IsItemVisibleOnBoard(&Item(1)));
    EXPECT_FALSE(scene->ItemsProperties()->IsItemVisibleOnBoard(&Item(8))) << "it lies under a blocker";
}

TEST_F(MergeBoard, AMapEntryThatNoChainMakesLeavesItsCellAsItWas)
{
    Open({{0, "cd1"}, {1, "ab1"}});
    std::vector<std::string> map(20);
    map[1] = "zz1";
    map[3] = "ab9";
    map[4] = "ab-1";
    map[5] = "ab2";
    // Bad entries do not fail the whole map: the call succeeds, cell 1 keeps its ab1 without a
    // web, 3 and 4 stay empty, and 5 still gets its item.
    ASSERT_TRUE(Board().ApplyMap(map));
    for (const char* key : {"zz1", "ab9", "ab-1"})
    {
        ExpectError(std::string("ApplyMap. The item \"") + key + "\" is not found in balance");
    }
    ExpectError("Incorrect item key format \"ab-1\"");
    db->WriteBoard(Board());
    ExpectBoard({{0, "cd1"}, {1, "ab1"}, {5, "*ab2"}});
}

TEST_F(MergeBoard, UnknownStoredItemsLeaveTheirCellsEmpty)
{
    AllowError("Couldn't get resource key");
    Open({{0, "zz1"}, {1, "cd2"}, {3, "zz1"}});
    ExpectError("not found in balance: \nzz1\n");
    EXPECT_EQ(Shown(), (Picture{{1, "cd2"}}));
    EXPECT_EQ(Item(1).IconImage().GetImage().GetRectTransform().Size(), (Vector2{100, 50})) << "shrunk to fit";
}

TEST_F(MergeBoard, AnItemStoresOnlyWhatSetsItApart)
{
    Open({{0, "ab1"}, {1, "*ab1"}});
    EXPECT_EQ(Item(0).GetData(), "");
    EXPECT_EQ(Item(1).GetData(), R"({"bt":0,"l":1})");
    Item(2).AssignContainerItems("bx1", {"ab1", "cd2"});
    // The contents are stored in reverse of the order they were assigned in, so code that reads
    // "ci" must not take its first entry for the first one given.
    EXPECT_EQ(Item(2).GetData(), R"({"bt":0,"ci":["cd2","ab1"]})");
    Item(3).AssignKey("ab1", R"({"bt":2,"bet":99})");
    EXPECT_EQ(Item(3).GetBubbleType(), BubbleType::UnlockByAds);

    const int id = Item(1).DatabaseId();
    Item(1).Hide();
    Item(1).Assign(Item(2));
    EXPECT_EQ(Item(1).GetData(), Item(2).GetData());
    // Assigning copies the other item's state but not its database id, which stays with the
    // target.
    EXPECT_EQ(Item(1).DatabaseId(), id);

    Item(4).AssignKey("ab1", "{damaged");
    ExpectError("Can't read the data of \"ab1\"");
    // Unreadable data costs the item only its extra state; the key is still taken.
    EXPECT_EQ(Item(4).Key(), "ab1");
}

TEST_F(MergeBoard, MarkedTasksMoveToTheFrontPastOneThatIsShrinking)
{
    Open({}, {"ab1", "ab2", "ab3", "cd1"});
    TaskBoardAbstract& tasks = *scene->TaskBoard();
    // All four tasks are stored before one is completed, so the second write has to remove a row
    // as well as reorder the rest.
    db->WriteTasks(tasks);
    tasks.CompleteTask(Task(0));
    tasks.MarkTaskItems({"ab2", "cd1"});

    std::vector<std::string> shown;
    for (const Node* child : tasks.Container().GetNode().Children())
    {
        shown.push_back(child->GetComponent<TaskCellAbstract>()->BoardItem().Key());
    }
    // The completed ab1 keeps its place in the row while it shrinks. The marked tasks line up
    // behind it in their former order, and the unmarked ab3 moves to the end.
    EXPECT_THAT(shown, ElementsAre("ab1", "ab2", "cd1", "ab3"));

    db->WriteTasks(tasks);
    std::vector<std::string> stored;
    for (const MergeGameItem& row : db->ReadTasks())
    {
        stored.push_back(row.Key);
    }
    // The completed task is gone from storage although its cell is still shown.
    EXPECT_THAT(stored, ElementsAre("ab2", "cd1", "ab3"));
}

TEST_F(MergeBoard, OnlyTheSpritesOfTheStoredBoardStayLoaded)
{
    db->UpdateBoardItems({{0, 0, "ab1"}, {0, 1, "ab2"}, {0, 2, "#"}, {0, 8, "#"}});
    for (const auto& task : resources->GetPreloadGraphResources())
    {
        task.Load();
    }
    EXPECT_THAT(resources->GetPreloadGraphResources(), IsEmpty());
    const auto* sprites = ResourceSystem::ResManagerProvider::GetManager<ResourceSystem::IGraphSpriteResManager>();
    EXPECT_EQ(sprites->GetLoadedKeys().size(), 5u);

    // A row without a key clears its cell. This removes ab2 and one of the two blockers, so the
    // blocker sprite must survive for the one left at cell 2.
    db->UpdateBoardItems({{0, 1}, {0, 8}});
    resources->UnloadUnusedResources();
    EXPECT_THAT(sprites->GetLoadedKeys(), testing::UnorderedElementsAre("toys:ab_1", "toys:blocker_1"));
    resources->UnloadAll();
    EXPECT_THAT(sprites->GetLoadedKeys(), IsEmpty());
}

TEST_F(MergeBoard, FaultyResourcesAreReported)
{
    const ToyResources broken(db.get(), "broken_res.lua");
    ExpectError("ToyResources: Can't read settings by key 'ab'");
    EXPECT_FALSE(broken.IsChainsLoaded());
    EXPECT_THAT(broken.Blockers(), IsEmpty());

    EXPECT_FALSE(resources->ValidateItem("ab4"));
    // The element type of this list is deduced from its first entry alone, so that entry must go
    // on naming std::pair.
    for (const auto& [look, error] : {std::pair{"9", "Incorrect blocker type 9"},
                                      {"c4", "Can't parse blocker type c4"},
                                      {"1", "Number type  is not supported."}})
    {
        EXPECT_FALSE(resources->TryGetBlockerView({2, "ab1", look}));
        ExpectError(error);
    }
}

TEST_F(MergeBoard, AScriptsWrongAnswersAreLoggedAndRefused)
{
    Open();
    LuaApiAbstract& api = scene->ScriptApi();
    EXPECT_FALSE(api.TryGetContainerItems("bx", 1));
    ExpectError("Call. Function extern_GetContainer is not found");

    scene->LuaHelper()->LuaObject()->Run(
        "function extern_GetContainer(_, level) return ({ {'ab1', 'cd2'}, {1, 2}, {a = 'ab1'} })[level] end", "test");
    EXPECT_EQ(api.TryGetContainerItems("bx", 1), (std::vector<std::string>{"ab1", "cd2"}));
    for (const int level : {2, 3, 4})
    {
        EXPECT_FALSE(api.TryGetContainerItems("bx", level));
    }
    ExpectError("return incorrect table");
    ExpectError("Box items table is not found for item \"bx4\"");
}

} // namespace
} // namespace Testing::Merge
