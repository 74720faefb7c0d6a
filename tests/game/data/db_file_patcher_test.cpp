#include "game/data/db_file_patcher.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/player_id_holder.h"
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
        DovaDiz::ZipWriter(folder / BuiltinAssets::FileName).AddBuffer("db_file_patcher/" + id, "patched");
        BuiltinAssets::Reset();
        Container::Register<IPlayerIdHolder>(this);
        file = AppPaths::DatabaseFile();
    }

    void TearDown() override
    {
        Container::Dispose();
        BuiltinAssets::Reset();
        Settings::DeleteAll();
        Folders::SetData({});
        Folders::SetContent({});
    }

    const std::string& Id() const override { return id; }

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
};

TEST_F(DbFilePatcherTest, APatchIsWrittenOnceAndTakesTheOldLogAway)
{
    ASSERT_TRUE(Files::Write(file + "-wal", "old log"));
    EXPECT_EQ(Patch("broken"), "patched");
    EXPECT_FALSE(Files::IsFile(file + "-wal"));

    Settings::SetString(DbFilePatcher::VersionKey, "0.9");
    EXPECT_EQ(Patch("played on"), "played on");
    EXPECT_FALSE(DbFilePatcher::CheckPatchVersion());
}

TEST_F(DbFilePatcherTest, AFreshInstallIsNotPatchedLaterInThatVersion)
{
    DbFilePatcher().Execute();
    EXPECT_EQ(Patch("new game"), "new game");
}

TEST_F(DbFilePatcherTest, AFailedWriteLeavesTheOldDatabaseAndIsTriedAgain)
{
    ASSERT_TRUE(Files::Write(file + "-wal", "old log"));
    ASSERT_TRUE(Files::Write(file + ".patch/in the way", ""));
    Testing::ExpectError("DbFilePatcher. Can't update db file. ");
    EXPECT_EQ(Patch("progress"), "progress");
    EXPECT_TRUE(Files::IsFile(file + "-wal"));

    ASSERT_TRUE(Files::Remove(file + ".patch"));
    EXPECT_EQ(Patch("progress"), "patched");
}

} // namespace
} // namespace Game::Helpers
