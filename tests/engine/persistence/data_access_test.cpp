/*
 * Drives the persistence layer against a database file and checks what survives on the disk.
 * Writes go in through DataAccess, through named queries or through scripts from
 * TransactionBuilder, and all of these share one requester and its connection, so an open
 * TransactionScope covers them together. Results are read back over that connection, after a
 * reopen, or through a second connection that sees only what is committed. Errors that the code is
 * to log are announced with ExpectError before the call that raises them.
 */
#include "engine/persistence/data_access.h"

#include "engine/core/container.h"
#include "engine/core/device/native_plugin.h"
#include "engine/persistence/builders/transaction_builder.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/database_error_handler.h"
#include "engine/persistence/records/gifts_db_access.h"
#include "engine/persistence/records/purchases_db_access.h"
#include "engine/persistence/records/tutorial_db_access.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/store/paid_orders.h"
#include "platform/os/disk_faults.h"
#include "platform/time/clock.h"
#include "tests/support/heap_count.h"
#include "tests/support/log_watch.h"
#include "tests/support/test_database.h"

#include <gmock/gmock.h>

namespace OrvelEngine
{
namespace
{

using namespace DataAccessLayer;
using testing::ElementsAre;
using Testing::ExpectError;
using testing::IsEmpty;
using testing::Pair;
using Testing::RecordingPlugin;

// Holds what would break a statement or a format string if pasted in as it is: a quote, a
// placeholder, a statement end, an SQL comment mark, doubled and unpaired braces and a newline.
constexpr const char* Hostile = "it's {0}; -- {{\"a\":'}'}\n";

class DataAccessTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Some tests register plugins and handlers that live on their own stack. Those are gone
        // once the test body ends, so the container must let go of them before the next test asks
        // it for one.
        Container::Dispose();
        Clock::UseSystemTime();
    }

    static DataAccess& Data() { return *DataAccess::Instance(); }
    static DataRequesterLocal& Requester() { return *DataRequesterLocal::Instance(); }

    /// The names of the global values that a restart would find.
    std::vector<std::string> SavedNames()
    {
        // A second connection does not see the open transaction of the first, so a name missing
        // here may still be readable through Data().
        Database::SQLite::SqliteConnection other(Database::SQLite::OpenFlags::OpenReadonly);
        other.Open(database.File(), false);
        return other.ReadColumn<std::string>("SELECT name FROM g_values ORDER BY name");
    }

    // Builds a script that inserts an empty row for the name and then sets its value to 1 with an
    // update. Naming a missing table for the update gives a script that fails between its own
    // BEGIN and COMMIT.
    static std::string ScriptSetting(const std::string& name, const std::string& table = "g_values")
    {
        TransactionBuilder builder;
        builder.AddInsertReplaceQuery("g_values", {0}, {"name", "value", "type"}).AddRowValues({name, "", ""});
        builder.AddUpdateQuery(table, {"name", "value"}).UpdateRowValues({name, "1"});
        return builder.Build();
    }

    Testing::TestDatabase database;
};

TEST_F(DataAccessTest, ValuesComeBackAsTheKindWrittenAfterARestart)
{
    // Chosen so that a lost type shows: true is not 1, the shifted number needs more than 32 bits,
    // 0.1f and 0.1 differ, "007" must not turn into 7, and the empty text must not turn into null.
    const std::vector<DbValue> values{true, -7, std::int64_t{1} << 60, 0.1f, 0.1, 1e300, "", "007", Hostile, "сад"};
    for (const DbValue& value : values)
    {
        Data().GlobalValueSet(Hostile, value);
        Data().ChapterValueSet(Hostile, Hostile, value);
        Data().SceneValueSet(Hostile, Hostile, Hostile, value, Hostile);
        // Reading after a reopen proves that value and type came from the file and not from
        // memory.
        database.Reopen();
        EXPECT_EQ(Data().GlobalValueTryGet(Hostile), value) << value.ToText();
        EXPECT_EQ(Data().ChapterValueTryGet(Hostile, Hostile), value);
        EXPECT_EQ(Data().SceneValueTryGet(Hostile, Hostile, Hostile, Hostile), value);
    }
    // The last value of the list is a text. The same name held a bool and numbers before it, so
    // the type has to be replaced along with the value.
    EXPECT_EQ(Requester().GetValue<std::string>("g_values", "type", "name", Hostile), "System.String");
}

