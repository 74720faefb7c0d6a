/*
 * Checks the text of log entries and the life of the log file. The formatter tests feed entries
 * with fixed times straight in and compare the resulting lines. The writer tests log through
 * EngineLog, then read the current part or the packed archives back from disk. A writer must be
 * started before it records anything, and destroying it writes out what it still holds.
 */
#include "engine/diagnostics/logs/log_writer.h"

#include "engine/core/logger.h"
#include "engine/diagnostics/logs/log_entry_formatter.h"
#include "engine/diagnostics/logs/log_folder.h"
#include "engine/resources/zip/zip_reader.h"
#include "platform/os/files.h"
#include "platform/text/strings.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

namespace OrvelEngine
{
namespace
{

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

class LogEntryFormatterTest : public testing::Test
{
protected:
    // The stack is the same two lines for each entry, so a test sees at once whether it was
    // written.
    void Add(std::string_view text, int second, LogType type = LogType::Log, bool isMainThread = true)
    {
        const DateTime time(2026, 1, 2, 3, 4, second, DateTimeKind::Utc);
        formatter.Add({text, "at a\nat b", type, isMainThread, time}, entries);
    }

    LogEntryFormatter formatter;
    std::vector<std::string> entries;
};

TEST_F(LogEntryFormatterTest, IndentsContinuationsAndWritesOnlyTheStacksOfErrors)
{
    // 24 spaces match the width of "[2026-01-02 03:04:05] W ", so continuation lines align with
    // the text of an entry on the main thread.
    const std::string newLine = "\r\n" + std::string(24, ' ');
    Add("one\ntwo", 5, LogType::Warning, false);
    Add("one\ntwo", 5, LogType::Error);
    // The warning comes from another thread, hence "[t]", and its stack is left out. The error
    // gets its stack, indented like the rest of its text.
    EXPECT_THAT(entries,
                ElementsAre("[2026-01-02 03:04:05] W [t] one" + newLine + "two",
                            "[2026-01-02 03:04:05] E one" + newLine + "two" + newLine + "at a" + newLine + "at b"));
}

TEST_F(LogEntryFormatterTest, CollapsesRuns)
{
    Add("twice", 0);
    Add("twice", 1);
    for (int second = 2; second <= 22; ++second)
    {
        Add("often", second);
    }
    Add("other", 30);
    // A single repeat is written as a line, not as a count. "often" is written at :02, and the 16
    // repeats from :03 to :18 are held until the one at :19 brings out their summary and is
    // written itself. The three from :20 to :22 wait for "other" at :30, 10 seconds after the
    // first of them.
    EXPECT_THAT(entries, ElementsAre(EndsWith(":00] - twice"), EndsWith(":00] - twice"), EndsWith(":02] - often"),
                                     EndsWith(":19] - identical 16 lines in 15s"), EndsWith(":19] - often"),
                                     EndsWith(":30] - identical 3 lines in 10.00s"), EndsWith(":30] - other")));
}

class LogWriterTest : public Testing::PlatformTest
{
protected:
    LogWriterTest() { LogMessageHandler::Init(); }

