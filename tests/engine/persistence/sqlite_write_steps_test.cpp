/*
 * Ends a child process at a chosen step of its file writing and checks what it left on the disk.
 * The parent first lets a child run through, to learn the numbered steps, then starts others that
 * die before or after a step. Parent and child are the same test: they share one folder through
 * the environment, and an empty `own` marks the child, which does the work and exits before it can
 * reach the parent's checks. Plan must come before each death, since it sets what the child will
 * read at its start.
 */
#include "engine/diagnostics/logs/log_archive.h"
#include "engine/persistence/sqlite/sqlite_backup_builder.h"
#include "engine/persistence/sqlite/sqlite_connection.h"
#include "engine/resources/zip/zip_reader.h"
#include "platform/os/aside_writes.h"
#include "platform/os/files.h"
#include "platform/os/write_steps.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

namespace OrvelEngine
{
namespace
{

using Database::SQLite::SqliteConnection;
namespace Files = Platform::Files;
namespace WriteSteps = Platform::WriteSteps;

constexpr const char* FolderVariable = "WRITE_STEPS_TEST_FOLDER";

/// A death test's child starts the program afresh, so that it reads the count's variables as a game does, and runs
/// the test again: it takes the folder of the test that started it, and goes straight to the work that it is to die
/// in, whichever of the test's deaths it stands for.
class WriteStepsDeathTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The variable is set only by a parent, so finding it means that this process is a child.
        if (const char* parent = std::getenv(FolderVariable))
        {
            path = parent;
            return;
        }
        own.emplace();
        path = own->Path();
        // Set in the parent's own environment, which the children inherit when they are started.
        setenv(FolderVariable, path.c_str(), 1);
    }
    // The variables last as long as the process, so they are cleared here: the next test's SetUp
    // would otherwise find the folder and take itself for a child.
    void TearDown() override
    {
        for (const char* variable : {FolderVariable, "ORVEL_WRITE_STEPS", "ORVEL_WRITE_STEPS_END"})
        {
            unsetenv(variable);
        }
    }

    /// Counts in the child from here on, and ends it at `end` ("N" or "N+"), or lets it run through if empty.
    void Plan(const std::string& end)
    {
        setenv("ORVEL_WRITE_STEPS", (path / "steps").c_str(), 1);
        if (end.empty())
        {
            unsetenv("ORVEL_WRITE_STEPS_END");
        }
        else
        {
            setenv("ORVEL_WRITE_STEPS_END", end.c_str(), 1);
        }
        // The list of the child before goes, so that Steps reads only the next one's. The first
        // Plan of a test has no such file yet, and Remove must report success for that too.
        ASSERT_TRUE(Files::Remove(path / "steps"));
    }

    // A file that is missing or cannot be read gives the same empty text as an empty file, so
    // callers cannot tell these apart.
    static std::string Text(const std::filesystem::path& file)
    {
        const Platform::Result<std::string> read = Files::ReadText(file);
        return read ? *read : "";
    }

    // Gives the lines of the list the last child left. Only lines closed by a newline count: "1
    // a", newline, "2 b" without one gives a single line.
    std::vector<std::string> Steps() const
    {
        std::vector<std::string> lines;
        const std::string text = Text(path / "steps");
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }

    // Filled in the parent alone; the tests ask it which of the two processes they are in.
    std::optional<Testing::TempFolder> own;
    std::filesystem::path path;
};

