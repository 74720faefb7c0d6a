#include "platform/os/aside_writes.h"
#include "platform/os/files.h"
#include "platform/os/folder_lock.h"
#include "platform/os/settings.h"
#include "platform/routines/workers.h"
#include "tests/support/log_watch.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>

namespace Platform
{
namespace
{

TEST(FolderLock, KeepsOthersOutUntilItGoes)
{
    const Testing::TempFolder folder;
    {
        const FolderLock first(folder / "data");
        EXPECT_FALSE(first.IsHeldElsewhere());
        EXPECT_TRUE(FolderLock(folder / "data").IsHeldElsewhere());
    }
    EXPECT_FALSE(FolderLock(folder / "data").IsHeldElsewhere());
    EXPECT_EQ(std::filesystem::status(folder / "data").permissions(), std::filesystem::perms::owner_all)
        << "The folder it makes is its owner's alone";
}

TEST(AsideWrites, TheContentIsReadAtOnceAndTheCompletionComesOnTheMainThreadOnceSynced)
{
    const Testing::TempFolder folder;
    const std::filesystem::path file = folder / "sdk/kept.json";
    ASSERT_TRUE(Files::Write(file, "old"));
    const Completion<Result<>> written = Files::WriteAtomicallyAside(file, "new", Files::Access::OwnerOnly);
    EXPECT_EQ(*Files::ReadText(file), "new") << "what this process reads is the new content";
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(written.IsDone()) << "the game's thread went on without waiting for the device";

    Files::FlushAsideWrites();
    Workers::DeliverResults();
    ASSERT_TRUE(written.IsDone());
    EXPECT_TRUE(written.Result());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "sdk"), {}), 1) << "no temporary file stays";

    // A write that cannot be made fails at once, and leaves the file as it was.
    ASSERT_TRUE(Files::Write(folder / "plain", "x"));
    const Completion<Result<>> refused = Files::WriteAtomicallyAside(folder / "plain/inside", "y");
    ASSERT_TRUE(refused.IsDone());
    EXPECT_FALSE(refused.Result());
}

class SettingsTest : public testing::Test
{
protected:
    ~SettingsTest() override { Settings::Close(); }

    Testing::TempFolder folder;
    std::filesystem::path file = folder / "data/settings.json";
};

TEST_F(SettingsTest, ValuesSurviveInAFileOnlyTheOwnerReads)
{
    Settings::Open(file);
    Settings::SetInt("count", -3);
    Settings::SetFloat("volume", 1);
    Settings::SetString("options", "{\"a\":\n\"я\"}");
    Settings::SetInt("gone", 1);
    Settings::DeleteKey("gone");
    Settings::Close();
    EXPECT_FALSE(Settings::HasKey("count"));

    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
    EXPECT_THAT(Files::ListFiles(file.parent_path()), testing::ElementsAre(file));

    Settings::Open(file);
    EXPECT_EQ(Settings::GetInt("count"), -3);
    EXPECT_EQ(Settings::GetFloat("volume"), 1);
    EXPECT_EQ(Settings::GetString("options"), "{\"a\":\n\"я\"}");
    EXPECT_EQ(Settings::GetInt("options", 9), 9);
    EXPECT_FALSE(Settings::HasKey("gone"));
}

TEST_F(SettingsTest, ADamagedFileIsSetAside)
{
    ASSERT_TRUE(Files::Write(file, "{\"count\": 1"));
    Testing::ExpectError("is damaged");
    Settings::Open(file);
    EXPECT_FALSE(Settings::HasKey("count"));
    EXPECT_EQ(*Files::ReadText(file.string() + ".damaged"), "{\"count\": 1");
}

TEST_F(SettingsTest, AFailedFlushIsTriedAgain)
{
    Settings::Open(file);
    Settings::SetInt("count", 1);
    ASSERT_TRUE(Files::Write(file.parent_path(), "a file where the folder should be"));
    Testing::ExpectError("Settings: Can't create");
    EXPECT_FALSE(Settings::Flush());

    ASSERT_TRUE(Files::Remove(file.parent_path()));
    EXPECT_TRUE(Settings::Flush());
    EXPECT_TRUE(Files::IsFile(file));
}

TEST(Files, ReportsFailuresAndLeavesNoTemporaryFile)
{
    const Testing::TempFolder folder;
    EXPECT_THAT(Files::ReadText(folder / "none").Error(), testing::HasSubstr("none"));
    EXPECT_FALSE(Files::ReadBytes(folder.Path()));

    ASSERT_TRUE(Files::CreateFolder(folder / "taken"));
    EXPECT_FALSE(Files::WriteAtomically(folder / "taken", "data"));
    EXPECT_TRUE(Files::ListFiles(folder.Path(), true).empty());
    EXPECT_GT(Files::FreeSpace(folder / "not/made/yet"), 0);
}

TEST(Files, TellsNamesThatEscapeTheirFolder)
{
    EXPECT_TRUE(Files::IsSafeRelativePath("a/..b/c.txt"));
    for (const char* name : {"", "/etc/passwd", "..", "a/../../b", "a\\..\\b"})
    {
        EXPECT_FALSE(Files::IsSafeRelativePath(name)) << name;
    }
}

} // namespace
} // namespace Platform