    // A missing file reads as empty text, so a test fails on its comparison and not on the read.
    // The path is asked for on each call because it changes with every part.
    static std::string CurrentPart() { return Files::ReadText(LogWriter::LogFilePathName()).ValueOr(""); }
};

TEST_F(LogWriterTest, EachStartBeginsAPartAndNothingIsLostAtTheEnd)
{
    std::string firstPath;
    {
        LogWriter writer;
        EngineLog.Info("too early");
        writer.AddExcludeItem("secret");
        writer.Start();
        // Kept now, because the second Start moves the path on to part 2.
        firstPath = LogWriter::LogFilePathName();
        EngineLog.Info("first");
        EngineLog.Info("a secret line");
        writer.Start();
        for (int i = 0; i < 4; ++i)
        {
            EngineLog.Info("last");
        }
    }

    const std::string first = *Files::ReadText(firstPath);
    const std::vector<std::string> lines = Strings::SplitLines(first);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_THAT(lines[0], testing::MatchesRegex(R"(={23} [0-9]{8}-[0-9]{6}\.01\.log \(part 1\) ={24})"));
    // "first" directly follows the header's closing rule, so the line logged before Start was
    // dropped. As the part ends there, the excluded line is missing too.
    EXPECT_THAT(first, EndsWith(std::string(80, '=') + "\r\n[2026-06-01 12:00:00] - first\r\n"));
    EXPECT_THAT(CurrentPart(), HasSubstr(".02.log (part 2)"));
    // The first "last" is written and three are held as repeats. Destroying the writer brings out
    // their summary, and the test clock stood still, hence 0.00s.
    EXPECT_THAT(CurrentPart(), EndsWith("identical 3 lines in 0.00s\r\n"));
}

TEST_F(LogWriterTest, PausesNestAndLeaveTheFileAlone)
{
    LogWriter writer;
    // A balanced pair before Start must not leave the writer paused.
    writer.PauseLogWrite();
    writer.ResumeLogWrite();
    writer.Start();
    EngineLog.Info("before");
    writer.PauseLogWrite();
    EngineLog.Info("during");
    writer.PauseLogWrite();
    writer.ResumeLogWrite();
    writer.PauseLogWrite();
    // Two pauses are open here and one resume has not undone the first, so "during" is held back
    // and the file still ends with "before".
    EXPECT_THAT(CurrentPart(), EndsWith("before\r\n"));

    writer.ResumeLogWrite();
    writer.ResumeLogWrite();
    // The count is back to 0 by now, so "during" may be written, and this pause makes the file
    // ready to read.
    writer.PauseLogWrite();
    EXPECT_THAT(CurrentPart(), EndsWith("during\r\n"));

    writer.ResumeLogWrite();
    Testing::ExpectError("LogWriter: _logPauseRequestCount counter is already 0!");
    writer.ResumeLogWrite();
}

TEST_F(LogWriterTest, LinesOfManyThreadsSurviveRollingAndPacking)
{
    constexpr int Threads = 4;
    constexpr int Lines = 50;
    {
        LogWriter writer(2000);
        writer.Start();
        // Declared after the writer, so the threads are joined before it is destroyed and no line
        // comes too late.
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < Threads; ++thread)
        {
            threads.emplace_back([thread] {
                for (int line = 0; line < Lines; ++line)
                {
                    // Each pair of numbers is unique, so no line is folded into a repeat count.
                    EngineLog.InfoFormat("line {0} {1}", thread, line);
                }
            });
        }
    }
    LogFolder::WaitForJobs();

    const auto archives = LogFolder::List(LogWriter::LogFileFolder(), "*.zip");
    ASSERT_EQ(archives.size(), 1u);
    EXPECT_EQ(LogFolder::List(LogWriter::LogFileFolder(), "*.log").size(), 1u);
    DovaDiz::ZipReader reader;
    ASSERT_TRUE(reader.OpenFile(archives[0]));
    std::string all = CurrentPart();
    for (const auto& entry : reader.GetFiles())
    {
        std::vector<std::uint8_t> bytes(entry.UnCompressedSize);
        ASSERT_TRUE(reader.ReadEntryToMemory(entry, bytes));
        all.append(bytes.begin(), bytes.end());
    }
    // 4 times 50 lines give 200 separators and so 201 pieces. A lost or doubled line changes that
    // number.
    EXPECT_EQ(Strings::Split(all, "- [t] line ").size(), Threads * Lines + 1u);
}

TEST_F(LogWriterTest, APartIsMeasuredInCharactersNotBytes)
{
    {
        // About 1,700 characters in all, and twice as many bytes.
        LogWriter writer(2000);
        writer.Start();
        std::string accented;
        for (int letter = 0; letter < 100; ++letter)
        {
            // This letter takes two bytes in UTF-8, so 100 of them are 200 bytes.
            accented += "\u00e9";
        }
        for (int line = 0; line < 10; ++line)
        {
            EngineLog.Info(accented);
        }
    }
    LogFolder::WaitForJobs();
    // A single loose part and no archive show that the writer never rolled over.
    EXPECT_EQ(LogFolder::List(LogWriter::LogFileFolder(), "*.log").size(), 1u);
    EXPECT_TRUE(LogFolder::List(LogWriter::LogFileFolder(), "*.zip").empty());
}

TEST_F(LogWriterTest, GivesUpOnAFolderItCannotWriteAndRecoversAtTheNextStart)
{
    // A plain file at the folder's path keeps the folder from being created.
    ASSERT_TRUE(Files::Write(LogWriter::LogFileFolder(), "in the way"));
    Testing::ExpectError("LogWriter: ");
    LogWriter writer;
    writer.Start();
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        writer.PauseLogWrite();
        writer.ResumeLogWrite();
    }
    // Ten retries add only five messages to the first one, so the writer stops trying until the
    // next Start.
    EXPECT_EQ(Testing::LogCount("LogWriter: "), 1 + 5);

    ASSERT_TRUE(Files::Remove(LogWriter::LogFileFolder()));
    writer.Start();
    EngineLog.Info("back");
    writer.PauseLogWrite();
    EXPECT_THAT(CurrentPart(), EndsWith("back\r\n"));
}

} // namespace
} // namespace OrvelEngine
