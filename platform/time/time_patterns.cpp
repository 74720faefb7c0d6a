// The text forms of DateTime and TimeSpan, written and read through one pattern language.

#include "platform/text/strings.h"
#include "platform/time/date_time.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fmt/core.h>
#include <span>
#include <vector>

namespace Platform
{
namespace
{

// A tick is 100 ns, so seven decimals of a second hold it exactly.
constexpr size_t FractionDigits = 7;
// Both the width from which M and d mean names and the length of a short name.
constexpr size_t ShortNameLength = 3;
// 9,999,999 days are about 8.64e18 ticks, which still fit in int64_t.
constexpr size_t MaxDayCountDigits = 7;
constexpr int TwoDigitYearBase = 2000;
// Letters outside these sets are literals. That is why the T and Z of ISO patterns need no quotes.
constexpr std::string_view DateFields = "yMdHhmsftKz";
constexpr std::string_view SpanFields = "dhmsf";

constexpr std::array<std::string_view, 12> MonthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
// Sunday comes first because the DayOfWeek value is the index.
constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

/// A run of one field letter, or a single literal character (width 0).
struct Token
{
    char letter;
    size_t width;
};

// Splits "hh:mm" into h of width 2, a literal colon and m of width 2. Writing and parsing share
// it, so both read a pattern alike. A quote left open makes the rest literal.
std::vector<Token> Tokenize(std::string_view pattern, std::string_view fields)
{
    std::vector<Token> tokens;
    char quote = 0;
    for (size_t index = 0; index < pattern.size(); ++index)
    {
        const char letter = pattern[index];
        // Tested before the quotes, so a backslash also escapes inside them. One at the very end
        // has nothing to escape and stands for itself.
        if (letter == '\\' && index + 1 < pattern.size())
        {
            tokens.push_back({pattern[++index], 0});
        }
        else if (quote != 0 ? letter == quote : (letter == '\'' || letter == '"'))
        {
            quote = quote != 0 ? '\0' : letter;
        }
        else if (quote != 0 || fields.find(letter) == std::string_view::npos)
        {
            tokens.push_back({letter, 0});
        }
        else
        {
            const size_t end = std::min(pattern.find_first_not_of(letter, index), pattern.size());
            tokens.push_back({letter, end - index});
            // The loop's own increment then lands on the first character after the run.
            index = end - 1;
        }
    }
    return tokens;
}

// Only a pattern that equals a name is expanded: "d" alone is the whole date, while "d MMM" keeps
// d as a day field. GMT is quoted in the table because its M would otherwise be read as a month.
std::string_view ExpandDatePattern(std::string_view pattern)
{
    constexpr std::pair<std::string_view, std::string_view> WholePatterns[] = {
        {"", "MM/dd/yyyy HH:mm:ss"},
        {"G", "MM/dd/yyyy HH:mm:ss"},
        {"d", "MM/dd/yyyy"},
        {"o", "yyyy-MM-ddTHH:mm:ss.fffffffK"},
        {"s", "yyyy-MM-ddTHH:mm:ss"},
        {"u", "yyyy-MM-dd HH:mm:ssZ"},
        {"r", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},
    };
    for (const auto& [name, expansion] : WholePatterns)
    {
        if (pattern == name)
        {
            return expansion;
        }
    }
    return pattern;
}

// Drops the sign, so callers must write it themselves. The width is a minimum: 123 at width 2
// stays "123".
std::string Padded(int64_t number, size_t width)
{
    return fmt::format("{:0{}}", std::abs(number), width);
}

std::string Fraction(int64_t ticks, size_t width)
{
    // Padding comes before cutting, which keeps leading zeros and truncates instead of rounding:
    // 50,000 ticks become "0050000" and, at width 3, "005".
    return Padded(ticks % TimeSpan::TicksPerSecond, FractionDigits).substr(0, width);
}

std::string_view Name(std::string_view fullName, size_t width)
{
    return width == ShortNameLength ? fullName.substr(0, ShortNameLength) : fullName;
}

std::string Zone(DateTime time)
{
    if (time.Kind() != DateTimeKind::Local)
    {
        return time.Kind() == DateTimeKind::Utc ? "Z" : "";
    }
    // The subtraction ignores the kinds, so it leaves the bare offset. A custom span pattern
    // writes no sign, hence the one added here.
    const TimeSpan offset = time - time.ToUniversalTime();
    return (offset < TimeSpan() ? "-" : "+") + offset.ToString("hh:mm");
}

/// "z" is "+2", "zz" "+02" and "zzz" "+02:00": the time's offset from UTC, which is 0 for a UTC time and that of
/// the local zone otherwise.
std::string ZoneOffset(DateTime time, size_t width)
{
    const TimeSpan offset =
        time.Kind() == DateTimeKind::Utc ? TimeSpan() : time.WithKind(DateTimeKind::Local) - time.ToUniversalTime();
    const TimeSpan size = offset < TimeSpan() ? -offset : offset;
    std::string text = (offset < TimeSpan() ? "-" : "+") + Padded(size.Hours(), std::min<size_t>(width, 2));
    return width >= 3 ? text + ":" + Padded(size.Minutes(), 2) : text;
}

std::string WriteDateField(DateTime time, Token token)
{
    const bool named = token.width >= ShortNameLength;
    switch (token.letter)
    {
    case 'y':
        // For 2024, "yy" gives "24", while three or more letters give the full year.
        return Padded(token.width <= 2 ? time.Year() % 100 : time.Year(), token.width);
    case 'M':
        return named ? std::string(Name(MonthNames[static_cast<size_t>(time.Month() - 1)], token.width))
                     : Padded(time.Month(), token.width);
    case 'd':
        return named ? std::string(Name(DayNames[static_cast<size_t>(time.DayOfWeek())], token.width))
                     : Padded(time.Day(), token.width);
    case 'H':
        return Padded(time.Hour(), token.width);
    case 'h':
        // Maps 0 and 12 to 12, and 13 to 1.
        return Padded((time.Hour() + 11) % 12 + 1, token.width);
    case 'm':
        return Padded(time.Minute(), token.width);
    case 's':
        return Padded(time.Second(), token.width);
    case 'f':
        return Fraction(time.Ticks(), token.width);
    case 't':
        return time.Hour() < 12 ? "AM" : "PM";
    case 'z':
        return ZoneOffset(time, token.width);
    // Only K gets here; the other letters of DateFields have their own case.
    default:
        return Zone(time);
    }
}

std::string WriteSpanField(TimeSpan span, Token token)
{
    switch (token.letter)
    {
    case 'd':
        return Padded(span.Days(), token.width);
    case 'h':
        return Padded(span.Hours(), token.width);
    case 'm':
        return Padded(span.Minutes(), token.width);
    case 's':
        return Padded(span.Seconds(), token.width);
    default:
        return Fraction(span.Ticks(), token.width);
    }
}

/// Takes fields off the front of a text. After the first mismatch, Finished stays false.
class Scanner
{
public:
    explicit Scanner(std::string_view text) : rest(text) {}

