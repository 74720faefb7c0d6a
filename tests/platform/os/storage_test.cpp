/*
 * Tests what is kept on disk: the lock on a data folder, atomic writes, the sweep of temporary
 * files and the Settings file. A write made aside is finished by hand in two steps:
 * FlushAsideWrites waits for the pending writes, then DeliverResults completes them on the calling
 * thread. Settings is shared by the whole process, so its fixture closes it after each test.
 */
#include "platform/os/aside_writes.h"
#include "platform/os/disk_faults.h"
#include "platform/os/files.h"
#include "platform/os/folder_lock.h"
#include "platform/os/settings.h"
#include "platform/routines/workers.h"
#include "tests/support/log_watch.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <unistd.h>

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
        // The second lock is refused even within the same process. It is a temporary, gone at the
        // end of the statement, so it does not disturb the check after the block.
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

    // The flush has to come first: delivering before the write has ended could find no result, and
    // the completion would stay open.
    Files::FlushAsideWrites();
    Workers::DeliverResults();
    ASSERT_TRUE(written.IsDone());
    EXPECT_TRUE(written.Result());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "sdk"), {}), 1) << "no temporary file stays";

    // A write that cannot be made fails at once, and leaves the file as it was.
    ASSERT_TRUE(Files::Write(folder / "plain", "x"));
    // `plain` is a file, so nothing can be made inside it. The refusal is there without a flush or
    // a delivery.
    const Completion<Result<>> refused = Files::WriteAtomicallyAside(folder / "plain/inside", "y");
    ASSERT_TRUE(refused.IsDone());
    EXPECT_FALSE(refused.Result());
}

TEST(AsideWrites, AReadWaitsForAPendingWriteHoweverItSpellsThePath)
{
    const Testing::TempFolder folder;
    const std::filesystem::path file = folder / "sdk/kept.json";
    ASSERT_TRUE(Files::Write(file, "old"));
    // Writes queued before keep the thread busy, so that the file's own is still on its way when it is read.
    for (int index = 0; index < 40; ++index)
    {
        // Goes to another file, so the read below depends on these writes only through the queue.
        Files::WriteAtomicallyAside(folder / "sdk/queued.json", std::to_string(index));
    }
    Files::WriteAtomicallyAside(file, "new");
    const std::filesystem::path relative = std::filesystem::relative(file);
    // All four name the same file but differ as text. A pending write looked up by its spelling
    // would be missed, and the read would give "old".
    for (const std::filesystem::path& spelling :
         {folder / "sdk/./kept.json", folder / "sdk//kept.json", folder / "sdk/../sdk/kept.json", relative})
    {
        EXPECT_EQ(*Files::ReadText(spelling), "new") << spelling;
    }
    // Empties the queue while the folder still exists, as `folder` removes it at the end of the
    // test.
    Files::FlushAsideWrites();
    Workers::DeliverResults();
}

TEST(Files, AFolderThatCannotBeSyncedFailsTheWrite)
{
    const Testing::TempFolder folder;
    ASSERT_TRUE(Files::Write(folder / "data/kept", "old"));
    DiskFaults::MarkFull((folder / "data").string(), DiskFaults::Step::FolderSync);
    const Result<> written = Files::WriteAtomically(folder / "data/kept", "new");
    const Completion<Result<>> aside = Files::WriteAtomicallyAside(folder / "data/aside", "new");
    Files::FlushAsideWrites();
    Workers::DeliverResults();
    // Comes after the flush, since the write made aside could otherwise still succeed, and before
    // the checks, so that a failed one does not leave the fault to later tests.
    DiskFaults::FreeAll();
    // The rename is made but may not outlive a loss of power: no caller may take it for kept.
    EXPECT_THAT(written.Error(), testing::HasSubstr("Can't sync '" + (folder / "data").string()));
    ASSERT_TRUE(aside.IsDone());
    EXPECT_FALSE(aside.Result());
}

TEST(Files, TheSweepTakesOnlyTheTemporariesOfEndedWriters)
{
    const Testing::TempFolder folder;
    // No process runs with a number above the system's limit.
    const std::vector<std::string> ours = {"kept.999999999-1.atomic.tmp", "kept.999999999-2.aside.tmp"};
    // The first two lack the `.atomic` or `.aside` part, though their numbers look like a
    // writer's. The third carries the number of the parent process, which is still running.
    const std::vector<std::string> others = {"report.20231231-2359.tmp", "kept.999999999-3.tmp",
                                             "kept." + std::to_string(getppid()) + "-1.atomic.tmp"};
    for (const std::string& name : ours)
    {
        ASSERT_TRUE(Files::Write(folder / name, "partial"));
    }
    for (const std::string& name : others)
    {
        ASSERT_TRUE(Files::Write(folder / name, "someone's"));
    }
    // The sweep has no call of its own here; an atomic write in the folder sets it off.
    ASSERT_TRUE(Files::WriteAtomically(folder / "kept", "new"));
    for (const std::string& name : ours)
    {
        EXPECT_FALSE(Files::IsFile(folder / name)) << name;
    }
    for (const std::string& name : others)
    {
        EXPECT_TRUE(Files::IsFile(folder / name)) << name;
    }
}

