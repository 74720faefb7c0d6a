/*
 * Checks that the memory SQLite works with is served from blocks kept after being freed, so that
 * repeated work costs the heap nothing. One test drives SQLite's own allocation calls directly,
 * and the other drives a connection through whole transactions. Both read the heap's allocation
 * count before and after the work and compare the two.
 */
#include "engine/persistence/sqlite/sqlite_memory.h"

#include "engine/persistence/sqlite/sqlite_connection.h"
#include "tests/support/heap_count.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <array>
#include <cstring>

namespace OrvelEngine::Database::SQLite
{
namespace
{

TEST(SqliteMemory, TheLibraryTakesAFreedBlockAgainRatherThanTheHeap)
{
    ASSERT_EQ(sqlite3_initialize(), SQLITE_OK);
    // In place as the program started, and no longer replaceable once the library is up.
    EXPECT_FALSE(SqliteMemory::Install());

    void* first = sqlite3_malloc(100);
    ASSERT_NE(first, nullptr);
    EXPECT_GE(sqlite3_msize(first), 100u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 16, 0u);
    sqlite3_free(first);
    const std::int64_t before = Testing::HeapAllocations();
    void* again = sqlite3_malloc(100);
    // The difference is taken before the next check runs, so that nothing the checks allocate can
    // be counted with it.
    const std::int64_t taken = Testing::HeapAllocations() - before;
    EXPECT_EQ(taken, 0);
    ASSERT_NE(again, nullptr);

    // A block grows with its bytes, and one past the largest class comes from the heap.
    std::memset(again, 'b', 90);
    void* grown = sqlite3_realloc(again, 5000);
    ASSERT_NE(grown, nullptr);
    EXPECT_GE(sqlite3_msize(grown), 5000u);
    EXPECT_EQ(std::string(static_cast<char*>(grown), 90), std::string(90, 'b'));
    void* huge = sqlite3_realloc(grown, static_cast<int>(SqliteMemory::LargestPooledBlock) * 2);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(huge), 90), std::string(90, 'b'));
    // Read once the block has outgrown the pooled sizes, so freeing it must leave the figure as it
    // is: a block that large goes back to the heap and is not kept.
    const std::size_t kept = SqliteMemory::KeptBytes();
    sqlite3_free(huge);
    EXPECT_EQ(SqliteMemory::KeptBytes(), kept);
    EXPECT_LE(kept, SqliteMemory::MostKeptBytes);
}

TEST(SqliteMemory, ATransactionMadeAgainTakesNothingFromTheHeap)
{
    const Testing::TempFolder folder;
    SqliteConnection connection;
    ASSERT_TRUE(connection.Open((folder.Path() / "save.db").string(), false));
    ASSERT_TRUE(connection.ExecuteQuery("CREATE TABLE board (cell INTEGER PRIMARY KEY, item TEXT)"));
    // The texts are built once, outside the lambda, since 300 characters would need a heap block
    // of their own at each write.
    const std::string item(300, 'i');
    const std::string begin = "BEGIN";
    const std::string insert = "INSERT OR REPLACE INTO board VALUES (?, ?)";
    const std::string commit = "COMMIT";
    const auto write = [&](std::int64_t cell) {
        const std::array<BoundValue, 2> values{cell, std::string_view(item)};
        return connection.ExecuteKept(begin, {}).value_or(false) &&
               connection.ExecuteKept(insert, values).value_or(false) &&
               connection.ExecuteKept(commit, {}).value_or(false);
    };
    // Cells 0, 1, 0, 1, 0 are written first, so the measured write to cell 1 replaces a row that
    // exists, with statements that have run before.
    for (std::int64_t cell = 0; cell < 5; ++cell)
    {
        ASSERT_TRUE(write(cell % 2));
    }
    const std::int64_t before = Testing::HeapAllocations();
    EXPECT_TRUE(write(1));
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);
}

} // namespace
} // namespace OrvelEngine::Database::SQLite
