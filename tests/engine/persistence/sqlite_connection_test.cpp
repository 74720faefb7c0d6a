/*
 * Runs SqliteConnection and the code built on it against real files in temporary folders: reading
 * values and models, applying numbered schema scripts, backups, the check of a save before it is
 * used, and the syncing of the write-ahead log. Many tests prepare the state on disk by hand, with
 * copied files, raw sqlite3 handles or a renamed log, and then compare what is reported with what
 * is left on disk. Failure handlers go into the shared Container and some tests step the shared
 * clock, so those tests put them back at their end.
 */
#include "engine/core/container.h"
#include "engine/persistence/member_columns.h"
#include "engine/persistence/sqlite/sqlite_connection.h"

#include "engine/persistence/records/database_migration_helper.h"
#include "engine/persistence/save_check.h"
#include "engine/persistence/schema_updater.h"
#include "engine/persistence/sqlite/sqlite_backup_builder.h"
#include "platform/objects/frame.h"
#include "platform/os/disk_faults.h"
#include "platform/os/files.h"
#include "platform/time/clock.h"
#include "tests/support/log_watch.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace OrvelEngine
{
namespace
{

using DataAccessLayer::DatabaseMigrationHelper;
using Database::Schema::SchemaScript;
using Database::Schema::SchemaUpdater;
using Database::SQLite::SqliteConnection;
using testing::ElementsAre;
using Testing::ExpectError;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

class SqliteConnectionTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(connection.Open(file)); }

    // Each call builds a new updater, as a new start of the game would, so what has already been
    // applied must be read back from the database.
    bool Update(std::vector<SchemaScript> scripts)
    {
        return SchemaUpdater("profile", "version", connection, [&](const std::string&) { return scripts; })
            .ExecuteUpdate();
    }

    /// A script that leaves its name in the table `ran`.
    static SchemaScript Script(const std::string& name)
    {
        // The row is added on each run, so a script that ran twice would show up twice in `ran`.
        // The table is created if needed, so any script can be the first.
        return {name, "CREATE TABLE IF NOT EXISTS ran (name); INSERT INTO ran VALUES ('" + name + "')"};
    }

    std::vector<std::string> ScriptsRun() { return connection.ReadColumn<std::string>("SELECT name FROM ran"); }

    // The order of these members matters: `file` is built from `folder`, and destruction runs
    // backwards, so the connection is gone before the folder that holds its file.
    Testing::TempFolder folder;
    std::string file = folder / "database.db";
    SqliteConnection connection;
};

TEST(DbValueTest, ConvertsOnlyWhatKeepsItsMeaning)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(DbValue(2.5).As<int>(), 2);
    EXPECT_EQ(DbValue(3.5).As<int>(), 4);
    EXPECT_EQ(DbValue(" -12 ").As<int>(), -12);
    EXPECT_EQ(DbValue("tRUE").As<bool>(), true);
    EXPECT_EQ(DbValue(5).As<std::string>(), "5");
    // 1 << 31 is 2147483648, one above the largest int, and 2147483647.5 would round up to the
    // same number. Text with a fraction is refused, although a number with a fraction is rounded.
    for (const DbValue& noInt : {DbValue(std::int64_t{1} << 31), DbValue(2147483647.5), DbValue("1.5"), DbValue(NAN),
                                 DbValue(), DbValue(DbValue::Blob{1})})
    {
        EXPECT_EQ(noInt.As<int>(), std::nullopt) << noInt.ToText();
    }
}

TEST_F(SqliteConnectionTest, ColumnsAreThoseOfTheFirstStatement)
{
    const ColumnTable table = connection.ReadColumnsToDictionary(
        "-- two selections\nSELECT 4294967301 AS a, 4294967301 AS b_long; SELECT 'x', NULL, 3; SELECT 0.5; ");
    // Later statements add their cells by position: the third cell of the second one has no column
    // and is dropped, and the last one reaches "a" alone. 4294967301 is 2^32 + 5, so "a" keeps the
    // low 32 bits, 5, while "b_long" keeps the whole number.
    EXPECT_THAT(table.at("a"), ElementsAre(DbValue(5), DbValue("x"), DbValue(0.5)));
    EXPECT_THAT(table.at("b_long"), ElementsAre(DbValue(4294967301), DbValue()));

    // A selection without rows still names its columns, whereas a text without a statement gives
    // no columns at all.
    EXPECT_THAT(connection.ReadColumnsToDictionary("SELECT 1 AS a WHERE 0"), ElementsAre(Pair("a", IsEmpty())));
    EXPECT_THAT(connection.ReadColumnsToDictionary(" /* nothing */ "), IsEmpty());

    ExpectError("no such table");
    // The row read before the failing statement is kept. Two columns of one name would share a
    // key, so that selection gives nothing.
    EXPECT_EQ(connection.ReadColumnsToDictionary("SELECT 1 AS a; SELECT * FROM missing").at("a").size(), 1u);
    ExpectError("two columns named");
    EXPECT_THAT(connection.ReadColumnsToDictionary("SELECT 1 AS a, 2 AS a"), IsEmpty());
}