TEST_F(DataAccessTest, WhatCannotBeReadOrStoredLeavesTheDefault)
{
    EXPECT_FALSE(Data().GlobalValueIsExists("gold"));
    EXPECT_EQ(Data().GlobalValueGetAs("gold", 3), 3);

    Data().GlobalValueSet("gold", 7);
    ExpectError("type 'Null' is not supported");
    // A null is refused and does not erase: the 7 stored before is still read on the next line,
    // there as a 64-bit number.
    Data().GlobalValueSet("gold", nullptr);
    EXPECT_EQ(Data().GlobalValueGetAs<std::int64_t>("gold", -1), 7);
    EXPECT_EQ(Data().GlobalValueGetAs("gold", true), true);

    // Gives the row a type that the reader does not know. The value 7 is still in the table, yet
    // the caller gets its default.
    Requester().ExecuteQuery("UPDATE g_values SET type = 'System.DateTime'");
    ExpectError("Couldn't handle type 'System.DateTime'");
    EXPECT_EQ(Data().GlobalValueGet("gold", "none"), DbValue("none"));

    ExpectError("Can't convert value 'x' to type Int32");
    EXPECT_EQ(DataAccess::TryGetValue<int>("SELECT 'x' AS value"), std::nullopt);
    ExpectError("There is no query with name 'globalvalueset'");
    // Names of queries are case-sensitive. An unknown name is logged and returns false, while too
    // few arguments for a known one throw from GetQuery.
    EXPECT_FALSE(Requester().ExecuteNamed("globalvalueset", 1));
    EXPECT_THROW(QueriesHolder::GetQuery("GlobalValueSet", "too few"), std::invalid_argument);
}

TEST_F(DataAccessTest, SceneValuesAreKeptApartByChapterSceneAndExtension)
{
    Data().SceneValueSet("one", "hall", "key", true, "item_found");
    // Same chapter, scene and name as the row above but without its extension, so it must become a
    // row of its own and not overwrite the first.
    Data().SceneValueSet("one", "hall", "key", 1);
    Data().SceneValueSet("one", "yard", "key", 2);
    Data().SceneValueSet("two", "hall", "key", 3);

    EXPECT_EQ(Data().SceneValueGet("one", "hall", "key"), DbValue(1));
    const ColumnTable found = Data().SceneValuesGetByExt("one", "hall", "item_found");
    // The table holds values as text, so the stored true appears here as "True" and not as a bool.
    // ConvertTable keys the rows by name and lists the requested columns for each.
    EXPECT_THAT(DataAccess::ConvertTable(found, "name", {"value"}),
                ElementsAre(Pair("key", ElementsAre(DbValue("True")))));

    // Clears the chapter across its scenes: "yard" goes although only the chapter is named, and
    // the same scene and key under "two" stay.
    Data().SceneClearChapter("one");
    EXPECT_FALSE(Data().SceneValueIsExists("one", "yard", "key"));
    EXPECT_EQ(Data().SceneValueGet("two", "hall", "key"), DbValue(3));
}

TEST_F(DataAccessTest, TheInventoryKeepsItsOrder)
{
    for (const char* item : {"saw", "axe", "saw", "rope"})
    {
        Data().InvAddItems(item, 1);
    }
    // One of two saws goes, so saw keeps its first place. Removing 5 of the single axe drops it
    // without leaving a debt of 4: adding 2 later gives a count of 2, and the axe joins at the end
    // behind rope.
    Data().InvRemoveItems("saw", 1);
    Data().InvRemoveItems("axe", 5);
    Data().InvAddItems("axe", 2);

    EXPECT_THAT(Data().InvGetList(), ElementsAre("saw", "rope", "axe"));
    EXPECT_EQ(Data().InvGetItemCount("axe"), 2);
    EXPECT_EQ(Data().InvGetItemCount("key"), 0);
}