class SettingsTest : public testing::Test
{
protected:
    // Runs before the members are destroyed, so Settings closes while its folder still exists.
    ~SettingsTest() override { Settings::Close(); }

    Testing::TempFolder folder;
    // Built from `folder`, so it must be declared after it. The `data` folder does not exist yet.
    std::filesystem::path file = folder / "data/settings.json";
};

TEST_F(SettingsTest, ValuesSurviveInAFileOnlyTheOwnerReads)
{
    Settings::Open(file);
    Settings::SetInt("count", -3);
    Settings::SetFloat("volume", 1);
    // Quotes, a line break and a letter outside ASCII have to come back from the file unchanged.
    Settings::SetString("options", "{\"a\":\n\"я\"}");
    Settings::SetInt("gone", 1);
    Settings::DeleteKey("gone");
    Settings::Close();
    // Close also empties the values in memory, so what is read after the second Open comes from
    // the file.
    EXPECT_FALSE(Settings::HasKey("count"));

    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
    EXPECT_THAT(Files::ListFiles(file.parent_path()), testing::ElementsAre(file));

    Settings::Open(file);
    EXPECT_EQ(Settings::GetInt("count"), -3);
    EXPECT_EQ(Settings::GetFloat("volume"), 1);
    EXPECT_EQ(Settings::GetString("options"), "{\"a\":\n\"я\"}");
    // A value of another type is not converted: the text under this key gives the default, 9.
    EXPECT_EQ(Settings::GetInt("options", 9), 9);
    EXPECT_FALSE(Settings::HasKey("gone"));
}

TEST_F(SettingsTest, ADamagedFileIsSetAside)
{
    // The closing brace is missing, as in a file cut short.
    ASSERT_TRUE(Files::Write(file, "{\"count\": 1"));
    Testing::ExpectError("is damaged");
    Settings::Open(file);
    EXPECT_FALSE(Settings::HasKey("count"));
    // The damaged text is kept under another name, so that the next save cannot overwrite it.
    EXPECT_EQ(*Files::ReadText(file.string() + ".damaged"), "{\"count\": 1");
}

TEST_F(SettingsTest, AFailedFlushIsTriedAgain)
{
    Settings::Open(file);
    Settings::SetInt("count", 1);
    // A file now takes the folder's name, so the folder cannot be created. This works because Open
    // and SetInt have not made it.
    ASSERT_TRUE(Files::Write(file.parent_path(), "a file where the folder should be"));
    Testing::ExpectError("Settings: Can't create");
    EXPECT_FALSE(Settings::Flush());

    ASSERT_TRUE(Files::Remove(file.parent_path()));
    // No value was set in between: the failed flush must have left the change pending for this one
    // to write the file.
    EXPECT_TRUE(Settings::Flush());
    EXPECT_TRUE(Files::IsFile(file));
}

TEST(Files, ReportsFailuresAndLeavesNoTemporaryFile)
{
    const Testing::TempFolder folder;
    EXPECT_THAT(Files::ReadText(folder / "none").Error(), testing::HasSubstr("none"));
    EXPECT_FALSE(Files::ReadBytes(folder.Path()));

    ASSERT_TRUE(Files::CreateFolder(folder / "taken"));
    // The target is a folder, which a file cannot replace. The list checked next shows that the
    // temporary file went too.
    EXPECT_FALSE(Files::WriteAtomically(folder / "taken", "data"));
    EXPECT_TRUE(Files::ListFiles(folder.Path(), true).empty());
    // None of these folders exists, so the answer has to come from one above them that does.
    EXPECT_GT(Files::FreeSpace(folder / "not/made/yet"), 0);
}

TEST(Files, TellsNamesThatEscapeTheirFolder)
{
    // `..b` is an ordinary name; only a part that is exactly `..` climbs.
    EXPECT_TRUE(Files::IsSafeRelativePath("a/..b/c.txt"));
    // `a/../../b` climbs two levels after going down one, and so leaves the folder. A backslash
    // counts as a separator too, although Linux allows it in names.
    for (const char* name : {"", "/etc/passwd", "..", "a/../../b", "a\\..\\b"})
    {
        EXPECT_FALSE(Files::IsSafeRelativePath(name)) << name;
    }
}

} // namespace
} // namespace Platform
