#include "engine/media/video/subtitles.h"
#include "tests/support/log_watch.h"

#include <gtest/gtest.h>

namespace OrvelEngine::Video
{
namespace
{

using Lines = std::vector<std::string>;

std::vector<SubtitleRecord> Parse(const Lines& lines)
{
    auto records = ParseSubtitles(lines);
    EXPECT_TRUE(records.has_value());
    return records.value_or(std::vector<SubtitleRecord>());
}

TEST(Subtitles, ReadsSubRipAndCoversBothEnds)
{
    const auto records = Parse({"1", "00:00:01,000 --> 00:00:02,500", "Poppy is here.", "2",
                                "00:01:02,500 --> 01:00:00,000", "First line", "Second line"});
    ASSERT_EQ(records.size(), 2U);
    EXPECT_FLOAT_EQ(records[1].TimeBegin(), 62.5F);
    EXPECT_FLOAT_EQ(records[1].TimeEnd(), 3600.0F);

    struct Case
    {
        float time;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {0.99F, std::nullopt}, {1.0F, "Poppy is here."},           {2.5F, "Poppy is here."},
        {2.51F, std::nullopt}, {62.5F, "First line\nSecond line"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SubtitleTextAt(records, c.time), c.text) << c.time;
    }
    EXPECT_EQ(SubtitleTextAt({}, 1), std::nullopt);
}

TEST(Subtitles, KeepsTheFormatsQuirks)
{
    // Overlapping cues: the earlier wins. A typed backslash-n splits a line. A blank line is ignored. A cue that holds
    // only its successor's number shows empty text. Text before the first time line is dropped.
    const auto records = Parse({"stray text", "1", "00:00:00,000 --> 00:00:05,000", "left\\nright", " \t ", "2",
                                "00:00:03,000 --> 00:00:06,000", "3", "00:00:07,000 --> 00:00:08,000", "last"});
    ASSERT_EQ(records.size(), 3U);
    EXPECT_EQ(SubtitleTextAt(records, 4), "left\nright");
    EXPECT_EQ(SubtitleTextAt(records, 5.5F), "");
    EXPECT_EQ(SubtitleTextAt(records, 7.5F), "last");

    // Without cue numbers the last text line of each cue but the final one is taken for a number.
    const auto unnumbered =
        Parse({"00:00:00,000 --> 00:00:01,000", "one", "two", "00:00:02,000 --> 00:00:03,000", "three", "four"});
    EXPECT_EQ(SubtitleTextAt(unnumbered, 0.5F), "one");
    EXPECT_EQ(SubtitleTextAt(unnumbered, 2.5F), "three\nfour");
}

TEST(Subtitles, ABadTimeKeepsTheEarlierOneAndAMalformedNumberShowsNothing)
{
    Testing::ExpectError("Subtitles: Can't decode time from string: \"00:00:04\"");
    const auto records = Parse({"1", "00:00:01,000 --> 00:00:02,000", "a", "2", "00:00:04 --> 00:00:05,000", "b"});
    ASSERT_EQ(records.size(), 2U);
    EXPECT_FLOAT_EQ(records[1].TimeBegin(), 1.0F) << "the begin buffer kept the first cue's time";
    EXPECT_FLOAT_EQ(records[1].TimeEnd(), 5.0F);
    EXPECT_EQ(SubtitleTextAt(records, 1.5F), "a");

    // Signs and white space are numbers; a piece that is not, or does not fit in 32 bits, spoils the file.
    EXPECT_FLOAT_EQ(Parse({"00:00: +1 ,-500 --> 0:0:2,0", "x"}).at(0).TimeBegin(), 0.5F);
    Testing::ExpectError("Subtitles: Malformed time");
    EXPECT_FALSE(ParseSubtitles({"1", "00:00:01,000 --> 00:00:02,000", "a", "00:0x:01,000 --> 00:00:02,000"}));
    EXPECT_FALSE(ParseSubtitles({"00:00:01,000 --> 99999999999:00:02,000"}));

    // Numbers that fit but overflow the seconds wrap rather than break.
    const auto huge = Parse({"2147483647:59:59,999 --> -2147483648:0:0,0", "x"});
    EXPECT_EQ(huge.size(), 1U);
}

TEST(SubtitleRecord, FormatsOnceAndDropsItsLines)
{
    SubtitleRecord record({0, 1, 2, 500}, {0, 0, 3, 0});
    EXPECT_FLOAT_EQ(record.TimeBegin(), 62.5F);
    EXPECT_FALSE(record.FormattedText());
    record.RemoveLastTextLine();
    record.AddLine("a");
    record.AddLine("b");
    record.RemoveLastTextLine();
    record.FormatLines();
    EXPECT_EQ(record.FormattedText(), "a");
    EXPECT_FALSE(record.Lines());
    record.FormatLines();
    EXPECT_EQ(record.FormattedText(), "a");
}

} // namespace
} // namespace OrvelEngine::Video