TEST_F(SqliteConnectionTest, EachCellIsReadByItsOwnStorageClass)
{
    EXPECT_THAT(connection.ReadColumn<std::string>("VALUES (NULL), (5), ('abc')"), ElementsAre("", "5", "abc"));
    // Cells convert one by one, whatever the other rows hold: the number 1 becomes the key "1",
    // the text '7' the value 7, and NULL becomes 0.
    EXPECT_THAT((connection.ReadRowsToDictionary<std::string, int>("VALUES (1, NULL), ('b', '7')")),
                ElementsAre(Pair("1", 0), Pair("b", 7)));

    ExpectError("ReadRowsToDictionary incorrect column count 3");
    EXPECT_THAT((connection.ReadRowsToDictionary<int, int>("SELECT 1, 2, 3")), IsEmpty());
}

TEST_F(SqliteConnectionTest, ASingleValueMustBeOfTheRightStorageClass)
{
    // Reading ends with the first statement, so the table that does not exist in the second one
    // causes no error.
    EXPECT_EQ(connection.Read<int>("SELECT 1; SELECT * FROM never_run"), 1);
    EXPECT_EQ(connection.Read<std::string>("SELECT NULL"), "");
    // There is no conversion between storage classes here: an integer 1 is not a double. The next
    // case shows that a first statement without rows gives nothing, instead of passing on to the
    // second.
    EXPECT_EQ(connection.Read<double>("SELECT 1"), std::nullopt);
    EXPECT_EQ(connection.Read<int>("SELECT 1 WHERE 0; SELECT 2"), std::nullopt);
    EXPECT_EQ(connection.TryRead<int>("SELECT * FROM missing").result, Database::ResultCode::Error);
}

struct Pet
{
    std::string name;
    // Differs from 0, so that a cell that could not be converted can be told from a column that
    // was never read.
    int age = -1;
    std::optional<int> legs;
    bool tame = true;

    static Columns<Pet> ColumnNames()
    {
        return {{"name", &Pet::name}, {"age", &Pet::age}, {"legs", &Pet::legs}, {"tame", &Pet::tame}};
    }
};

TEST_F(SqliteConnectionTest, RowsFillModelsByColumnName)
{
    ExpectError("not filled all model \"Pet\" properties: tame");
    ExpectError("Can't map property by index \"1\"");
    const auto pets = connection.ReadRowsToModel<Pet>(
        "SELECT 0 AS extra, 3 AS age, 7 AS name, NULL AS legs UNION ALL SELECT 0, 'old', 'Rex', 4");

    ASSERT_EQ(pets.size(), 2u);
    EXPECT_THAT(pets[0], testing::FieldsAre("7", 3, std::nullopt, true));
    // 'old' is no number, so the age becomes 0 and not the default -1. "tame" has no column and
    // keeps its default true, and "extra" has no member and is passed over.
    EXPECT_THAT(pets[1], testing::FieldsAre("Rex", 0, 4, true));
}

/// Lists its members once: "Name" fills the column "name".
struct Kennel
{
    std::string Name;
    std::int64_t Since = 0;

    // Each call on the list must return something that can be called again, since the members are
    // chained in one expression.
    template <class List>
    static void Members(List& list)
    {
        list("Name", &Kennel::Name)("Since", &Kennel::Since);
    }
    static Columns<Kennel> ColumnNames() { return ColumnsFromMembers<Kennel>(); }
};

TEST_F(SqliteConnectionTest, AModelThatListsItsMembersOnceIsFilledFromTheLowerCaseColumns)
{
    // The second round shows that filling the model does not depend on being the first read of its
    // type. The number needs more than 32 bits, so a narrowed "Since" would be noticed.
    for (int read = 0; read < 2; ++read)
    {
        const auto kennels = connection.ReadRowsToModel<Kennel>("SELECT 1700000000000 AS since, 'North' AS name");
        ASSERT_EQ(kennels.size(), 1u);
        EXPECT_THAT(kennels[0], testing::FieldsAre("North", 1700000000000));
    }
}

