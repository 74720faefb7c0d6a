#include "platform/text/format.h"
#include "platform/text/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/core.h>

namespace Platform
{
namespace
{

constexpr int DefaultDecimals = 2;
constexpr int DefaultExponentDecimals = 6;
constexpr int MaxPrecision = 99;
/// The shortest form switches to an exponent outside these powers of ten.
constexpr int SmallestPlainExponent = -4;
constexpr int LargestPlainExponent = 14;

/// A number as decimal digits, so that rounding sees 2.675 and not the binary value just below it.
struct Decimal
{
    bool negative = false;
    std::string digits;
    /// How many digits stand before the point; may lie outside `digits`.
    int point = 0;

    char DigitAt(int index) const
    {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
    }

    /// Keeps the first `count` digits, rounding halves away from zero.
    void Round(int count)
    {
        const bool up = DigitAt(count) >= '5';
        digits.resize(std::min(digits.size(), static_cast<size_t>(std::max(count, 0))));
        if (!up)
        {
            return;
        }
        digits.resize(Strings::TrimEnd(digits, "9").size());
        if (digits.empty())
        {
            digits = "1";
            ++point;
        }
        else
        {
            ++digits.back();
        }
    }
};

struct Layout
{
    int minWholeDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

std::string WriteFixed(Decimal number, Layout layout)
{
    number.Round(number.point + layout.maxDecimals);
    const bool zero = Strings::TrimStart(number.digits, "0").empty();
    std::string text = number.negative && !zero ? "-" : "";
    for (int place = std::max(zero ? 0 : number.point, layout.minWholeDigits); place > 0; --place)
    {
        text += number.DigitAt(number.point - place);
        if (layout.grouped && place > 1 && place % 3 == 1)
        {
            text += ',';
        }
    }
    int decimals = layout.maxDecimals;
    while (decimals > layout.minDecimals && number.DigitAt(number.point + decimals - 1) == '0')
    {
        --decimals;
    }
    text += decimals > 0 ? "." : "";
    for (int place = 0; place < decimals; ++place)
    {
        text += number.DigitAt(number.point + place);
    }
    return text;
}

std::string WriteScientific(Decimal number, int minDecimals, int maxDecimals, int exponentDigits)
{
    number.Round(maxDecimals + 1);
    const int exponent = number.point - 1;
    number.point = 1;
    return fmt::format("{}E{:+0{}}", WriteFixed(number, {1, minDecimals, maxDecimals}), exponent, exponentDigits + 1);
}

std::string WriteShortest(const Decimal& number, bool integer)
{
    const int length = static_cast<int>(number.digits.size());
    const int exponent = number.point - 1;
    if (!integer && (exponent < SmallestPlainExponent || exponent > LargestPlainExponent))
    {
        return WriteScientific(number, 0, length, 2);
    }
    return WriteFixed(number, {1, 0, std::max(0, length - number.point)});
}

/// At most `precision` significant digits, with an exponent when the number has more whole digits than that or is
/// below 0.0001: 1234.5 with 3 digits is "1.23E+03". Trailing zeros are dropped.
std::string WriteGeneral(Decimal number, int precision)
{
    number.Round(precision);
    const int exponent = number.point - 1;
    if (exponent >= precision || exponent < SmallestPlainExponent)
    {
        return WriteScientific(number, 0, precision - 1, 2);
    }
    return WriteFixed(number, {1, 0, std::max(0, static_cast<int>(number.digits.size()) - number.point)});
}

/// A picture of "0", "#", "," and "." with literal text around it.
std::string WritePicture(const Decimal& number, std::string_view picture)
{
    const size_t first = picture.find_first_of("0#.");
    const size_t last = picture.find_last_of("0#");
    if (last == std::string_view::npos)
    {
        return std::string(picture);
    }
    const std::string_view body = picture.substr(first, last + 1 - first);
    const std::string_view whole = body.substr(0, body.find('.'));
    const std::string_view fraction = body.substr(std::min(whole.size() + 1, body.size()));
    const Layout layout = {static_cast<int>(std::ranges::count(whole, '0')),
                           static_cast<int>(std::ranges::count(fraction, '0')), static_cast<int>(fraction.size()),
                           Strings::Contains(whole, ",")};
    return std::string(picture.substr(0, first)).append(WriteFixed(number, layout)).append(picture.substr(last + 1));
}

/// A letter and an optional precision, such as "F2". The letter is 0 for a picture.
struct Specifier
{
    char letter = 0;
    std::optional<int> precision;