    bool Finished() const { return matched && rest.empty(); }

    // Ignores case. A miss consumes nothing and isn't recorded as a mismatch, so optional parts
    // can be probed; wrap the call in Require when the text must be there.
    bool Skip(std::string_view expected)
    {
        if (!Strings::StartsWithIgnoreCase(rest, expected))
        {
            return false;
        }
        rest.remove_prefix(expected.size());
        return true;
    }

    // Once false, matched stays false, so callers can read on and check Finished once at the end.
    void Require(bool condition) { matched = matched && condition; }

    // The upper limit splits fields that touch: "20240301" under "yyyyMMdd" is read as 2024, 03
    // and 01. Too few digits record a mismatch, and the number returned then has no meaning.
    int Number(size_t minDigits, size_t maxDigits)
    {
        const std::string_view digits = TakeDigits(maxDigits);
        Require(digits.size() >= minDigits);
        return Strings::ParseInt(digits).value_or(0);
    }

    /// The digits after a decimal point, in ticks.
    int64_t FractionTicks()
    {
        // Padding or cutting to seven digits turns the text into ticks: "5" becomes "5000000",
        // half a second. The check for no digits must come before the padding, which would hide
        // it.
        std::string digits(TakeDigits(rest.size()));
        Require(!digits.empty());
        digits.resize(FractionDigits, '0');
        return Strings::ParseInt(digits).value_or(0);
    }