TEST_F(SqliteConnectionTest, ScriptsRunOnceAndInTheOrderOfTheirNumbers)
{
    // Sorted as text, "10_c" would come before "2_b"; the numbers put it after. Script 0 does not
    // run even on a new database.
    EXPECT_TRUE(Update({Script("10_c"), Script("2_b"), Script("1_a"), Script("0_never")}));
    // The database stands at 10, so just 11_d runs. Two scripts numbered 2 do no harm here,
    // because both lie below the stored version.
    EXPECT_TRUE(Update({Script("11_d"), Script("2_b"), Script("2_old_duplicate")}));
    EXPECT_THAT(ScriptsRun(), ElementsAre("1_a", "2_b", "10_c", "11_d"));
    EXPECT_EQ(Testing::LogCount("Database is up to date."), 0);

    EXPECT_TRUE(Update({Script("11_d")}));
    EXPECT_EQ(Testing::LogCount("Database is up to date."), 1);
}

TEST_F(SqliteConnectionTest, AFailingScriptIsUndoneAndTriedAgainNextTime)
{
    ExpectError("syntax error");
    ExpectError("Can't apply schema version 00004");
    // The failing script brings its own BEGIN and has already inserted 'half' when it breaks. That
    // row is undone, script 3 stays applied, and script 5 is not tried after the failure.
    EXPECT_FALSE(
        Update({Script("3_a"), {"4_b", "BEGIN; INSERT INTO ran VALUES ('half'); oops; COMMIT;"}, Script("5_c")}));
    EXPECT_THAT(ScriptsRun(), ElementsAre("3_a"));

    // The stored version is still 3, so the corrected script 4 runs now, followed by 5.
    EXPECT_TRUE(Update({Script("3_a"), Script("4_b"), Script("5_c")}));
    EXPECT_THAT(ScriptsRun(), ElementsAre("3_a", "4_b", "5_c"));
}

TEST_F(SqliteConnectionTest, ADoubtfulUpdateFailsAndRunsNothing)
{
    ASSERT_TRUE(Update({Script("1_a")}));

    ExpectError("Incorrect SQL script file naming. 3");
    // "3" lacks the underscore and name. The names are checked before anything runs, so the valid
    // 2_b is held back too.
    EXPECT_FALSE(Update({Script("2_b"), Script("3")}));
    ExpectError("SQL script duplicate. 02_c");
    // "2" and "02" are the same number, and both scripts are still to run, so their order would be
    // undecided.
    EXPECT_FALSE(Update({Script("2_b"), Script("02_c")}));

    // An unreadable version must not be taken for a new database, or script 1 would run a second
    // time.
    connection.ExecuteQuery("UPDATE schema SET value = 'one'");
    ExpectError("'one' is not a number");
    EXPECT_FALSE(Update({Script("1_a")}));
    connection.ExecuteQuery("ALTER TABLE schema RENAME COLUMN value TO other");
    ExpectError("Can't read the schema version. [SQL logic error]");
    EXPECT_FALSE(Update({Script("1_a")}));

    EXPECT_THAT(ScriptsRun(), ElementsAre("1_a"));
    EXPECT_EQ(Testing::LogCount("up to date"), 0);
}

TEST_F(SqliteConnectionTest, AFileThatIsNoDatabaseIsReportedAndLeftAlone)
{
    const std::string other = folder / "letter.db";
    // Long enough to hold a whole SQLite header, but without the signature, so SQLite refuses the
    // content rather than taking the file for an empty database.
    const std::string text(4000, 'x');
    ASSERT_TRUE(Files::Write(other, text));

    EXPECT_THAT(DatabaseMigrationHelper::TryFetchPrevVersion(other).error, HasSubstr("file is not a database"));
    ExpectError("file is not a database");
    connection.Open(other);
    EXPECT_FALSE(Update({Script("1_a")}));
    connection.Close();

    // Compared after Close, so that whatever the connection might still have written would be
    // seen.
    EXPECT_EQ(*Files::ReadText(other), text);
}

TEST_F(SqliteConnectionTest, ThePreviousVersionMayBeAbsentWithoutAnError)
{
    const auto fetch = [](const std::string& path) { return DatabaseMigrationHelper::TryFetchPrevVersion(path); };
    const auto absent = testing::FieldsAre(std::nullopt, "", false);

    // Absence has three stages: no file, a database without the table, and a table without the
    // row. Each gives no version and an empty error text.
    EXPECT_THAT(fetch(folder / "none.db"), absent);
    EXPECT_THAT(fetch(file), absent);
    connection.ExecuteQuery("CREATE TABLE g_values (name, value)");
    EXPECT_THAT(fetch(file), absent);
    connection.ExecuteQuery("INSERT INTO g_values VALUES ('app_version', '1.0.2')");
    connection.Close();
    EXPECT_THAT(fetch(file), testing::FieldsAre("1.0.2", "", false));
}