TEST_F(DataAccessTest, AnItemAddedOverACountBelowZeroIsHeldAgain)
{
    // Only a damaged save holds such a count.
    ASSERT_TRUE(Requester().ExecuteQuery("INSERT INTO inventory (item_name, count) VALUES ('key', -3)"));
    EXPECT_THAT(Data().InvGetList(), IsEmpty());
    // Adding 1 to -3 must not give -2, which would hide the item again. The count starts over from
    // nothing, so one removal afterwards empties the list.
    Data().InvAddItems("key", 1);
    EXPECT_THAT(Data().InvGetList(), ElementsAre("key"));
    Data().InvRemoveItems("key", 1);
    EXPECT_THAT(Data().InvGetList(), IsEmpty());
}

TEST_F(DataAccessTest, RecordsOfPurchasesTutorialsAndGifts)
{
    Clock::UseSteppedTime(DateTime(2030, 1, 1));
    PurchasesDbAccess purchases;
    EXPECT_EQ(purchases.GetDaysSinceLastPurchase(), 0);
    for (const char* product : {"gems", Hostile, "gems"})
    {
        purchases.AddPurchase(product);
    }
    Clock::SkipWallTime(TimeSpan::FromHours(36));
    // The days are a fraction and not rounded: 36 hours after the purchases is 1.5. The exact
    // comparison holds because the test moves the clock itself.
    EXPECT_EQ(purchases.GetDaysSinceLastPurchase(), 1.5);
    // With the clock set back before the newest purchase, no days have passed since it, rather than fewer than none.
    Clock::SetUtcNow(DateTime(2029, 12, 30));
    EXPECT_EQ(purchases.GetDaysSinceLastPurchase(), 0);
    Clock::SetUtcNow(DateTime(2030, 1, 2, 12, 0, 0));
    EXPECT_EQ(purchases.GetDaysSinceLastPurchase(), 1.5);
    EXPECT_EQ(purchases.GetPurchasesCount(), 3);
    EXPECT_EQ(purchases.GetPurchasesCountByName("gems"), 2);
    // The list follows the order of purchase and repeats a product bought twice.
    EXPECT_THAT(purchases.GetPurchasedProducts(), ElementsAre("gems", Hostile, "gems"));

    // The low 32 bits of this id are 5, so an id cut to 32 bits would be found as gift 5, which is
    // checked below.
    constexpr std::int64_t gift = (std::int64_t{1} << 40) + 5;
    // Storing the same tutorial and gift a second time must neither fail nor add a second entry.
    for (int time = 0; time < 2; ++time)
    {
        TutorialDbAccess::SetCompleted(Hostile);
        GiftsDbAccess::StoreGift(gift);
    }
    EXPECT_THAT(TutorialDbAccess::GetCompletedTutorialsList(), ElementsAre(Hostile));
    EXPECT_TRUE(GiftsDbAccess::IsGiftStored(gift));
    EXPECT_FALSE(GiftsDbAccess::IsGiftStored(5));

    // A damaged save's table of gifts that keeps no key may hold a gift twice: received all the same.
    Requester().ExecuteQuery("DROP TABLE gifts; CREATE TABLE gifts (id INTEGER); INSERT INTO gifts VALUES (7), (7)");
    EXPECT_TRUE(GiftsDbAccess::IsGiftStored(7));
}