    int NameIndex(std::span<const std::string_view> names, size_t width)
    {
        // The search also consumes the text, because Skip removes the name that matches. After a
        // miss the index is one past the last name, and the recorded mismatch makes the parse
        // fail.
        const auto found = std::ranges::find_if(names, [&](std::string_view name) { return Skip(Name(name, width)); });
        Require(found != names.end());
        return static_cast<int>(found - names.begin());
    }

    // Accepts "Z", "GMT", "+5", "+0530" and "+05:30". Without a zone it returns nothing and
    // records no mismatch, which is what makes K optional when parsing.
    std::optional<TimeSpan> ZoneOffset()
    {
        if (Skip("Z") || Skip("GMT"))
        {
            return TimeSpan();
        }
        const bool behind = Skip("-");
        if (!behind && !Skip("+"))
        {
            return std::nullopt;
        }
        // Hours get a statement of their own because they must leave the text before the colon and
        // the minutes do.
        const int hours = Number(1, 2);
        Skip(":");
        const TimeSpan offset(hours, Number(0, 2), 0);
        return behind ? -offset : offset;
    }

private:
    std::string_view TakeDigits(size_t maxDigits)
    {
        // When only digits are left the search gives npos, and maxDigits or the end of the text
        // sets the limit.
        const std::string_view digits = rest.substr(0, std::min(rest.find_first_not_of("0123456789"), maxDigits));
        rest.remove_prefix(digits.size());
        return digits;
    }