TEST_F(SqliteConnectionTest, ABackupHoldsWhatWasCommittedAndWaitsOutALock)
{
    Clock::UseSteppedTime(DateTime(2030, 1, 1));
    const std::string copyFile = folder / "copy.db";
    const SQLite::SqliteBackupBuilder backup(file, copyFile);
    // The second insert stays in an open transaction, so the first backup must hold the 1 alone.
    connection.ExecuteQuery("CREATE TABLE t (n); INSERT INTO t VALUES (1); BEGIN; INSERT INTO t VALUES (2)");

    ASSERT_TRUE(backup.CreateBackup());
    SqliteConnection copy;
    copy.Open(copyFile);
    EXPECT_THAT(copy.ReadColumn<int>("SELECT n FROM t"), ElementsAre(1));

    connection.ExecuteQuery("COMMIT");
    // The lock is on the backup's target. The direct call gives up as Busy, while the asynchronous
    // one below stays pending.
    copy.ExecuteQuery("BEGIN EXCLUSIVE");
    ExpectError("Incorrect database state: Busy");
    EXPECT_FALSE(backup.CreateBackup());

    const Routine<bool> waiting = backup.CreateBackupAsync();
    EXPECT_FALSE(waiting.IsDone());
    copy.ExecuteQuery("COMMIT");
    // With stepped time the waiting backup goes on when the clock and a frame are moved by hand.
    // The lock is released before that, so the next attempt succeeds.
    Clock::Advance(0.3);
    Frame::Step(0.3f);
    EXPECT_TRUE(waiting.Result());
    EXPECT_THAT(copy.ReadColumn<int>("SELECT n FROM t"), ElementsAre(1, 2));

    ExpectError("Can't create database for backup. Cantopen");
    EXPECT_FALSE(SQLite::SqliteBackupBuilder(file, folder / "missing/copy.db").CreateBackup());
    Clock::UseSystemTime();
}

/// What a kill leaves of a save at this moment: the file and its log, as they are on disk.
std::map<std::string, std::string> LeftByAKill(const std::string& file)
{
    // The keys are the suffixes, "" for the database itself, and a file that does not exist gets
    // no entry.
    std::map<std::string, std::string> left;
    for (const char* suffix : {"", "-wal"})
    {
        if (const auto bytes = Files::ReadText(file + suffix))
        {
            left[suffix] = *bytes;
        }
    }
    return left;
}

// Everything is removed first, so a file missing from `left` is missing on disk too. The "-shm"
// index belongs to the log being replaced; SQLite builds a new one from the log it finds. An
// ASSERT in here ends this function but not the calling test.
void PutBack(const std::string& file, const std::map<std::string, std::string>& left)
{
    for (const char* suffix : {"", "-wal", "-shm"})
    {
        std::filesystem::remove(file + suffix);
    }
    for (const auto& [suffix, bytes] : left)
    {
        ASSERT_TRUE(Files::Write(file + suffix, bytes));
    }
}

TEST(SaveCheck, ALogStaysItsFilesThroughKillsAndCheckpointsAndNoOtherFilesIs)
{
    // Whether the writer syncs its commits itself or leaves them, and the checkpoints, to its syncer.
    for (const bool aside : {false, true})
    {
        SCOPED_TRACE(aside ? "synced aside" : "synced by the writer");
        const Testing::TempFolder folder;
        const std::string file = (folder / "data.db").string();
        const std::string payload(3000, 'p');
        std::map<std::string, std::string> foreign;
        // Counts across all runs, as each run goes on from the files its predecessor left: 5, 10,
        // 100, 105, 110 and finally 200 rows.
        int rows = 0;
        for (int run = 0; run < 6; ++run)
        {
            SCOPED_TRACE(run);
            SqliteConnection writer;
            if (aside)
            {
                writer.SyncAside();
            }
            ASSERT_TRUE(writer.Open(file, false));
            // A save of the game: the schema updater makes its table first.
            ASSERT_TRUE(writer.ExecuteQuery("CREATE TABLE IF NOT EXISTS schema (key PRIMARY KEY, value)"));
            ASSERT_TRUE(writer.ExecuteQuery("CREATE TABLE IF NOT EXISTS t (x)"));
            const auto stampBefore = SqliteConnection::FileStamp(file);
            // Enough pages for a checkpoint or two, and a kill at a different point of each run.
            const bool checkpoints = run % 3 == 2;
            for (int row = 0; row < (checkpoints ? 90 : 5); ++row)
            {
                ASSERT_TRUE(writer.ExecuteQuery("INSERT INTO t VALUES ('" + payload + "')"));
                ++rows;
            }
            // Lets the syncer finish, so that its checkpoint is in the file before the stamp is
            // compared and the files are copied.
            writer.FlushSyncs();
            if (checkpoints)
            {
                EXPECT_NE(SqliteConnection::FileStamp(file), stampBefore) << "No checkpoint copied the log back";
            }
            // Copied while the writer is open: when the last connection closes, SQLite normally
            // folds the log into the file and deletes it, and there would be nothing left to test.
            const auto left = LeftByAKill(file);
            ASSERT_TRUE(left.contains("-wal"));
            if (run == 2)
            {
                foreign = left;
            }
            writer.Close(false);
            // Closing may have changed the files, so the state of the kill is laid over them
            // again.
            PutBack(file, left);
            EXPECT_TRUE(Database::SaveCheck::Check(file)) << Database::SaveCheck::Check(file).problem;
            SqliteConnection reader(Database::SQLite::OpenFlags::OpenReadonly);
            ASSERT_TRUE(reader.Open(file, false));
            EXPECT_EQ(reader.Read<int>("SELECT count(*) FROM t"), rows);
        }

        // A log from earlier in the same save's life no longer fits its file.
        PutBack(file, {{"", LeftByAKill(file).at("")}, {"-wal", foreign.at("-wal")}});
        EXPECT_FALSE(Database::SaveCheck::Check(file));
    }
}

