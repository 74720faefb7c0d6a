/*
 * Runs the log packing and migration jobs on a real folder and checks which files remain and what
 * the archives hold. Each test lays out loose logs, archives or broken files, calls Run, which
 * waits for the background job, and then compares Names and Contents. File names begin with a time
 * stamp, so name order is also age order, and the tests depend on that when they call the first
 * name the oldest.
 */
#include "engine/diagnostics/logs/log_backup_helper.h"
#include "engine/diagnostics/logs/log_folder.h"
#include "engine/diagnostics/logs/log_migration_helper.h"
#include "engine/diagnostics/logs/log_writer.h"
#include "engine/resources/zip/zip_reader.h"
#include "engine/resources/zip/zip_writer.h"
#include "platform/os/disk_faults.h"
#include "platform/os/files.h"
#include "platform/os/random.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

namespace OrvelEngine
{
namespace
{

using testing::ElementsAre;

class LogPackingTest : public Testing::PlatformTest
{
protected:
    LogPackingTest() { std::filesystem::create_directories(folder); }

    // A failed ASSERT leaves only this helper, not the test that called it, though the test is
    // still marked as failed.
    void Write(const std::string& name, std::string_view text) { ASSERT_TRUE(Files::Write(folder / name, text)); }

    void WriteArchive(const std::string& name, std::string_view text, int entries = 1)
    {
        // The archive is complete only after the writer is destroyed, so it must not outlive this
        // call.
        DovaDiz::ZipWriter writer(folder / name);
        for (int i = 0; i < entries; ++i)
        {
            writer.AddBuffer(Format("{0}.log", i), text);
        }
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& file : Files::ListFiles(folder))
        {
            names.push_back(file.filename());
        }
        return names;
    }

    // Returns the unpacked texts in the order of the entries, so tests can check the packing order
    // as well as the content.
    std::vector<std::string> Contents(const std::string& archive) const
    {
        DovaDiz::ZipReader reader;
        reader.OpenFile(folder / archive);
        std::vector<std::string> texts;
        for (const auto& entry : reader.GetFiles())
        {
            std::vector<std::uint8_t> bytes(entry.UnCompressedSize);
            reader.ReadEntryToMemory(entry, bytes);
            texts.emplace_back(bytes.begin(), bytes.end());
        }
        return texts;
    }

    template <class Helper = LogBackupHelper>
    static bool Run()
    {
        std::optional<bool> result;
        // The callback writes to a local by reference, so the wait below must come before the
        // return. If the callback never ran, value() throws and the test fails.
        Helper().StartAsync([&result](bool succeeded) { result = succeeded; });
        LogFolder::WaitForJobs();
        return result.value();
    }

