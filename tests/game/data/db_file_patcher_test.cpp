/*
 * Runs DbFilePatcher on a temporary folder that serves as both data and content folder, with a
 * patch packed under the player's id. The fixture is itself the registered holder of that id. Save
 * makes database bytes, Ship packs them as the patch, and Patch puts a database in place, runs the
 * patcher and returns what is left. The tests pin down when the patch replaces the database and
 * when it must leave both database and log alone.
 */
#include "game/data/db_file_patcher.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/player_id_holder.h"
#include "engine/persistence/sqlite/sqlite_connection.h"
#include "engine/resources/builtin_assets.h"
#include "engine/resources/zip/zip_writer.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "tests/support/log_watch.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>

namespace Game::Helpers
{
namespace
{

using ResourceSystem::BuiltinAssets;

class DbFilePatcherTest : public testing::Test, public IPlayerIdHolder
{
protected:
    void SetUp() override
    {
        Folders::SetData(folder.Path());
        Folders::SetContent(folder.Path());
        patched = Save("CREATE TABLE schema (key PRIMARY KEY, value); INSERT INTO schema VALUES ('game_version', 1)");
        Ship(patched);
        Container::Register<IPlayerIdHolder>(this);
        file = AppPaths::DatabaseFile();
    }

    void TearDown() override
    {
        // Container, assets, settings and folders outlast the fixture, so a stored version or
        // player would reach the next test.
        Container::Dispose();
        BuiltinAssets::Reset();
        Settings::DeleteAll();
        Folders::SetData({});
        Folders::SetContent({});
    }

    const std::string& Id() const override { return id; }

    /// The bytes of a database made by `sql`.
    std::string Save(const std::string& sql) const
    {
        const std::string made = (folder / "made.db").string();
        // Save may run twice in a test. Tables left from the first run would make the other
        // program's database look like a save of the game.
        std::filesystem::remove(made);
        OrvelEngine::Database::SQLite::SqliteConnection connection;
        EXPECT_TRUE(connection.Open(made, false));
        EXPECT_TRUE(connection.ExecuteQuery(sql));
        // Closed before the file is read, so that the bytes are complete.
        connection.Close(false);
        return *Files::ReadText(made);
    }

    /// Builds the application with `patch` for the player.
    void Ship(const std::string& patch) const
    {
        DovaDiz::ZipWriter(folder / BuiltinAssets::FileName).AddBuffer("db_file_patcher/" + id, patch);
        // The temporary writer is gone by now; the reset makes the assets be read from the new
        // archive.
        BuiltinAssets::Reset();
    }

    /// What the database holds after the patcher has run over one with that content.
    std::string Patch(const std::string& content)
    {
        EXPECT_TRUE(Files::Write(file, content));
        DbFilePatcher().Execute();
        return *Files::ReadText(file);
    }

    Testing::TempFolder folder;
    std::string id = "player-1";
    std::string file;
    std::string patched;
};

TEST_F(DbFilePatcherTest, APatchIsWrittenOnceAndTakesTheOldLogAway)
{
    ASSERT_TRUE(Files::Write(file + "-wal", "old log"));
    EXPECT_EQ(Patch("broken"), patched);
    // SQLite would take a log left beside the new database for its own.
    EXPECT_FALSE(Files::IsFile(file + "-wal"));

    Settings::SetString(DbFilePatcher::VersionKey, "0.9");
    EXPECT_EQ(Patch("played on"), "played on");
    EXPECT_FALSE(DbFilePatcher::CheckPatchVersion());
}

TEST_F(DbFilePatcherTest, AFreshInstallIsNotPatchedLaterInThatVersion)
{
    // There is no database yet, but this run still settles the version, so the one made afterwards
    // is kept.
    DbFilePatcher().Execute();
    EXPECT_EQ(Patch("new game"), "new game");
}

TEST_F(DbFilePatcherTest, AFailedWriteLeavesTheOldDatabaseAndIsTriedAgain)
{
    ASSERT_TRUE(Files::Write(file + "-wal", "old log"));
    // A file below that path turns ".patch" into a folder, so the patch cannot be written there.
    ASSERT_TRUE(Files::Write(file + ".patch/in the way", ""));
    Testing::ExpectError("DbFilePatcher. Can't update db file. ");
    EXPECT_EQ(Patch("progress"), "progress");
    EXPECT_TRUE(Files::IsFile(file + "-wal"));

    ASSERT_TRUE(Files::Remove(file + ".patch"));
    // The failure was not recorded as done, so the next run patches.
    EXPECT_EQ(Patch("progress"), patched);
}

TEST_F(DbFilePatcherTest, APatchThatIsNoSoundSaveOfTheGameIsRefused)
{
    const std::string otherProgram = Save("CREATE TABLE letters (text); INSERT INTO letters VALUES ('x')");
    // In turn: no database at all, a sound one without the game's schema, and one cut off after
    // 1024 bytes, whose beginning still looks right.
    for (const std::string& patch : {std::string("not a database"), otherProgram, patched.substr(0, 1024) + "torn"})
    {
        SCOPED_TRACE(patch.substr(0, 16));
        Ship(patch);
        ASSERT_TRUE(Files::Write(file + "-wal", "the log"));
        Testing::ExpectError("DbFilePatcher. Can't update db file. the patch is no sound save of the game");
        EXPECT_EQ(Patch("progress"), "progress");
        EXPECT_EQ(Files::ReadText(file + "-wal").ValueOr(""), "the log");
        // A refused patch stays due.
        EXPECT_TRUE(DbFilePatcher::CheckPatchVersion());
    }
}

} // namespace
} // namespace Game::Helpers
