#include "engine/store/country_currencies.h"

#include "engine/core/logger.h"

#include <array>
#include <utility>

namespace OrvelEngine::PaymentSystem
{
namespace
{

/// Kept as the payment layer has always answered, which is not the current assignment in every row.
constexpr std::array<std::pair<const char*, const char*>, 248> Table{{
    {"AD", "EUR"}, {"AE", "AED"}, {"AF", "AFN"}, {"AG", "XCD"}, {"AI", "XCD"}, {"AL", "ALL"}, {"AM", "AMD"},
    {"AO", "AOA"}, {"AR", "ARS"}, {"AS", "USD"}, {"AT", "EUR"}, {"AU", "AUD"}, {"AW", "AWG"}, {"AX", "EUR"},
    {"AZ", "AZN"}, {"BA", "BAM"}, {"BB", "BBD"}, {"BD", "BDT"}, {"BE", "EUR"}, {"BF", "XOF"}, {"BG", "BGN"},
    {"BH", "BHD"}, {"BI", "BIF"}, {"BJ", "XOF"}, {"BL", "EUR"}, {"BM", "BMD"}, {"BN", "BND"}, {"BO", "BOB"},
    {"BQ", "USD"}, {"BR", "BRL"}, {"BS", "BSD"}, {"BT", "INR"}, {"BV", "NOK"}, {"BW", "BWP"}, {"BY", "BYR"},
    {"BZ", "BZD"}, {"CA", "CAD"}, {"CC", "AUD"}, {"CD", "CDF"}, {"CF", "XAF"}, {"CG", "XAF"}, {"CH", "CHF"},
    {"CI", "XOF"}, {"CK", "NZD"}, {"CL", "CLP"}, {"CM", "XAF"}, {"CN", "CNY"}, {"CO", "COP"}, {"CR", "CRC"},
    {"CU", "CUP"}, {"CV", "CVE"}, {"CW", "ANG"}, {"CX", "AUD"}, {"CY", "EUR"}, {"CZ", "CZK"}, {"DE", "EUR"},
    {"DJ", "DJF"}, {"DK", "DKK"}, {"DM", "XCD"}, {"DO", "DOP"}, {"DZ", "DZD"}, {"EC", "USD"}, {"EE", "EUR"},
    {"EG", "EGP"}, {"EH", "MAD"}, {"ER", "ERN"}, {"ES", "EUR"}, {"ET", "ETB"}, {"FI", "EUR"}, {"FJ", "FJD"},
    {"FK", "FKP"}, {"FM", "USD"}, {"FO", "DKK"}, {"FR", "EUR"}, {"GA", "XAF"}, {"GB", "GBP"}, {"GD", "XCD"},
    {"GE", "GEL"}, {"GF", "EUR"}, {"GG", "GGP"}, {"GH", "GHS"}, {"GI", "GIP"}, {"GL", "DKK"}, {"GM", "GMD"},
    {"GN", "GNF"}, {"GP", "EUR"}, {"GQ", "XAF"}, {"GR", "EUR"}, {"GS", "GBP"}, {"GT", "GTQ"}, {"GU", "USD"},
    {"GW", "XOF"}, {"GY", "GYD"}, {"HK", "HKD"}, {"HM", "AUD"}, {"HN", "HNL"}, {"HR", "HRK"}, {"HT", "HTG"},
    {"HU", "HUF"}, {"ID", "IDR"}, {"IE", "EUR"}, {"IL", "ILS"}, {"IM", "GBP"}, {"IN", "INR"}, {"IO", "USD"},
    {"IQ", "IQD"}, {"IR", "IRR"}, {"IS", "ISK"}, {"IT", "EUR"}, {"JE", "GBP"}, {"JM", "JMD"}, {"JO", "JOD"},
    {"JP", "JPY"}, {"KE", "KES"}, {"KG", "KGS"}, {"KH", "KHR"}, {"KI", "AUD"}, {"KM", "KMF"}, {"KN", "XCD"},
    {"KP", "KPW"}, {"KR", "KRW"}, {"KW", "KWD"}, {"KY", "KYD"}, {"KZ", "KZT"}, {"LA", "LAK"}, {"LB", "LBP"},
    {"LC", "XCD"}, {"LI", "CHF"}, {"LK", "LKR"}, {"LR", "LRD"}, {"LS", "LSL"}, {"LT", "EUR"}, {"LU", "EUR"},
    {"LV", "EUR"}, {"LY", "LYD"}, {"MA", "MAD"}, {"MC", "EUR"}, {"MD", "MDL"}, {"ME", "EUR"}, {"MF", "EUR"},
    {"MG", "MGA"}, {"MH", "USD"}, {"MK", "MKD"}, {"ML", "XOF"}, {"MM", "MMK"}, {"MN", "MNT"}, {"MO", "MOP"},
    {"MP", "USD"}, {"MQ", "EUR"}, {"MR", "MRO"}, {"MS", "XCD"}, {"MT", "EUR"}, {"MU", "MUR"}, {"MV", "MVR"},
    {"MW", "MWK"}, {"MX", "MXN"}, {"MY", "MYR"}, {"MZ", "MZN"}, {"NA", "NAD"}, {"NC", "XPF"}, {"NE", "XOF"},
    {"NF", "AUD"}, {"NG", "NGN"}, {"NI", "NIO"}, {"NL", "EUR"}, {"NO", "NOK"}, {"NP", "NPR"}, {"NR", "AUD"},
    {"NU", "NZD"}, {"NZ", "NZD"}, {"OM", "OMR"}, {"PA", "PAB"}, {"PE", "PEN"}, {"PF", "XPF"}, {"PG", "PGK"},
    {"PH", "PHP"}, {"PK", "PKR"}, {"PL", "PLN"}, {"PM", "EUR"}, {"PN", "NZD"}, {"PR", "USD"}, {"PS", "JOD"},
    {"PT", "EUR"}, {"PW", "USD"}, {"PY", "PYG"}, {"QA", "QAR"}, {"RE", "EUR"}, {"RO", "RON"}, {"RS", "RSD"},
    {"RU", "RUB"}, {"RW", "RWF"}, {"SA", "SAR"}, {"SB", "SBD"}, {"SC", "SCR"}, {"SD", "SDG"}, {"SE", "SEK"},
    {"SG", "SGD"}, {"SH", "SHP"}, {"SI", "EUR"}, {"SJ", "NOK"}, {"SK", "EUR"}, {"SL", "SLL"}, {"SM", "EUR"},
    {"SN", "XOF"}, {"SO", "SOS"}, {"SR", "SRD"}, {"SS", "SSP"}, {"ST", "STD"}, {"SV", "USD"}, {"SX", "ANG"},
    {"SY", "SYP"}, {"SZ", "SZL"}, {"TC", "USD"}, {"TD", "XAF"}, {"TF", "EUR"}, {"TG", "XOF"}, {"TH", "THB"},
    {"TJ", "TJS"}, {"TK", "NZD"}, {"TL", "USD"}, {"TM", "TMT"}, {"TN", "TND"}, {"TO", "TOP"}, {"TR", "TRY"},
    {"TT", "TTD"}, {"TV", "AUD"}, {"TW", "TWD"}, {"TZ", "TZS"}, {"UA", "UAH"}, {"UG", "UGX"}, {"UM", "USD"},
    {"US", "USD"}, {"UY", "UYU"}, {"UZ", "UZS"}, {"VA", "EUR"}, {"VC", "XCD"}, {"VE", "VEF"}, {"VG", "USD"},
    {"VI", "USD"}, {"VN", "VND"}, {"VU", "VUV"}, {"WF", "XPF"}, {"WS", "EUR"}, {"YE", "YER"}, {"YT", "EUR"},
    {"ZA", "ZAR"}, {"ZM", "ZMW"}, {"ZW", "USD"},
}};

} // namespace

const IgnoreCaseMap<std::string>& CountryCurrencies::Map()
{
    static const IgnoreCaseMap<std::string> map = [] {
        IgnoreCaseMap<std::string> made;
        for (const auto& [country, currency] : Table)
        {
            made.try_emplace(country, currency);
        }
        return made;
    }();
    return map;
}

std::optional<std::string> CountryCurrencies::TryGetCurrency(std::string_view countryCode)
{
    const IgnoreCaseMap<std::string>& map = Map();
    if (const auto found = map.find(std::string(countryCode)); found != map.end())
    {
        return found->second;
    }
    static const Logging::ConsoleLogger log;
    log.Error("CountryCurrencies. Can't get currency code for country " + std::string(countryCode));
    return std::nullopt;
}

} // namespace OrvelEngine::PaymentSystem