    explicit Specifier(std::string_view text)
    {
        if (text.empty())
        {
            letter = 'G';
        }
        else if (Strings::TrimStart(text.substr(1), "0123456789").empty())
        {
            letter = text[0] >= 'a' && text[0] <= 'z' ? static_cast<char>(text[0] - 'a' + 'A') : text[0];
            if (const std::optional<int> digits = Strings::ParseInt(text.substr(1)))
            {
                precision = std::min(*digits, MaxPrecision);
            }
        }
    }
};

std::string Write(Decimal number, bool integer, std::string_view text)
{
    const Specifier specifier(text);
    const int decimals = specifier.precision.value_or(DefaultDecimals);
    switch (specifier.letter)
    {
    case 'D':
        return WriteFixed(number, {std::max(1, specifier.precision.value_or(1))});
    case 'F':
        return WriteFixed(number, {1, decimals, decimals});
    case 'N':
        return WriteFixed(number, {1, decimals, decimals, true});
    case 'P':
        number.point += 2;
        return WriteFixed(number, {1, decimals, decimals, true}) + " %";
    case 'E': {
        const int digits = specifier.precision.value_or(DefaultExponentDecimals);
        return WriteScientific(number, digits, digits, 3);
    }
    case 'G':
        if (specifier.precision > 0)
        {
            return WriteGeneral(number, *specifier.precision);
        }
        return WriteShortest(number, integer);
    case 'R':
        if (specifier.precision > 0)
        {
            number.Round(*specifier.precision);
        }
        return WriteShortest(number, integer);
    default:
        return WritePicture(number, text);
    }
}

template <class Integer>
std::string WriteInteger(Integer number, std::string_view text)
{
    std::string plain = std::to_string(number);
    if (text.empty())
    {
        return plain;
    }
    if (const Specifier specifier(text); specifier.letter == 'X')
    {
        const std::string hex = fmt::format("{:0{}x}", static_cast<uint64_t>(number), specifier.precision.value_or(1));
        return text[0] == 'X' ? Strings::ToUpper(hex) : hex;
    }
    const std::string digits(Strings::TrimStart(plain, "-"));
    return Write({plain[0] == '-', digits, static_cast<int>(digits.size())}, true, text);
}

template <class Real>
std::string WriteReal(Real number, std::string_view specifier)
{
    if (!std::isfinite(number))
    {
        return std::isnan(number) ? "NaN" : (number > 0 ? "Infinity" : "-Infinity");
    }
    std::array<char, 32> buffer{};
    std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(number), std::chars_format::scientific);
    const std::string_view scientific = buffer.data();
    const size_t mark = scientific.find('e');
    const int exponent = Strings::ParseInt(scientific.substr(mark + 1)).value_or(0);
    return Write({number < 0, Strings::Replace(scientific.substr(0, mark), ".", ""), exponent + 1}, false, specifier);
}

} // namespace

std::string FormatNumber(int64_t number, std::string_view specifier)
{
    return WriteInteger(number, specifier);
}

std::string FormatNumber(uint64_t number, std::string_view specifier)
{
    return WriteInteger(number, specifier);
}

std::string FormatNumber(float number, std::string_view specifier)
{
    return WriteReal(number, specifier);
}

std::string FormatNumber(double number, std::string_view specifier)
{
    return WriteReal(number, specifier);
}

} // namespace Platform