TEST(SaveCheck, ALogStaysItsFileWhileCommitsComeFasterThanTheCheckpoints)
{
    const Testing::TempFolder folder;
    const std::string file = (folder / "data.db").string();
    SqliteConnection writer;
    writer.SyncAside();
    ASSERT_TRUE(writer.Open(file, false));
    ASSERT_TRUE(writer.ExecuteQuery("CREATE TABLE schema (key PRIMARY KEY, value); CREATE TABLE t (x)"));
    constexpr int Rows = 50;
    for (int row = 0; row < Rows; ++row)
    {
        ASSERT_TRUE(writer.ExecuteQuery("INSERT INTO t VALUES (randomblob(3000))"));
    }
    // Each checkpoint of the syncer meets commits that came in while it ran. Whenever a kill comes, the stamp in the
    // file must be one of the two that the log gives, or the next start takes the log for another copy's.
    for (int write = 0; write < 20000; ++write)
    {
        // The updates go round the 50 rows: write 0 changes row 1, write 49 row 50 and write 50
        // row 1 again. The table keeps its size while the log keeps receiving pages.
        ASSERT_TRUE(
            writer.ExecuteQuery("UPDATE t SET x = randomblob(3000) WHERE rowid = " + std::to_string(write % Rows + 1)));
        // Both numbers are read through the writer's connection and so include what is still in
        // the log, whereas FileStamp looks at the database file itself.
        const auto stamp = writer.Read<std::int64_t>("PRAGMA user_version");
        const auto previous = writer.Read<std::int64_t>("PRAGMA application_id");
        // Read last: a checkpoint only ever brings the file nearer to the log. One that is writing the header may be
        // read halfway, so what the file holds is what it holds twice over.
        const auto fits = [&](const std::optional<std::int64_t>& own) {
            return !own || own == stamp || own == previous;
        };
        const auto own = SqliteConnection::FileStamp(file);
        // The second reading is made when the first does not fit: a half-written header is gone by
        // then, a wrong stamp is not. `own` has a value whenever the message is built, because
        // `fits` accepts an empty one.
        ASSERT_TRUE(fits(own) || fits(SqliteConnection::FileStamp(file)))
            << "After write " << write << " the file holds " << *own << ", the log " << *stamp << " and " << *previous;
    }
    writer.Close(false);
}

TEST(SaveCheck, TwoDamagedSavesSetAsideInOneSecondAreBothKept)
{
    const Testing::TempFolder folder;
    const std::string file = (folder / "data.db").string();
    // The clock stands still, so all three saves ask for the same name and the later ones have to
    // take "-2" and "-3".
    Clock::UseSteppedTime(DateTime(2030, 1, 1));
    std::vector<std::string> kept;
    for (const std::string text : {"first damaged save", "second damaged save", "third damaged save"})
    {
        ASSERT_TRUE(Files::WriteAtomically(file, text));
        // Moves the damaged file away, which frees its name for the next round.
        const Database::SaveCheck::Outcome outcome = Database::SaveCheck::CheckAndKeep(file);
        ASSERT_EQ(outcome.failure, Database::StorageFailure::Damaged) << outcome.problem;
        EXPECT_FALSE(Files::IsFile(file));
        kept.push_back(outcome.keptAs);
        EXPECT_EQ(Files::ReadText(outcome.keptAs).ValueOr(""), text);
    }
    Clock::UseSystemTime();
    EXPECT_THAT(kept, ElementsAre((folder / "data-2030-01-01-000000.db").string(),
                                  (folder / "data-2030-01-01-000000-2.db").string(),
                                  (folder / "data-2030-01-01-000000-3.db").string()));
}

