/*
 * Checks expected text for placeholder formatting and for single numbers turned into text.
 * Formatting goes through Format, which always hands back a string, and TryFormat, which reports
 * failure in its result. The number cases call ToText directly and gather the results in a table
 * that one loop compares.
 */
#include "platform/text/format.h"

#include "platform/time/date_time.h"
#include "tests/support/log_watch.h"

#include <gtest/gtest.h>

namespace Platform
{
namespace
{

TEST(Format, FillsAlignsAndEscapes)
{
    const std::string name = "жук";
    const char* missing = nullptr;
    EXPECT_EQ(Format("{1}{0}{1}", "a", 'b'), "bab");
    // Width counts characters, not bytes: "жук" is three characters in six bytes, so width 5 adds
    // two spaces. A negative width pads on the right, and a width of 2 cuts nothing off.
    EXPECT_EQ(Format("[{0,5}|{0,-5}|{0,2}]", name), "[  жук|жук  |жук]");
    EXPECT_EQ(Format("{{{0}}} {{0}}", 7), "{7} {0}");
    EXPECT_EQ(Format("{0} {1} {2} {2:D}", true, false, DayOfWeek::Friday), "True False Friday 5");
    EXPECT_EQ(Format("{0}|{1}|{2}|{3: 3}", std::optional<int>(), std::optional(4), missing, "x"), "|4||x");
    // Only the first colon ends the index and width; the later ones belong to the date pattern.
    // The date takes 19 characters, so width 21 puts two spaces in front.
    EXPECT_EQ(Format("{0,21:yyyy-MM-dd HH:mm:ss}", DateTime(2024, 2, 29, 7, 5, 9)), "  2024-02-29 07:05:09");
}

TEST(Format, AMalformedFormatIsReportedAndKept)
{
    // With one argument only index 0 exists, so "{1}" fails although its syntax is right.
    for (const char* format : {"{", "}", "{1}", "{x}", "{-1}", "{0,}", "{0,2000000000}"})
    {
        EXPECT_FALSE(TryFormat(format, 1)) << format;
    }
    Testing::ExpectError("'{0} {1}' is malformed");
    EXPECT_EQ(Format("{0} {1}", 1), "{0} {1}");
}

TEST(Format, WritesNumbers)
{
    // Rounding follows the decimal digits and goes away from zero: 2.675 gives 2.68 although the
    // nearest double lies slightly below it. With G, rounding comes before the choice of notation:
    // 9999 at two digits becomes 1E+04, as its exponent 4 is not below the precision.
    const std::pair<std::string, const char*> cases[] = {
        {ToText(0.1F), "0.1"},
        {ToText(0.1 + 0.2), "0.30000000000000004"},
        {ToText(1500.0), "1500"},
        {ToText(0.0), "0"},
        {ToText(0.0001), "0.0001"},
        {ToText(0.00001), "1E-05"},
        {ToText(-1.5e15), "-1.5E+15"},
        {ToText(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {ToText(std::numeric_limits<uint64_t>::max(), "N0"), "18,446,744,073,709,551,615"},
        {ToText(std::numeric_limits<float>::infinity(), "F2"), "Infinity"},
        {ToText(-7, "D3"), "-007"},
        {ToText(0, "D2"), "00"},
        {ToText(1234, "D2"), "1234"},
        {ToText(2.675, "F2"), "2.68"},
        {ToText(0.5F, "F0"), "1"},
        {ToText(0.04, "F0"), "0"},
        {ToText(0.005, "F2"), "0.01"},
        {ToText(99.999, "F"), "100.00"},
        {ToText(-0.001, "F2"), "0.00"},
        {ToText(3, "F1"), "3.0"},
        {ToText(1234567.891, "N4"), "1,234,567.8910"},
        {ToText(-123456, "N0"), "-123,456"},
        {ToText(0.256, "P1"), "25.6 %"},
        {ToText(12345.678, "E2"), "1.23E+004"},
        {ToText(1234.5, "G3"), "1.23E+03"},
        {ToText(12345, "G3"), "1.23E+04"},
        {ToText(9999, "G2"), "1E+04"},
        {ToText(-999.5, "G3"), "-1E+03"},
        {ToText(100, "G3"), "100"},
        {ToText(2.5, "G3"), "2.5"},
        {ToText(0.00012345, "G3"), "0.000123"},
        {ToText(0.000012345, "G3"), "1.23E-05"},
        {ToText(255, "X4"), "00FF"},
        {ToText(5, "00"), "05"},
        {ToText(5, "0"), "5"},
        {ToText(2.5, "0.##"), "2.5"},
        {ToText(12000, "#,0 coins"), "12,000 coins"},
    };
    for (const auto& [actual, expected] : cases)
    {
        EXPECT_EQ(actual, expected);
    }
}

} // namespace
} // namespace Platform
