/*
 * Runs the storage of the main board and of the event board against a real test database and reads
 * the rows back. Both keep their rows in the same tables, with item keys stored apart from the
 * rows that use them, so several tests write through one storage and check that the other is
 * unaffected. Restart stands for a new run of the game, and raw SQL makes the damage that the
 * repair functions must mend. CountRows shows whether rows are used again or pile up.
 */
#include "engine/persistence/data_requester_local.h"
#include "game/merge/common/model/chain_info.h"
#include "game/merge/common/storage/event_db_access.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"
#include "game/merge/common/storage/main_db_access.h"
#include "tests/support/log_watch.h"
#include "tests/support/test_database.h"

#include <gmock/gmock.h>

namespace Game::MergeGames::Common
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

// The least that the storage needs of a board item, a chain and a level, so that no board has to
// be built.
struct Item final : IBoardItem
{
    Item(std::string chain, int level) : chain(std::move(chain)), level(level) {}
    const std::string& Type() const override { return chain; }
    int Level() const override { return level; }

    std::string chain;
    int level;
};

class MergeRows : public testing::Test
{
protected:
    // Selects a constant for each row and counts the values. The table name is pasted into the
    // query, so pass only fixed names.
    static int CountRows(const std::string& table)
    {
        return static_cast<int>(
            ColumnOf(DataRequesterLocal::Instance()->GetDataByQuery("SELECT 1 AS n FROM " + table), "n").size());
    }

    /// As a new run of the game does: the database opens again, and the storage is made anew on it.
    void Restart()
    {
        database.Reopen();
        game = std::make_unique<MergeGame::DbAccess>();
        event = std::make_unique<MergeEvent1::DbAccess>();
    }

    // Declared first, so that it is opened before the two storages are made and outlives them.
    Testing::TestDatabase database;
    std::unique_ptr<MergeGame::DbAccess> game = std::make_unique<MergeGame::DbAccess>();
    std::unique_ptr<MergeEvent1::DbAccess> event = std::make_unique<MergeEvent1::DbAccess>();
};

TEST_F(MergeRows, CellsKeepTheirRowsAndEachKeyIsStoredOnce)
{
    EXPECT_THAT(game->GetBlockersIndexes(), IsEmpty());
    // An id of 0 leaves the row to be found by its cell. Cell 7 has no key, so it is missing from
    // ReadBoard, and cell 2 comes twice: three cells are read back, 2, 5 and 6.
    game->UpdateBoardItems({{0, 5, "ab3", R"({"l":1})"}, {0, 6, "#"}, {0, 7}, {0, 2}, {0, 2, "ab3"}});
    event->UpdateBoardItems({{0, 5, "ev1"}});
    const BoardRows first = game->ReadBoard();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first.at(5).Data, R"({"l":1})");
    EXPECT_EQ(first.at(2).Key, "ab3") << "the later snapshot of a cell wins";

    // By id and by index.
    game->UpdateBoardItems({{first.at(5).Id, 5, "cd1"}, {0, 2, "cd1"}});
    Restart();
    const BoardRows second = game->ReadBoard();
    for (const int index : {2, 5})
    {
        EXPECT_EQ(second.at(index).Id, first.at(index).Id);
        // The new snapshots carry no data, so the old data of cell 5 must be gone along with its
        // old key.
        EXPECT_EQ(second.at(index).Key + second.at(index).Data, "cd1");
    }
    // Four cells of the game, the keyless 7 among them, and one of the event. The four keys are
    // ab3, #, ev1 and cd1: ab3 keeps its row although no cell uses it any more.
    EXPECT_EQ(CountRows("merge_game_items"), 5);
    EXPECT_EQ(CountRows("merge_game_items_keys"), 4);
    EXPECT_THAT(game->GetBlockersIndexes(), ElementsAre(6));

    event->CleanupBoard();
    EXPECT_THAT(event->ReadBoard(), IsEmpty());
    EXPECT_THAT(game->ReadUsedItemsKeys(), ElementsAre("cd1"));
}

TEST_F(MergeRows, TheStackIsLastInFirstOut)
{
    // Taking from an empty stack counts as a success.
    EXPECT_TRUE(game->RemoveTopItemFromStack());
    EXPECT_FALSE(game->TryGetTopItemFromStack());

    game->AddItemsToStack({"ab1", "cd2"});
    EXPECT_EQ(game->TryGetTopItemFromStack(), "cd2");
    game->RemoveTopItemFromStack();
    EXPECT_EQ(game->TryGetTopItemFromStack(), "ab1");
    game->AddItemToStack("ef3");
    EXPECT_EQ(game->TryGetTopItemFromStack(), "ef3");
    EXPECT_EQ(CountRows("merge_game_items"), 2) << "the emptied row is used again";
    EXPECT_THAT(game->ReadUsedItemsKeys(), ElementsAre("ab1", "ef3"));
}