TEST(SaveCheck, ASaveThatAnotherProgramHoldsLockedIsLeftWhereItIs)
{
    const Testing::TempFolder folder;
    const std::string file = (folder / "data.db").string();
    SqliteConnection holder;
    ASSERT_TRUE(holder.Open(file, false));
    ASSERT_TRUE(holder.ExecuteQuery("CREATE TABLE schema (key PRIMARY KEY, value); CREATE TABLE t (x)"));
    // In exclusive locking mode a write keeps its lock after the commit, and shuts every reader out.
    ASSERT_TRUE(holder.ExecuteQuery("PRAGMA locking_mode=EXCLUSIVE; INSERT INTO t VALUES (1)"));

    const Database::SaveCheck::Outcome locked = Database::SaveCheck::CheckAndKeep(file);
    // A lock says nothing about the content, so the result is not Damaged and the save keeps its
    // name. Setting it aside would cost the player a good save.
    EXPECT_EQ(locked.failure, Database::StorageFailure::Unwritable) << locked.problem;
    EXPECT_THAT(locked.keptAs, IsEmpty());
    EXPECT_TRUE(Files::IsFile(file));
    holder.Close(false);

    // The same file passes once the holder has let go, which shows that the lock was the sole
    // obstacle.
    EXPECT_TRUE(Database::SaveCheck::Check(file)) << Database::SaveCheck::Check(file).problem;
    SqliteConnection reader(Database::SQLite::OpenFlags::OpenReadonly);
    ASSERT_TRUE(reader.Open(file, false));
    EXPECT_EQ(reader.Read<int>("SELECT x FROM t"), 1);
}