TEST_F(DataAccessTest, BuiltScriptsReplaceRowsUnderTheirIdsAndStoreEachKeyOnce)
{
    Requester().ExecuteQuery("CREATE TABLE keys (key_id INTEGER PRIMARY KEY, value TEXT UNIQUE);"
                             "CREATE TABLE items (id INTEGER PRIMARY KEY, type, key_id, data)");
    const auto save = [](const std::vector<std::vector<DbValue>>& rows, const std::vector<DbValue>& update) {
        TransactionBuilder builder;
        // Rows give key_id as a text. The text is stored once in keys, and the row gets the id of
        // that key.
        builder.AddForeignKeyBuilder("key_id", "keys", "value");
        // The update is added before the insert, yet the first save updates row 3, which the same
        // script inserts. Inserts therefore have to run first in the built script.
        builder.AddUpdateQuery("items", {"id", "key_id"}).UpdateRowValues(update);
        // Columns 0 and 1, type and key_id, decide whether a row replaces an existing one.
        InsertReplaceQuery& insert = builder.AddInsertReplaceQuery("items", {0, 1}, {"type", "key_id", "data"});
        for (const auto& row : rows)
        {
            insert.AddRowValues(row);
        }
        return Requester().ExecuteQuery(builder.Build());
    };

    // Gives ids 1 to 3. Row 3 has no key until the update sets "elm"; without that the join below
    // would leave it out.
    EXPECT_TRUE(save({{1, "o'ak", 10}, {2, "o'ak", 20}, {3, nullptr, 0.5}}, {3, "elm"}));
    ExpectError("UpdateRowValues. Incorrect fields values count");
    // The pair of 2 and "o'ak" matches row 2, whose data goes from 20 to 21 under the same id,
    // while 2 with "elm" is new and gets id 4. The update has one value for two columns, so it is
    // logged and left out, and the rest of the script still succeeds.
    EXPECT_TRUE(save({{2, "o'ak", 21}, {2, "elm", true}}, {1}));

    EXPECT_THAT(Requester().Connection().ReadColumn<std::string>(
                    "SELECT id || ' ' || value || ' ' || data FROM items JOIN keys USING (key_id) ORDER BY id"),
                ElementsAre("1 o'ak 10", "2 o'ak 21", "3 elm 0.5", "4 elm 1"));
    // Five rows were saved over two scripts, but only two different key texts.
    EXPECT_EQ(Requester().Connection().Read<int>("SELECT COUNT(*) FROM keys"), 2);
    EXPECT_EQ(TransactionBuilder().Build(), "BEGIN TRANSACTION;\nCOMMIT;");
}

TEST_F(DataAccessTest, AFailedScriptDoesNotSwallowLaterWrites)
{
    ExpectError("no such table");
    EXPECT_FALSE(Requester().ExecuteQuery(ScriptSetting("lost", "missing")));
    // If the failed script left its transaction open, this write would join it and not reach the
    // disk, and the second connection would not see "later".
    Data().GlobalValueSet("later", 1);
    EXPECT_THAT(SavedNames(), ElementsAre("later"));
}

TEST_F(DataAccessTest, ScopesNestAndReachTheDiskTogether)
{
    TransactionScope action;
    Data().GlobalValueSet("a", 1);
    // The script brings its own BEGIN and COMMIT, but SQLite does not nest transactions. Inside a
    // scope its COMMIT must not end the outer action, or "a" and "b" would show up on the disk too
    // early. The empty script after it checks the same.
    EXPECT_TRUE(Requester().ExecuteQuery(ScriptSetting("b")));
    EXPECT_TRUE(Requester().ExecuteQuery(TransactionBuilder().Build()));
    {
        TransactionScope undone;
        Data().GlobalValueSet("undone", 1);
        // Undoes the writes of the inner scope alone; "a" and "b" from the outer one stay pending.
        undone.Rollback();
    }
    try
    {
        // A scope left by an exception undoes its writes. One left normally without a call to
        // Commit keeps them, as other tests here rely on, so the way out of the block matters.
        const TransactionScope interrupted;
        Data().GlobalValueSet("interrupted", 1);
        throw std::runtime_error("bug");
    }
    catch (const std::runtime_error&)
    {
    }
    // Inner scopes have ended by now, but only the outermost commit makes anything visible to
    // others.
    EXPECT_THAT(SavedNames(), IsEmpty());

    EXPECT_TRUE(action.Commit());
    EXPECT_THAT(SavedNames(), ElementsAre("a", "b"));
}