TEST_F(MergeRows, TheInventoryKeepsItsEmptySlots)
{
    game->AddSlotToInventory();
    // Only one slot exists here, so writing three keys adds the missing ones. The slot added next
    // is the fourth, and the shorter list written after it leaves that slot in place, empty.
    game->WriteInventory({"ab1", "", "cd2"});
    game->AddSlotToInventory();
    game->WriteInventory({"cd2", "", ""});

    std::vector<std::string> slots;
    for (const MergeGameItem& row : game->ReadInventory())
    {
        slots.push_back(std::to_string(row.Tag) + row.Key);
    }
    EXPECT_THAT(slots, ElementsAre("0cd2", "1", "2", "3"));
}

TEST_F(MergeRows, InventorySlotsOutOfPlaceAreNumberedAgainInTheirOrder)
{
    for (int slot = 0; slot < 4; ++slot)
    {
        game->AddSlotToInventory();
    }
    game->WriteInventory({"ab1", "cd2", "", "ef3"});
    // The slots 0, 1, 2, 3 become -1, 0, 2, 9. Their order still holds, and only slot 2 is where
    // it belongs, hence three rows are numbered again. The second call must succeed with nothing
    // left to do.
    ASSERT_TRUE(
        DataRequesterLocal::Instance()->ExecuteQuery("UPDATE merge_game_items SET tag=tag-1 WHERE type=2 AND tag<2; "
                                                     "UPDATE merge_game_items SET tag=9 WHERE type=2 AND tag=3"));
    Testing::ExpectError("out of place are numbered again: 3");
    ASSERT_TRUE(MergeGame::DbAccess::NumberInventorySlots(DataRequesterLocal::Instance()->Connection()));
    ASSERT_TRUE(MergeGame::DbAccess::NumberInventorySlots(DataRequesterLocal::Instance()->Connection()));

    std::vector<std::string> slots;
    for (const MergeGameItem& row : game->ReadInventory())
    {
        slots.push_back(std::to_string(row.Tag) + row.Key);
    }
    EXPECT_THAT(slots, ElementsAre("0ab1", "1cd2", "2", "3ef3"));
}

TEST_F(MergeRows, RowsWhoseKeyIsLostStayEmptyWhenLaterKeysTakeItsNumber)
{
    game->UpdateBoardItems({{0, 4, "ab1"}});
    game->AddItemsToStack({"ab1", "ef1"});
    // The keys stored last, whose numbers the next keys stored would take again once they are lost.
    game->UpdateBoardItems({{0, 5, "cd2", R"({"ci":["ab1"]})"}});
    game->WriteInventory({"cd2"});
    game->AddItemsToStack({"cd2"});
    game->WriteVisibility({{"cd", 2, 1}});
    // The rows that lose their key are one each on the board, in the inventory, in the stack, in
    // the visibility and among the event's drop counts. With the stack's ef1, whose text is
    // blanked below, that makes six.
    event->SetEmmitterDropCount("cd2", 4);
    // A key without its text, under which the stack would show nothing.
    ASSERT_TRUE(
        DataRequesterLocal::Instance()->ExecuteQuery("DELETE FROM merge_game_items_keys WHERE value GLOB 'cd*'; "
                                                     "UPDATE merge_game_items_keys SET value='' WHERE value='ef1'"));
    Restart();
    Testing::ExpectError("no longer holds are emptied: 6");
    ASSERT_TRUE(BaseDbAccessAbstract::EmptyRowsOfLostKeys(DataRequesterLocal::Instance()->Connection()));
    // The next start finds nothing more to empty.
    ASSERT_TRUE(BaseDbAccessAbstract::EmptyRowsOfLostKeys(DataRequesterLocal::Instance()->Connection()));

    // Were the old rows not emptied, these new keys could turn up in them: xy1 on cell 5, in the
    // inventory and in the stack, or with the drop count 4.
    game->UpdateBoardItems({{0, 6, "xy1"}});
    game->WriteVisibility({{"xy", 3, 2}});
    std::vector<std::string> board;
    for (const auto& [cell, row] : game->ReadBoard())
    {
        board.push_back(std::to_string(cell) + row.Key + row.Data);
    }
    EXPECT_THAT(board, ElementsAre("4ab1", "6xy1"));
    // The slot itself stays, since the player still owns it; only its item is gone.
    EXPECT_EQ(game->ReadInventory().at(0).Key, "");
    std::vector<std::string> seen;
    for (const MergeGameItem& row : game->ReadVisibility())
    {
        seen.push_back(row.Key + std::to_string(row.Tag) + "=" + row.Data);
    }
    EXPECT_THAT(seen, ElementsAre("xy3=2"));
    EXPECT_EQ(event->GetEmmitterDropCount("xy1"), 0);
    // Taking from the stack takes the item that it shows.
    EXPECT_EQ(game->TryGetTopItemFromStack(), "ab1");
    game->RemoveTopItemFromStack();
    EXPECT_FALSE(game->TryGetTopItemFromStack());
}