/// What a process ended in the middle of a write leaves of a database in rollback mode: pages of the write already in
/// the file, and the journal that undoes them. `rows` is what it held before the write began.
std::map<std::string, std::string> LeftInsideAWrite(const std::string& file, int rows)
{
    sqlite3* database = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    // The recursive query counts from 1 to `rows` and stores 500 random bytes for each number. The
    // unfinished update writes 600 bytes, so the length of a value tells the old rows from the
    // new.
    const std::string fill = "PRAGMA journal_mode=DELETE; CREATE TABLE t (x); WITH n(i) AS (SELECT 1 UNION ALL SELECT "
                             "i + 1 FROM n WHERE i < " +
                             std::to_string(rows) + ") INSERT INTO t SELECT randomblob(500) FROM n";
    EXPECT_EQ(sqlite3_exec(database, fill.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // A cache of a few pages spills the write into the file long before its commit.
    EXPECT_EQ(sqlite3_exec(database, "PRAGMA cache_size=2; BEGIN; UPDATE t SET x = randomblob(600)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // Read before the rollback, while the changed pages and the journal that undoes them are both
    // on disk.
    std::map<std::string, std::string> left;
    for (const char* suffix : {"", "-journal"})
    {
        left[suffix] = Files::ReadText(file + suffix).ValueOr("");
    }
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(database);
    // Guards the setup: had the write stayed in the cache, the tests that use these files would
    // prove nothing.
    EXPECT_GT(left.at("-journal").size(), 512U) << "The write did not reach the file";
    return left;
}

TEST(SaveCheck, AJournalOfAnUnfinishedWriteIsSetAsideWithItsSaveAndNeitherIsChanged)
{
    constexpr int Rows = 200;
    const Testing::TempFolder folder;
    const std::string file = (folder / "data.db").string();
    const std::map<std::string, std::string> unfinished = LeftInsideAWrite((folder / "other.db").string(), Rows);
    // The file is read after Close, since until then the rows may be in the log alone. EXPECT is
    // used because ASSERT cannot leave a function that returns a value.
    const std::string save = [&] {
        SqliteConnection writer;
        EXPECT_TRUE(writer.Open(file, false));
        EXPECT_TRUE(writer.ExecuteQuery("CREATE TABLE schema (key PRIMARY KEY, value)"));
        EXPECT_TRUE(writer.ExecuteQuery("INSERT INTO schema VALUES ('engine_version', '8')"));
        writer.Close(false);
        return Files::ReadText(file).ValueOr("");
    }();
    // A read-only check may not undo the write, and a writer would put another database's pages into the save.
    const struct
    {
        const char* name;
        std::map<std::string, std::string> files;
    } cases[] = {
        {"the database's own journal", unfinished},
        {"another database's journal beside the save", {{"", save}, {"-journal", unfinished.at("-journal")}}},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        // Set again for each case, so that both expect the same kept name. This works because the
        // kept files are deleted at the end of the round; otherwise the second case would get a
        // name ending in "-2".
        Clock::UseSteppedTime(DateTime(2030, 1, 1));
        for (const auto& [suffix, bytes] : each.files)
        {
            ASSERT_TRUE(Files::Write(file + suffix, bytes));
        }
        const Database::SaveCheck::Outcome outcome = Database::SaveCheck::CheckAndKeep(file);
        Clock::UseSystemTime();
        ASSERT_EQ(outcome.failure, Database::StorageFailure::Damaged) << outcome.problem;
        ASSERT_EQ(outcome.keptAs, (folder / "data-2030-01-01-000000.db").string());
        EXPECT_FALSE(Files::IsFile(file));
        EXPECT_FALSE(Files::IsFile(file + "-journal"));
        for (const auto& [suffix, bytes] : each.files)
        {
            // The journal must follow its database to the new name,
            // "data-2030-01-01-000000.db-journal", and equal bytes show that the check rolled
            // nothing back.
            EXPECT_EQ(Files::ReadText(outcome.keptAs + suffix).ValueOr(""), bytes) << suffix;
        }
        // With the damaged save out of the way there is no file at all, and that passes the check.
        EXPECT_TRUE(Database::SaveCheck::Check(file)) << "The next start cannot begin a new game";
        for (const char* suffix : {"", "-journal"})
        {
            std::filesystem::remove(outcome.keptAs + suffix);
        }
    }
    // Kept beside its journal under its new name, the database is whole again as it was before the write.
    for (const auto& [suffix, bytes] : unfinished)
    {
        ASSERT_TRUE(Files::Write(file + suffix, bytes));
    }
    const Database::SaveCheck::Outcome kept = Database::SaveCheck::CheckAndKeep(file);
    SqliteConnection reader;
    // A connection that may write makes SQLite roll the journal back on first use, which it finds
    // by the database's new name. All 200 rows then have their 500 bytes again.
    ASSERT_TRUE(reader.Open(kept.keptAs, false));
    EXPECT_EQ(reader.Read<std::string>("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(reader.Read<int>("SELECT count(*) FROM t WHERE length(x) = 500"), Rows);
}

/// Records the storage failures that the connection reports.
class RecordedFailures final : public Database::IDatabaseErrorHandler
{
public:
    void EngineInitialized() override {}
    void InsufficientStorageErrorOccurred() override {}
    // Keeps the kind of failure and the path, in the order of arrival; the message text is
    // dropped.
    void StorageFailureOccurred(Database::StorageFailure failure, const std::string& path, const std::string&) override
    {
        failures.emplace_back(failure, path);
    }
    bool TryShowAlertDialog() override { return false; }

    std::vector<std::pair<Database::StorageFailure, std::string>> failures;
};

TEST(LogSyncer, ASyncThatFailsStopsTheNextWriteWithTheStorageAlert)
{
    const Testing::TempFolder folder;
    const std::string file = (folder / "data.db").string();
    RecordedFailures recorded;
    // The container gets the address of a local object, so Dispose has to run before the test
    // returns.
    Container::Register<Database::IDatabaseErrorHandler>(&recorded);
    SqliteConnection writer;
    writer.SyncAside();
    ASSERT_TRUE(writer.Open(file, false));
    ASSERT_TRUE(writer.ExecuteQuery("CREATE TABLE t (x); INSERT INTO t VALUES (1)"));
    writer.FlushSyncs();

    // The log stays open under another name, and its own name leads nowhere: the syncer cannot reach it.
    const std::string log = file + "-wal";
    std::filesystem::rename(log, log + ".moved");
    // The link's target is its own name, so opening it fails, while the writer goes on using the
    // log it already holds open.
    std::filesystem::create_symlink(std::filesystem::path(log).filename(), log);
    EXPECT_TRUE(writer.ExecuteQuery("INSERT INTO t VALUES (2)")) << "The commit itself reached the file";
    writer.FlushSyncs();
    // The failed sync is not reported at once; it waits for the next write.
    EXPECT_THAT(recorded.failures, IsEmpty());

    ExpectError("the log could not be put on the disk");
    EXPECT_FALSE(writer.ExecuteQuery("INSERT INTO t VALUES (3)"));
    // Further writes are refused as well, but the failure is reported once. Reading still works
    // and shows the two committed rows.
    EXPECT_FALSE(writer.ExecuteQuery("INSERT INTO t VALUES (4)"));
    EXPECT_THAT(recorded.failures, ElementsAre(Pair(Database::StorageFailure::Damaged, file)));
    EXPECT_THAT(writer.ReadColumn<int>("SELECT x FROM t"), ElementsAre(1, 2));

    // The log gets its name back before Close, so that the connection ends with its files where
    // they belong.
    std::filesystem::remove(log);
    std::filesystem::rename(log + ".moved", log);
    writer.Close(false);
    Container::Dispose();
}

TEST(LogSyncer, AWriteWaitsForALockThatIsHeldForAMoment)
{
    const Testing::TempFolder folder;
    const std::string file = (folder / "data.db").string();
    SqliteConnection writer;
    writer.SyncAside();
    ASSERT_TRUE(writer.Open(file, false));
    ASSERT_TRUE(writer.ExecuteQuery("CREATE TABLE t (x)"));

    // As the syncer's own connection takes the log's locks for a moment, to checkpoint or to read the log's index anew.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Takes the write lock at once, without waiting for a first change, so the insert below is
    // sure to meet it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(writer.ExecuteQuery("INSERT INTO t VALUES (1)"));
    // The thread uses the `other` handle, so it must have ended before the handle is closed.
    release.join();
    sqlite3_close_v2(other);
    EXPECT_THAT(writer.ReadColumn<int>("SELECT x FROM t"), ElementsAre(1));
    writer.Close(false);
}

TEST(StorageFailures, AConnectionToAnotherFileLogsItsFailuresButStopsNoSaving)
{
    const Testing::TempFolder folder;
    const std::string file = (folder / "letter.db").string();
    ASSERT_TRUE(Files::Write(file, std::string(4000, 'x')));
    RecordedFailures recorded;
    Container::Register<Database::IDatabaseErrorHandler>(&recorded);
    // The quiet connection has to come first: `recorded` is not cleared between the rounds, so a
    // failure from the other one would still be in it.
    for (const bool ownProgress : {false, true})
    {
        SqliteConnection reader;
        if (!ownProgress)
        {
            reader.KeepStorageFailuresToItself();
        }
        // Opening succeeds even on a file of plain text, and the failure comes with the first
        // query. It is logged in both rounds, but it reaches the handler in the second alone.
        ASSERT_TRUE(reader.Open(file, false));
        ExpectError("file is not a database");
        EXPECT_FALSE(reader.ExecuteQuery("SELECT * FROM sqlite_schema"));
        EXPECT_EQ(recorded.failures.empty(), !ownProgress);
        reader.Close(false);
    }
    Container::Dispose();
}

TEST(StorageFailures, ACopyForTheLogsOrAReportThatCannotBeWrittenStopsNoSaving)
{
    const Testing::TempFolder folder;
    const std::string save = (folder / "data.db").string();
    {
        // The block ends the connection before the copy is made, so the save is complete in its
        // file.
        SqliteConnection connection;
        ASSERT_TRUE(connection.Open(save, false));
        ASSERT_TRUE(connection.ExecuteQuery(
            "CREATE TABLE g_values (id INTEGER PRIMARY KEY, name TEXT UNIQUE, value TEXT, type TEXT); "
            R"(INSERT INTO g_values (name, value, type) VALUES ('game_on', '{"jwt":"tok-5e1f"}', 'System.String'))"));
        ASSERT_TRUE(connection.Close(false));
    }
    const std::filesystem::path reports = folder / "reports";
    ASSERT_TRUE(Files::CreateFolder(reports));
    RecordedFailures recorded;
    Container::Register<Database::IDatabaseErrorHandler>(&recorded);

    // The copy is made, but the room for taking its secrets out is not there.
    Platform::DiskFaults::MarkFull(reports.string(), Platform::DiskFaults::Step::Write);
    Testing::AllowError("Error [");
    ExpectError("keeps its secrets");
    EXPECT_FALSE(SQLite::CreateSecretFreeCopy(save, (reports / "data.db").string()));
    // The marks are not tied to this test's objects, so they are lifted here, or later writes
    // under that folder would fail too.
    Platform::DiskFaults::FreeAll();

    EXPECT_THAT(recorded.failures, IsEmpty()) << "The player's own save is as writable as before";
    // A copy whose secrets could not be taken out must not stay among the reports, so the failed
    // attempt has to remove it.
    EXPECT_FALSE(Files::IsFile(reports / "data.db"));
    Container::Dispose();
}

} // namespace
} // namespace OrvelEngine