TEST_F(WriteStepsDeathTest, EndsAtTheNamedStepOfAFileReplacementEitherSideOfIt)
{
    const auto replace = [this] {
        ASSERT_TRUE(WriteSteps::Enabled());
        // What happens before the count begins is no step.
        ASSERT_TRUE(Files::Write(path / "before", "x"));
        WriteSteps::Begin();
        ASSERT_TRUE(Files::WriteAtomically(path / "kept", "new"));
        // Leaves at once, without destructors or the rest of the test, so the steps listed are
        // those of the work alone.
        _exit(0);
    };
    // The child does its work here and does not come back, which keeps it from planning deaths of
    // its own further down.
    if (!own)
    {
        replace();
    }
    Plan("");
    EXPECT_EXIT(replace(), testing::ExitedWithCode(0), "");
    // Exactly four steps: the write to "before" came ahead of Begin and is not among them, and the
    // rename is the third.
    EXPECT_THAT(Steps(), testing::ElementsAre(testing::StartsWith("1 truncate "), testing::StartsWith("2 write "),
                                              testing::EndsWith("rename " + (path / "kept").string()),
                                              "4 folder-sync " + path.string()));

    // Killed before the rename, the old content stands; killed after it, the new one.
    ASSERT_TRUE(Files::Write(path / "kept", "old"));
    Plan("3");
    EXPECT_EXIT(replace(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Text(path / "kept"), "old");
    // A step is listed before it is carried out, so the run that ended ahead of its third step
    // still shows three lines.
    EXPECT_EQ(Steps().size(), 3u);

    // The killed writer's temporary file goes with the next atomic write to its folder; a running writer's stays.
    const auto temporaries = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
        {
            if (entry.path().extension() == ".tmp")
            {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    };
    ASSERT_EQ(temporaries().size(), 1u);
    // The id in the name is that of this process's parent, which is still running, so the file
    // passes for one that a live writer is busy with.
    const std::string running = "kept." + std::to_string(getppid()) + "-1.atomic.tmp";
    ASSERT_TRUE(Files::Write(path / running, "partial"));
    ASSERT_TRUE(Files::WriteAtomically(path / "other", "x"));
    EXPECT_THAT(temporaries(), testing::ElementsAre(running));
    // Removed by hand, because the atomic writes leave a running writer's file where it is.
    ASSERT_TRUE(Files::Remove(path / running));

    Plan("3+");
    EXPECT_EXIT(replace(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Text(path / "kept"), "new");
}

TEST_F(WriteStepsDeathTest, AFileWrittenAsideIsOnTheDiskBeforeItTakesTheName)
{
    const auto replace = [this] {
        WriteSteps::Begin();
        Files::WriteAtomicallyAside(path / "kept", "new");
        // _exit waits for no work left over, so the write is flushed first.
        Files::FlushAsideWrites();
        _exit(0);
    };
    if (!own)
    {
        replace();
    }
    ASSERT_TRUE(Files::Write(path / "kept", "old"));
    Plan("");
    EXPECT_EXIT(replace(), testing::ExitedWithCode(0), "");
    // Synced before the rename, so that a loss of power never leaves a part of the new content under the name.
    EXPECT_THAT(Steps(),
                testing::ElementsAre(testing::StartsWith("1 truncate "), testing::StartsWith("2 write "),
                                     testing::AllOf(testing::StartsWith("3 sync "), testing::EndsWith(".tmp")),
                                     "4 rename " + (path / "kept").string(), "5 folder-sync " + path.string()));
    EXPECT_EQ(Text(path / "kept"), "new");

    // The sync comes third here, which makes the rename the fourth step: an end at "4" leaves
    // "old" under the name, and one at "4+" leaves "new".
    for (const auto& [end, expected] : {std::pair{"4", "old"}, std::pair{"4+", "new"}})
    {
        ASSERT_TRUE(Files::Write(path / "kept", "old"));
        Plan(end);
        EXPECT_EXIT(replace(), testing::KilledBySignal(SIGKILL), "") << end;
        EXPECT_EQ(Text(path / "kept"), expected) << end;
        // What the killed writer left goes with the next write of its folder.
        ASSERT_TRUE(Files::WriteAtomically(path / "other", "x"));
    }
}

TEST_F(WriteStepsDeathTest, EveryStepOfACommitLeavesTheDatabaseWholeWithTheCommitInOrOut)
{
    const std::string file = (path / "data.db").string();
    // Only the parent makes the database, with the single row 0. It is closed before the copy, so
    // that data.db alone holds all of it and can serve as the start of each round.
    if (own)
    {
        SqliteConnection connection;
        ASSERT_TRUE(connection.Open(file));
        ASSERT_TRUE(connection.ExecuteQuery("CREATE TABLE rows (value); INSERT INTO rows VALUES (0)"));
        ASSERT_TRUE(connection.Close());
        ASSERT_TRUE(Files::Copy(file, path / "start.db"));
    }
    const auto commit = [&file] {
        // Opened before Begin, so what the opening writes is not counted.
        SqliteConnection connection;
        ASSERT_TRUE(connection.Open(file));
        WriteSteps::Begin();
        // The row 0 becomes 0 and 1 by the first insert, then 0, 1, 2 and 3 by the second. A whole
        // commit thus shows 4 rows and none shows 1, while 2 would betray half a transaction.
        ASSERT_TRUE(connection.ExecuteQuery("BEGIN; INSERT INTO rows SELECT value + 1 FROM rows;"
                                            "INSERT INTO rows SELECT value + 2 FROM rows; COMMIT"));
        // Closed within the count, so that the steps of the checkpoint are tried as well.
        connection.Close();
        _exit(0);
    };
    if (!own)
    {
        commit();
    }
    Plan("");
    EXPECT_EXIT(commit(), testing::ExitedWithCode(0), "");
    const size_t count = Steps().size();
    ASSERT_GE(count, 3u) << "the log's write, its sync and the checkpoint's at least";

    // Two children for each step: with 5 steps the ends run "1", "1+", "2" and so on to "5+", ten
    // in all.
    for (size_t step = 1; step <= count; ++step)
    {
        for (const char* side : {"", "+"})
        {
            const std::string end = std::to_string(step) + side;
            // The log and its index go together with the old database; a log left by the last
            // killed child could otherwise be played into the fresh copy.
            ASSERT_TRUE(Files::Remove(file + "-wal"));
            ASSERT_TRUE(Files::Remove(file + "-shm"));
            ASSERT_TRUE(Files::Copy(path / "start.db", file));
            Plan(end);
            EXPECT_EXIT(commit(), testing::KilledBySignal(SIGKILL), "") << end;
            SqliteConnection connection;
            // This opening is the recovery under test: it finds the files just as the killed child
            // left them.
            ASSERT_TRUE(connection.Open(file)) << end;
            EXPECT_EQ(connection.Read<std::string>("PRAGMA integrity_check"), "ok") << end;
            EXPECT_THAT(connection.Read<int>("SELECT COUNT(*) FROM rows"), testing::Optional(testing::AnyOf(1, 4)))
                << end;
        }
    }
}

TEST_F(WriteStepsDeathTest, EveryStepOfPackingLogsKeepsEachLogInItsFileOrInTheArchive)
{
    namespace fs = std::filesystem;
    const fs::path logs = path / "logs";
    const fs::path archivePath = logs / "20260101-120000.zip";
    const std::map<std::string, std::string> texts = {
        {"old.log", "packed at an earlier start"}, {"a.log", "the last run's log"}, {"b.log", "its second part"}};
    // The archive already holds old.log when the packing begins, so the child has to add to an
    // archive, and a log packed earlier is at risk too.
    if (own)
    {
        for (const auto& [name, text] : texts)
        {
            ASSERT_TRUE(Files::Write(logs / name, text));
        }
        LogArchive earlier(archivePath);
        earlier.MoveFileIn(logs / "old.log", "old.log");
        earlier.Close();
        fs::copy(logs, path / "start", fs::copy_options::recursive);
    }
    const auto pack = [&] {
        WriteSteps::Begin();
        LogArchive archive(archivePath);
        archive.MoveFileIn(logs / "a.log", "a.log");
        archive.MoveFileIn(logs / "b.log", "b.log");
        archive.Close();
        _exit(0);
    };
    if (!own)
    {
        pack();
    }
    // Each log's text, from its file or from the archive's entry of its name; the archive must read whole.
    const auto found = [&] {
        std::map<std::string, std::string> kept;
        if (fs::exists(archivePath))
        {
            DovaDiz::ZipReader reader;
            EXPECT_TRUE(reader.OpenFile(archivePath.string()));
            for (const DovaDiz::Models::Entry& entry : reader.GetFiles())
            {
                std::vector<std::uint8_t> bytes(static_cast<size_t>(entry.UnCompressedSize));
                EXPECT_TRUE(reader.ReadEntryToMemory(entry, bytes));
                kept[entry.FileName] = std::string(bytes.begin(), bytes.end());
            }
        }
        // A log may stand in both places after a kill. Its file then wins over the entry, so a
        // file cut short would show as a wrong text. A log in neither place is missing from the
        // map, which then differs from `texts`.
        for (const auto& [name, text] : texts)
        {
            if (const std::string file = Text(logs / name); !file.empty())
            {
                kept[name] = file;
            }
        }
        return kept;
    };
    const auto restart = [&] {
        // The whole folder is removed before the copy, so nothing that a killed packer left is
        // carried into the next round.
        ASSERT_TRUE(Files::Remove(logs));
        fs::copy(path / "start", logs, fs::copy_options::recursive);
    };
    restart();
    Plan("");
    EXPECT_EXIT(pack(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(found(), texts);
    EXPECT_FALSE(fs::exists(logs / "a.log")) << "moved in";
    // Kept in a variable because each Plan below deletes the list, while the messages still need
    // the names of the steps.
    const std::vector<std::string> steps = Steps();
    EXPECT_THAT(steps, testing::Contains(testing::EndsWith("rename " + archivePath.string()))) << "the archive's own";

    for (size_t step = 1; step <= steps.size(); ++step)
    {
        for (const char* side : {"", "+"})
        {
            const std::string end = std::to_string(step) + side;
            restart();
            Plan(end);
            EXPECT_EXIT(pack(), testing::KilledBySignal(SIGKILL), "") << end;
            EXPECT_EQ(found(), texts) << "after the end at " << steps[step - 1] << side;
        }
    }
}

TEST_F(WriteStepsDeathTest, NoStepOfASecretFreeCopyLeavesTheSecretsUnderTheCopysName)
{
    // The copy that goes with the logs or a report: whatever stands under its name is taken as it is.
    const std::string source = (path / "data.db").string();
    const std::filesystem::path copy = path / "logs" / "database.bak.db";
    if (own)
    {
        SqliteConnection connection;
        ASSERT_TRUE(connection.Open(source));
        ASSERT_TRUE(connection.ExecuteQuery(
            "CREATE TABLE g_values (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, value TEXT NOT NULL, "
            R"(type TEXT NOT NULL); INSERT INTO g_values (name, value, type) VALUES ('game_on', )"
            R"('{"playerToken":"tok-5e1f","playerName":"Ann"}', 'String'))"));
        ASSERT_TRUE(connection.Close());
        ASSERT_TRUE(Files::CreateFolder(copy.parent_path()));
    }
    const auto copying = [&] {
        WriteSteps::Begin();
        const bool made = SQLite::CreateSecretFreeCopy(source, copy.string());
        // The exit code carries the result to the parent, so the run that goes through also proves
        // that the copy was made.
        _exit(made ? 0 : 1);
    };
    if (!own)
    {
        copying();
    }
    Plan("");
    EXPECT_EXIT(copying(), testing::ExitedWithCode(0), "");
    // The player's name must be there, or an empty copy would pass the check for the token. Both
    // searches go over the bytes of the file, so a token left in an unused part of it would be
    // found as well.
    EXPECT_NE(Text(copy).find("Ann"), std::string::npos);
    EXPECT_EQ(Text(copy).find("tok-5e1f"), std::string::npos);
    const std::vector<std::string> steps = Steps();
    ASSERT_FALSE(steps.empty());

    // Nothing is restored between the rounds, so each child meets what the one before it left.
    for (size_t step = 1; step <= steps.size(); ++step)
    {
        for (const char* side : {"", "+"})
        {
            const std::string end = std::to_string(step) + side;
            Plan(end);
            EXPECT_EXIT(copying(), testing::KilledBySignal(SIGKILL), "") << end;
            // A copy that does not exist reads as empty and passes: the rule is only that no token
            // stands under this name.
            EXPECT_EQ(Text(copy).find("tok-5e1f"), std::string::npos) << "after the end at " << steps[step - 1] << side;
        }
    }
}

} // namespace
} // namespace OrvelEngine
