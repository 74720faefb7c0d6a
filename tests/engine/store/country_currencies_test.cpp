/*
 * Checks the country-to-currency lookup, first for single codes and then over the whole table that
 * Map() returns.
 */
#include "engine/store/country_currencies.h"
#include "tests/support/log_watch.h"

#include <gtest/gtest.h>

namespace OrvelEngine::PaymentSystem
{
namespace
{

TEST(CountryCurrenciesTest, CodesAreFoundInAnyCaseAndAnUnknownOneIsLogged)
{
    EXPECT_EQ(CountryCurrencies::TryGetCurrency("DE"), "EUR");
    EXPECT_EQ(CountryCurrencies::TryGetCurrency("de"), "EUR");
    EXPECT_EQ(CountryCurrencies::TryGetCurrency("BY"), "BYR");
    Testing::ExpectError("CountryCurrencies. Can't get currency code for country AQ");
    EXPECT_EQ(CountryCurrencies::TryGetCurrency("AQ"), std::nullopt);
}

TEST(CountryCurrenciesTest, TheTableHoldsEveryCountryOnceInOrderWithThreeLetterCodes)
{
    const auto& map = CountryCurrencies::Map();
    EXPECT_EQ(map.size(), 248u);
    std::string previous;
    for (const auto& [country, currency] : map)
    {
        // The strict comparison covers order and duplicates at once: a repeated country would
        // equal previous and fail. Since previous starts empty, the first country passes as long
        // as its code is not empty.
        EXPECT_LT(previous, country);
        previous = country;
        EXPECT_EQ(currency.size(), 3u);
        EXPECT_TRUE(std::ranges::all_of(currency, [](char letter) { return letter >= 'A' && letter <= 'Z'; }))
            << currency;
    }
}

} // namespace
} // namespace OrvelEngine::PaymentSystem
