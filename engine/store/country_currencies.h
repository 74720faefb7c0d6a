#pragma once

#include "engine/core/vocabulary.h"
#include "platform/text/maps.h"

#include <optional>
#include <string>
#include <string_view>

namespace OrvelEngine::PaymentSystem
{

/// The currency used in a country: from the two-letter country code (ISO 3166-1, any case) to a three-letter
/// currency code (ISO 4217).
class CountryCurrencies
{
public:
    /// None, with an error line, for a code that the table lacks.
    static std::optional<std::string> TryGetCurrency(std::string_view countryCode);
    /// The whole table, in the order of the country codes; made on first use.
    static const IgnoreCaseMap<std::string>& Map();
};

} // namespace OrvelEngine::PaymentSystem