TEST_F(MergeRows, AKeyFromAScriptCannotChangeTheQuery)
{
    const Item plain("ab", 1);
    // Pasted between quotes, this chain would end the text early and add a condition that the row
    // stored for "ab" fulfils, so the comment would seem shown.
    const Item hostile("x' OR k.value<>'", 1);
    game->WriteItemCommmentVisibility(plain);
    game->WriteItemCommmentVisibility(plain);
    EXPECT_EQ(CountRows("merge_game_items"), 1);
    EXPECT_TRUE(game->IsItemCommentShown(plain));
    EXPECT_FALSE(game->IsItemCommentShown(hostile));

    event->SetEmmitterDropCount("em1", 5);
    event->SetEmmitterDropCount("em1", 6);
    EXPECT_EQ(event->GetEmmitterDropCount("em1"), 6);
    EXPECT_EQ(event->GetEmmitterDropCount("x' OR '1'='1"), 0);
}

TEST_F(MergeRows, EventTasksAreCompletedOnceUntilTheNextEvent)
{
    for (const int index : {3, 3, 0})
    {
        event->CompleteTask(index);
    }
    EXPECT_THAT(event->GetCompletedTasksIndexes(), ElementsAre(0, 3));
    event->CleanupCompletedTasks();
    EXPECT_THAT(event->GetCompletedTasksIndexes(), IsEmpty());
}

TEST_F(MergeRows, BlockersOfTheOlderFormBecomeBlockedCells)
{
    EXPECT_EQ(MergeGame::DbAccess::MigrateBlockers(*DataRequesterLocal::Instance()), 0);
    // Only the first row has the blocker in its data, under "bl". The other two, one with
    // different data and one with none, must not be counted or blocked.
    game->UpdateBoardItems({{0, 1, "ab1", R"({"bl":2})"}, {0, 2, "ab1", R"({"l":1})"}, {0, 3, "ab1"}});
    EXPECT_EQ(MergeGame::DbAccess::MigrateBlockers(*DataRequesterLocal::Instance()), 1);
    EXPECT_THAT(game->GetBlockersIndexes(), ElementsAre(1));
    EXPECT_EQ(game->ReadBoard().at(1).Data, "");
}

TEST_F(MergeRows, WhatThePlayerHasSeenAddsUpAndSurvivesARestart)
{
    ChainsInfoMap chains;
    chains.Add("ab", std::make_shared<BaseChainInfo>("ab", 9, "ab", ChainType::Item));
    const Item three("ab", 3), five("ab", 5), retired("zz", 1);
    {
        // Lives in a block of its own, so that it is gone before Restart replaces the storage it
        // was given.
        ItemsPropertiesStorageAbstract seen(chains, *game);
        seen.SetItemsVisible(ItemVisibility::Board, {&three, &three, &retired});
        seen.SetItemsVisible(ItemVisibility::TaskBoard, {&three, &five});
    }
    // The 77 serves only to find this row in the next query, which spoils its data. Level 7 is
    // then missing from the seen levels 3 and 5, and the bad row does not stop the others from
    // being read.
    game->WriteVisibility({{"ab", 7, 77}});
    DataRequesterLocal::Instance()->ExecuteQuery("UPDATE merge_game_items SET data='junk' WHERE data=77");
    Restart();

    ItemsPropertiesStorageAbstract seen(chains, *game);
    seen.Deserialize();
    Testing::ExpectError("Can't parse visibility junk");
    EXPECT_EQ(CountRows("merge_game_items"), 4);
    EXPECT_TRUE(seen.IsItemVisibleOnBoard(&three));
    EXPECT_FALSE(seen.IsItemVisibleOnBoard(&five));
    EXPECT_EQ(seen.GetVisibleInfo("ab"), (std::set{3, 5}));
    EXPECT_FALSE(seen.GetVisibleInfo("zz"));

    // Reading again after the cleanup must also forget what the object had already loaded.
    game->CleanupVisibility();
    seen.Deserialize();
    EXPECT_FALSE(seen.GetVisibleInfo("ab"));
}

} // namespace
} // namespace Game::MergeGames::Common