    const std::filesystem::path folder = LogWriter::LogFileFolder();
};

TEST_F(LogPackingTest, LaterRunsAddToTheNewestArchive)
{
    Write("20260101-120000.01.log", "one");
    Write("database.bak.db", "old save");
    EXPECT_TRUE(Run());
    Write("20260102-120000.01.log", "two");
    Write("database.bak.db", "new save");
    EXPECT_TRUE(Run());

    // The log of the second day joins the first day's archive. Both database copies are kept,
    // although they share a file name, because their contents differ.
    EXPECT_THAT(Names(), ElementsAre("20260101-120000.zip"));
    EXPECT_THAT(Contents("20260101-120000.zip"), ElementsAre("one", "old save", "two", "new save"));
}

TEST_F(LogPackingTest, APartThatARunEndedBeforeDeletingGoesInOnce)
{
    // The archive was written with the part, and the run ended before the part was deleted.
    {
        DovaDiz::ZipWriter writer(folder / "20260101-120000.zip");
        writer.AddBuffer("20260101-120000.01.log", std::string_view("first"));
        writer.AddBuffer("database.bak.db", std::string_view("save"));
    }
    Write("20260101-120000.01.log", "first");
    Write("database.bak.db", "save");
    Write("20260101-120000.02.log", "second");
    EXPECT_TRUE(Run());

    // The first part and the database copy match entries already packed, so they are only deleted.
    // The second part is new and goes in after them.
    EXPECT_THAT(Names(), ElementsAre("20260101-120000.zip"));
    EXPECT_THAT(Contents("20260101-120000.zip"), ElementsAre("first", "save", "second"));
}

TEST_F(LogPackingTest, AFullArchiveStartsANewOneAndTheOldestGoes)
{
    for (int day = 1; day <= 30; ++day)
    {
        // Only the archive of day 30, the newest, gets 200 entries, which makes it full. The other
        // 29 hold one each.
        WriteArchive(Format("202601{0:D2}-120000.zip", day), "old", day == 30 ? 200 : 1);
    }
    Write("20260201-120000.01.log", "new");
    EXPECT_TRUE(Run());

    // The new archive makes 31, one above the cap of 30, so day 1 is deleted and day 2 becomes the
    // first name.
    ASSERT_EQ(Names().size(), 30u);
    EXPECT_EQ(Names().front(), "20260102-120000.zip");
    EXPECT_THAT(Contents("20260201-120000.zip"), ElementsAre("new"));
}

// A run that writes part after part keeps its archives within their limits, however long it goes on.
TEST_F(LogPackingTest, ALongRunsPartsGoOnPastItsFullArchive)
{
    WriteArchive("20260101-120000.zip", "early", static_cast<int>(LogFolder::MaxFilesInArchive));
    Write("20260101-120000.05.log", "fifth");
    EXPECT_TRUE(Run());
    Write("20260101-120000.06.log", "sixth");
    EXPECT_TRUE(Run());

    // The full archive already has the plain stamp as its name, so the next one adds the number of
    // its first part, 05. Part 06 then joins it instead of opening another.
    EXPECT_THAT(Names(), ElementsAre("20260101-120000.zip", "20260101-120000_05.zip"));
    EXPECT_EQ(Contents("20260101-120000.zip").size(), LogFolder::MaxFilesInArchive);
    EXPECT_THAT(Contents("20260101-120000_05.zip"), ElementsAre("fifth", "sixth"));
}

TEST_F(LogPackingTest, AnArchiveClosesByItsPackedSize)
{
    // Random bytes hardly compress, so this part alone fills an archive to its limit, while the
    // run of 'x' is twice as long but packs to almost nothing.
    std::string noise(LogFolder::MaxArchiveSize, 0);
    std::ranges::generate(noise, [dice = RandomGenerator(1)]() mutable { return static_cast<char>(dice.Next()); });
    Write("20260101-120000.01.log", std::string(2 * LogFolder::MaxArchiveSize, 'x'));
    Write("20260102-120000.01.log", noise);
    Write("20260103-120000.01.log", "next");
    EXPECT_TRUE(Run());
    // The 'x' part leaves the first archive open, so the noise still goes into it and closes it.
    // Only "next" starts a new one.
    EXPECT_THAT(Names(), ElementsAre("20260101-120000.zip", "20260103-120000.zip"));
}

TEST_F(LogPackingTest, AFullDiskLosesNeitherTheArchiveNorItsSources)
{
    WriteArchive("20260101-120000.zip", "packed");
    Write("20260101-120000.02.log", "loose");
    Write("database.bak.db", "save");

    // A device that takes the bytes but cannot keep them fails the archive as one that has no room for them.
    Testing::ExpectError("Logs are packed with errors!");
    Testing::ExpectError("No space left on device");
    for (const DiskFaults::Step step : {DiskFaults::Step::Write, DiskFaults::Step::Sync})
    {
        DiskFaults::MarkFull(folder.string(), step);
        EXPECT_FALSE(Run()) << (step == DiskFaults::Step::Sync ? "sync" : "write");
        // Space must be back before the next pass and before the final run, which has to succeed.
        DiskFaults::FreeAll();
        // No half-written archive may remain, and the sources must still be there for a later run.
        EXPECT_THAT(Names(), ElementsAre("20260101-120000.02.log", "20260101-120000.zip", "database.bak.db"));
    }

    EXPECT_TRUE(Run());
    // "packed" coming first shows that the failed runs left the old archive's content intact.
    EXPECT_THAT(Contents("20260101-120000.zip"), ElementsAre("packed", "loose", "save"));
}

TEST_F(LogPackingTest, AnUnreadableArchiveIsSetAside)
{
    Write("20260101-120000.zip", "torn");
    Write("20260101-120000.02.log", "loose");
    Testing::ExpectError("ZipReader");
    EXPECT_TRUE(Run());
    // The damaged file gives up its name, and the loose log is packed into a fresh archive under
    // that same stamp.
    EXPECT_THAT(Names(), ElementsAre("20260101-120000.damaged", "20260101-120000.zip"));

    // Set aside, they count within the cap, and the oldest go first.
    for (int day = 2; day <= 30; ++day)
    {
        Write(Format("202601{0:D2}-120000.damaged", day), "torn");
    }
    Write("20260201-120000.01.log", "new");
    EXPECT_TRUE(Run());
    // 30 damaged files and one archive make 31, so the oldest damaged file goes. The archive with
    // the same stamp stays and takes in the new log.
    ASSERT_EQ(Names().size(), 30u);
    EXPECT_THAT(Names(), testing::Not(testing::Contains("20260101-120000.damaged")));
    EXPECT_THAT(Contents("20260101-120000.zip"), ElementsAre("loose", "new"));
}

TEST_F(LogPackingTest, AnArchiveWhoseEntryClaimsGigabytesIsSetAsideUnread)
{
    WriteArchive("20260101-120000.zip", "a line");
    // The central directory's unpacked size of the one entry, 24 bytes into its record, says 2 GiB less 16.
    std::string bytes = *Files::ReadText(folder / "20260101-120000.zip");
    // With a single entry, the last signature found is that entry's record in the central
    // directory.
    const std::size_t record = bytes.rfind("PK\x01\x02");
    ASSERT_NE(record, std::string::npos);
    // Four bytes replace four, little-endian, so every other offset in the archive stays valid.
    // The explicit length keeps the string at exactly those bytes.
    bytes.replace(record + 24, 4, std::string("\xf0\xff\xff\x7f", 4));
    Write("20260101-120000.zip", bytes);
    Write("20260101-120000.02.log", "loose");

    Testing::ExpectError("Entry '0.log' of '" + (folder / "20260101-120000.zip").string() + "' is too large");
    EXPECT_TRUE(Run());
    EXPECT_THAT(Names(), ElementsAre("20260101-120000.damaged", "20260101-120000.zip"));
    EXPECT_THAT(Contents("20260101-120000.zip"), ElementsAre("loose"));
}

TEST_F(LogPackingTest, MigratesLegacyLogsInOrderAndLeavesWhatItCannotRead)
{
    // An empty folder gives false. The current log alone gives true but is left in place.
    EXPECT_FALSE(Run<LogMigrationHelper>());
    Write("orvelengine.log", "current");
    EXPECT_TRUE(Run<LogMigrationHelper>());
    EXPECT_THAT(Names(), ElementsAre("orvelengine.log"));

    for (const char* number : {"1", "2", "10"})
    {
        WriteArchive(Format("orvelengine.log.{0}.zip", number), number);
    }
    Write("orvelengine.log.3.zip", "torn");
    Testing::ExpectError("ZipReader");
    EXPECT_TRUE(Run<LogMigrationHelper>());

    // The unreadable archive stays under its old name, while the sources that were read are gone.
    ASSERT_THAT(Names(), ElementsAre(testing::MatchesRegex(R"([0-9]{8}-[0-9]{6}\.zip)"), "orvelengine.log.3.zip"));
    // The numbers are ordered by value, so 10 follows 2, where a text sort would put it before.
    EXPECT_THAT(Contents(Names().front()), ElementsAre("current", "1", "2", "10"));
}

} // namespace
} // namespace OrvelEngine
