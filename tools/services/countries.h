#pragma once

#include <string_view>

namespace Services
{

struct Country
{
    std::string_view code;
    std::string_view name;
    std::string_view capital;
};

/// The country of a two-letter code; a code the table lacks gets its code as its name and no capital.
const Country& FindCountry(std::string_view code);

/// True for two upper-case letters.
bool IsCountryCode(std::string_view code);

} // namespace Services