TEST_F(DataAccessTest, OneFailedWriteUndoesTheWholeAction)
{
    TransactionScope action;
    Data().GlobalValueSet("before", 1);
    ExpectError("no such table");
    EXPECT_FALSE(Requester().ExecuteQuery(ScriptSetting("script", "missing")));
    {
        // This scope ends normally, and its write is lost all the same: once one write has failed,
        // the outer action cannot be saved, whether a write came before the failure or after it.
        const TransactionScope inner;
        Data().GlobalValueSet("after", 1);
    }
    EXPECT_FALSE(action.Commit());

    // The failed commit has ended the action, although its object still lives, so this write
    // stands alone and is saved.
    Data().GlobalValueSet("next action", 1);
    EXPECT_THAT(SavedNames(), ElementsAre("next action"));
}

TEST_F(DataAccessTest, ClosingInsideAScopeKeepsItsWrites)
{
    {
        const TransactionScope action;
        Data().GlobalValueSet("kept", 1);
        // Closing saves what the open scope has written so far. The scope then ends after its
        // connection was replaced, which must neither undo "kept" nor fail.
        database.Reopen();
    }
    EXPECT_THAT(SavedNames(), ElementsAre("kept"));
}

TEST_F(DataAccessTest, AFullDiskRaisesTheAlertAndLosesNothingSaved)
{
    RecordingPlugin plugin;
    Database::DatabaseErrorHandler errors;
    Container::Register<INativePlugin>(&plugin);
    Container::Register<Database::IDatabaseErrorHandler>(&errors);
    // No failure has been recorded yet, so there is nothing to show.
    EXPECT_FALSE(errors.TryShowAlertDialog());
    Data().GlobalValueSet("gold", 100);
    // SQLite does not set the limit below the present size of the file, so 1 means that the file
    // may not grow. Small changes still fit into existing pages, while the text of 100,000
    // characters does not.
    Requester().ExecuteQuery("PRAGMA max_page_count = 1");
    const std::string large(100'000, 'x');

    ExpectError("Error [database or disk is full]");
    Data().GlobalValueSet("board", large);
    EXPECT_THAT(plugin.titles, IsEmpty()) << "During start-up the failure is only recorded";

    errors.EngineInitialized();
    EXPECT_THAT(plugin.titles, ElementsAre("Insufficient storage")) << "A failure that stopped nothing is told then";
    ExpectError("attempt to write a readonly database");
    {
        const TransactionScope action;
        // This write fits by itself, but belongs to the action in which the board fails. Neither
        // 50 nor the later 40 may be kept, so that the save does not pay for a board it does not
        // hold.
        Data().GlobalValueSet("gold", 50);
        Data().GlobalValueSet("board", large);
        Data().GlobalValueSet("gold", 40);
    }
    EXPECT_THAT(plugin.titles, ElementsAre("Insufficient storage", "Insufficient storage"));

    // The page limit belongs to the connection and ends with it. The file still holds the 100 from
    // before the failures.
    database.Reopen();
    EXPECT_THAT(SavedNames(), ElementsAre("gold"));
    EXPECT_EQ(Data().GlobalValueGetAs("gold", 0), 100);
}

TEST_F(DataAccessTest, AFullDiskAtTheCommitItselfKeepsNoneOfTheActionAndIsNoSuccess)
{
    RecordingPlugin plugin;
    Database::DatabaseErrorHandler errors;
    Container::Register<INativePlugin>(&plugin);
    Container::Register<Database::IDatabaseErrorHandler>(&errors);
    errors.EngineInitialized();
    Data().GlobalValueSet("gold", 100);
    const std::string folder = std::filesystem::path(database.File()).parent_path().string();
    {
        TransactionScope action;
        {
            TransactionScope inner;
            Data().GlobalValueSet("gold", 50);
            // The inner commit writes nothing to the disk yet, so it succeeds. Only the outer one
            // can meet the full device.
            EXPECT_TRUE(inner.Commit());
        }
        Data().GlobalValueSet("board", "x");
        // The writes are in memory until the commit puts them in the log, which the device has no room for.
        ExpectError("Error [");
        // Marked just before the commit, so that the writes above succeed and the commit is the
        // step that fails.
        Platform::DiskFaults::MarkFull(folder, Platform::DiskFaults::Step::Write);
        EXPECT_FALSE(action.Commit());
        // Room must be back before the reopen below, which uses the same folder.
        Platform::DiskFaults::FreeAll();
    }
    EXPECT_THAT(plugin.titles, ElementsAre("Insufficient storage"));
    database.Reopen();
    EXPECT_THAT(SavedNames(), ElementsAre("gold"));
    EXPECT_EQ(Data().GlobalValueGetAs("gold", 0), 100);
}

TEST_F(DataAccessTest, NamedWritesKeepTheirStatementsAndStoreWhatTheTextWouldHave)
{
    // Placeholders that fill a whole literal or stand for a number become parameters; the others stay in the text.
    const std::vector<std::pair<std::string, std::string>> queries{
        {"Whole", "INSERT OR REPLACE INTO g_values (name, value, type) VALUES ('{0}', '{1}', 'System.String')"},
        {"Bare", "INSERT OR REPLACE INTO g_values (name, value, type) VALUES ('{0}', {1} + 1, 'System.Int32')"},
        {"Part", "INSERT OR REPLACE INTO g_values (name, value, type) VALUES ('part {0}', '{1}', 'System.String')"},
        {"Doubled", "INSERT OR REPLACE INTO g_values (name, value, type) VALUES ('it''s', '''{1}''', '{{{0}}}')"},
    };
    for (const auto& [name, text] : queries)
    {
        std::string quoted;
        for (const char character : text)
        {
            // The query is itself stored through an SQL literal, so its quotes are doubled once
            // more.
            quoted += character == '\'' ? std::string("''") : std::string(1, character);
        }
        ASSERT_TRUE(Requester().ExecuteQuery("INSERT OR REPLACE INTO querys (name, query) VALUES ('" + name + "', '" +
                                             quoted + "')"));
    }
    ASSERT_TRUE(QueriesHolder::AddFromDb());
    // A kept statement is found only for queries whose placeholders can all become parameters. The
    // other two return null and run as formatted text.
    EXPECT_NE(QueriesHolder::FindKept("Whole"), nullptr);
    EXPECT_NE(QueriesHolder::FindKept("Bare"), nullptr);
    EXPECT_EQ(QueriesHolder::FindKept("Part"), nullptr);
    EXPECT_EQ(QueriesHolder::FindKept("Doubled"), nullptr);

    EXPECT_TRUE(Requester().ExecuteNamed("Whole", Hostile, Hostile));
    EXPECT_TRUE(Requester().ExecuteNamed("Bare", "bare", 41));
    EXPECT_TRUE(Requester().ExecuteNamed("Part", Hostile, "part"));
    EXPECT_TRUE(Requester().ExecuteNamed("Doubled", "d", "x"));
    EXPECT_TRUE(Requester().ExecuteNamed("Whole", "empty", std::string()));
    ExpectError("refuses");
    // A bare placeholder stands for a number, so a text is refused instead of being placed in the
    // statement. The last check on these rows confirms that nothing was stored.
    EXPECT_FALSE(Requester().ExecuteNamed("Bare", "refused", "1; DROP TABLE g_values"));
    const auto stored = [](const std::string& name, const char* column = "value") {
        return Requester().GetValue<std::string>("g_values", column, "name", name);
    };
    EXPECT_EQ(stored(Hostile), Hostile);
    // The stored query adds 1 to its argument, so 41 comes back as 42.
    EXPECT_EQ(Data().GlobalValueGetAs("bare", 0), 42);
    EXPECT_EQ(stored(std::string("part ") + Hostile), "part");
    EXPECT_EQ(stored("it's"), "'x'");
    EXPECT_EQ(stored("it's", "type"), "{d}");
    EXPECT_EQ(stored("empty"), "") << "An empty text is not a null";
    EXPECT_FALSE(Data().GlobalValueIsExists("refused"));

    // A write made again, as every throw's save is, parses no SQL, and the library's memory comes from the blocks
    // that the write before gave back: it takes nothing from the heap, and the same write as a text takes more.
    const std::string board(2000, 'b');
    // The first two writes let statements and memory blocks settle; only the third is counted. It
    // writes 2 instead of 1, so it changes the stored value.
    const auto allocations = [&](auto write) {
        write(1);
        write(1);
        const std::int64_t before = Testing::HeapAllocations();
        write(2);
        return Testing::HeapAllocations() - before;
    };
    const std::int64_t kept = allocations([&](int gold) {
        const TransactionScope action;
        Data().GlobalValueSet("gold", gold);
        Data().GlobalTextSet("board text", board);
        Requester().ExecuteNamed("Whole", "board", board);
    });
    // Makes two of the three writes above, but formats and parses each as text. Even with less to
    // do it must take more than four times the allocations.
    const std::int64_t text = allocations([&](int gold) {
        const TransactionScope action;
        Requester().ExecuteQuery(QueriesHolder::GetQuery("GlobalValueSet", "gold", gold, "System.Int32"));
        Requester().ExecuteQuery(QueriesHolder::GetQuery("Whole", "board", board));
    });
    EXPECT_LT(kept * 4, text) << kept << " against " << text;
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(Data().GlobalValueGetAs("gold", 0), 2);
    EXPECT_EQ(Data().GlobalValueTryGet("board text"), DbValue(board));
    EXPECT_EQ(Requester().GetValue<std::string>("g_values", "type", "name", "board text"), "System.String");
}

TEST_F(DataAccessTest, ATextThatHoldsANulCharacterIsFoundAsItWasStored)
{
    // As a store's order id or a link from outside may: written through a parameter, it must be found by its text,
    // however many such bytes it holds.
    for (const std::string& order : {std::string("GPA.1\0.2", 9), "GPA.2" + std::string(600, '\0') + ".2"})
    {
        SCOPED_TRACE(order.size());
        const std::string prefix = order.substr(0, order.find('\0'));
        EXPECT_FALSE(PaymentSystem::PaidOrders::IsPaid(order));
        ASSERT_TRUE(PaymentSystem::PaidOrders::Add(order, "pack"));
        EXPECT_TRUE(PaymentSystem::PaidOrders::IsPaid(order)) << "An order pays once";
        // The prefix, "GPA.1" for the first order, is what remains if the text is cut at its first
        // NUL. It must not count as paid.
        EXPECT_FALSE(PaymentSystem::PaidOrders::IsPaid(prefix));

        TransactionBuilder builder;
        // The same bytes now go through a built script instead of a parameter, and must come back
        // whole.
        builder.AddInsertReplaceQuery("g_values", {0}, {"name", "value", "type"})
            .AddRowValues({prefix, order, "System.String"});
        ASSERT_TRUE(Requester().ExecuteQuery(builder.Build()));
        EXPECT_EQ(Data().GlobalValueTryGet(prefix), DbValue(order));
    }
}

TEST_F(DataAccessTest, StartUpLearnsThatNothingCanBeSaved)
{
    Requester().ExecuteQuery("DROP TABLE querys");
    ExpectError("no such table: querys");
    EXPECT_FALSE(QueriesHolder::Initialize());

    database.Close();
    ExpectError("Error [unable to open database file]");
    // The path treats the database file as a folder, so it cannot be opened. A failed start must
    // leave no instance behind.
    EXPECT_FALSE(DataRequesterLocal::Initialize(database.File() + "/below_a_file.db"));
    EXPECT_EQ(DataRequesterLocal::Instance(), nullptr);
}

} // namespace
} // namespace OrvelEngine