    std::string_view rest;
    bool matched = true;
};

// The defaults stand in for fields a pattern lacks: a date alone means midnight, and a time alone
// falls on 1 January of year 1.
struct DateParts
{
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0;
    std::optional<TimeSpan> zone;
};

void ReadDateField(Scanner& scanner, Token token, DateParts& parts)
{
    const bool named = token.width >= ShortNameLength;
    switch (token.letter)
    {
    case 'y':
        // Two digits always land in the 2000s, so "99" is 2099. Longer fields need exactly four
        // digits.
        parts.year = token.width <= 2 ? TwoDigitYearBase + scanner.Number(token.width, 2) : scanner.Number(4, 4);
        break;
    case 'M':
        // The width is the least number of digits: "M" takes "3" or "03", "MM" only "03".
        parts.month = named ? scanner.NameIndex(MonthNames, token.width) + 1 : scanner.Number(token.width, 2);
        break;
    case 'd':
        if (named)
        {
            // The name must be a weekday, but it has no say in the date.
            scanner.NameIndex(DayNames, token.width);
        }
        else
        {
            parts.day = scanner.Number(token.width, 2);
        }
        break;
    case 'H':
    case 'h':
        parts.hour = scanner.Number(token.width, 2);
        break;
    case 'm':
        parts.minute = scanner.Number(token.width, 2);
        break;
    case 's':
        parts.second = scanner.Number(token.width, 2);
        break;
    case 'f':
        // Takes the digits that follow whatever the field's width, so a single f reads "5" as well
        // as "1234567".
        parts.fraction = scanner.FractionTicks();
        break;
    case 't':
        // The remainder turns 12 AM into 0 and 12 PM into 12 once the 12 is added; 3 PM becomes
        // 15. It changes the hour already read, so the hour field has to come before tt in the
        // pattern.
        parts.hour %= 12;
        if (!scanner.Skip("AM"))
        {
            scanner.Require(scanner.Skip("PM"));
            parts.hour += 12;
        }
        break;
    default:
        parts.zone = scanner.ZoneOffset();
    }
}

} // namespace

std::string DateTime::ToString(std::string_view pattern) const
{
    std::string text;
    for (const Token token : Tokenize(ExpandDatePattern(pattern), DateFields))
    {
        text += token.width == 0 ? std::string(1, token.letter) : WriteDateField(*this, token);
    }
    return text;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern)
{
    Scanner scanner(text);
    DateParts parts;
    for (const Token token : Tokenize(ExpandDatePattern(pattern), DateFields))
    {
        if (token.width == 0)
        {
            // Literals are compared without regard to case, so a "t" passes for the T of an ISO
            // text.
            scanner.Require(scanner.Skip({&token.letter, 1}));
        }
        else
        {
            ReadDateField(scanner, token, parts);
        }
    }
    const auto time = FromParts(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second,
                                parts.zone ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    // Both checks are needed: the scanner sees whether the text fits the pattern, FromParts
    // whether the numbers form a date. "2024-02-31" passes the first and fails the second.
    if (!scanner.Finished() || !time)
    {
        return std::nullopt;
    }
    // The offset is subtracted to reach UTC: 10:20:30+02:00 becomes 08:20:30. The fraction is
    // added here because FromParts takes whole seconds.
    return time->AddTicks(parts.fraction) - parts.zone.value_or(TimeSpan());
}

// Tries each date form with each time form until one fits the whole text.
// "2024-03-01T10:20:30.5+02:00" fails the first pattern, which leaves ".5+02:00" unread, and fits
// the second.
std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    for (const std::string date : {"yyyy-MM-dd", "ddd, d MMM yyyy", "M/d/yyyy"})
    {
        for (const char* time :
             {"TH:mm:ssK", "TH:mm:ss.fK", "TH:mmK", " H:mm:ss K", " H:mm:ssK", " H:mm:ss.fK", " H:mmK", ""})
        {
            if (const auto parsed = ParseExact(Strings::Trim(text), date + time))
            {
                return parsed;
            }
        }
    }
    return std::nullopt;
}

std::string TimeSpan::ToString(std::string_view pattern) const
{
    if (pattern.empty() || pattern == "c")
    {
        // Builds a custom pattern and calls itself once; the built pattern always holds
        // "hh:mm:ss", so it can't come back here. Minus 1 day, 2:03:04 gives "-d.hh:mm:ss" and
        // then "-1.02:03:04".
        return ToString(fmt::format("{}{}hh:mm:ss{}", ticks < 0 ? "-" : "", Days() != 0 ? "d." : "",
                                    ticks % TicksPerSecond != 0 ? ".fffffff" : ""));
    }
    if (pattern == "g" || pattern == "G")
    {
        // The short form "-1:2:03:04.5" leaves out a zero day count and the fraction's trailing zeros; the long
        // form "-1:02:03:04.5000000" has every field.
        const bool full = pattern == "G";
        // Needs a name of its own because decimals may view into it until the text is put
        // together.
        const std::string fraction = Fraction(ticks, FractionDigits);
        std::string text = ticks < 0 ? "-" : "";
        text += full || Days() != 0 ? Padded(Days(), 1) + ":" : "";
        text += Padded(Hours(), full ? 2 : 1) + ":" + Padded(Minutes(), 2) + ":" + Padded(Seconds(), 2);
        const std::string_view decimals = full ? std::string_view(fraction) : Strings::TrimEnd(fraction, "0");
        return decimals.empty() ? text : text + "." + std::string(decimals);
    }
    // Custom patterns write no sign: minus two hours under "hh:mm" is "02:00".
    std::string text;
    for (const Token token : Tokenize(pattern, SpanFields))
    {
        text += token.width == 0 ? std::string(1, token.letter) : WriteSpanField(*this, token);
    }
    return text;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text)
{
    Scanner scanner(Strings::Trim(text));
    const bool negative = scanner.Skip("-");
    int days = 0;
    // This may be hours or days; only a following point tells. In "1.02:03:04.5" the 1 moves to
    // days and 02 becomes the hours.
    int hours = scanner.Number(1, MaxDayCountDigits);
    if (scanner.Skip("."))
    {
        days = hours;
        hours = scanner.Number(1, 2);
    }
    scanner.Require(scanner.Skip(":"));
    const int minutes = scanner.Number(1, 2);
    const int seconds = scanner.Skip(":") ? scanner.Number(1, 2) : 0;
    const int64_t fraction = scanner.Skip(".") ? scanner.FractionTicks() : 0;
    // Hours stop at 23 even without a day count, so "24:00" is refused and has to be written
    // "1.00:00".
    if (!scanner.Finished() || hours >= 24 || minutes >= 60 || seconds >= 60)
    {
        return std::nullopt;
    }
    const TimeSpan span = TimeSpan(days, hours, minutes, seconds) + TimeSpan(fraction);
    // The sign covers the whole sum: "-1.02:00" is minus 26 hours.
    return negative ? -span : span;
}

} // namespace Platform
