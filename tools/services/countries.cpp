/*
 * Resolves country codes to records holding a code, a name and a capital, from a fixed table first
 * and from a growing map for codes outside it. A caller gets a reference in either case, so a
 * lookup has no "not found" result. The shape test for codes is separate: the lookup doesn't call
 * it, and it doesn't consult the table. The only state that changes is the map of extra codes,
 * which is shared by all threads and guarded by a mutex.
 */
#include "tools/services/countries.h"

#include <array>
#include <map>
#include <mutex>
#include <string>

namespace Services
{

namespace
{

// The search is linear, so the order by code is for readers only. If a code stood here twice, the
// first row would win.
constexpr std::array countries = {
    Country{"AE", "United Arab Emirates", "Abu Dhabi"},
    Country{"AM", "Armenia", "Yerevan"},
    Country{"AR", "Argentina", "Buenos Aires"},
    Country{"AT", "Austria", "Vienna"},
    Country{"AU", "Australia", "Canberra"},
    Country{"AZ", "Azerbaijan", "Baku"},
    Country{"BE", "Belgium", "Brussels"},
    Country{"BG", "Bulgaria", "Sofia"},
    Country{"BR", "Brazil", "Brasilia"},
    Country{"BY", "Belarus", "Minsk"},
    Country{"CA", "Canada", "Ottawa"},
    Country{"CH", "Switzerland", "Bern"},
    Country{"CL", "Chile", "Santiago"},
    Country{"CN", "China", "Beijing"},
    Country{"CO", "Colombia", "Bogota"},
    Country{"CZ", "Czechia", "Prague"},
    Country{"DE", "Germany", "Berlin"},
    Country{"DK", "Denmark", "Copenhagen"},
    Country{"EE", "Estonia", "Tallinn"},
    Country{"EG", "Egypt", "Cairo"},
    Country{"ES", "Spain", "Madrid"},
    Country{"FI", "Finland", "Helsinki"},
    Country{"FR", "France", "Paris"},
    Country{"GB", "United Kingdom", "London"},
    Country{"GE", "Georgia", "Tbilisi"},
    Country{"GR", "Greece", "Athens"},
    Country{"HR", "Croatia", "Zagreb"},
    Country{"HU", "Hungary", "Budapest"},
    Country{"ID", "Indonesia", "Jakarta"},
    Country{"IE", "Ireland", "Dublin"},
    Country{"IL", "Israel", "Jerusalem"},
    Country{"IN", "India", "New Delhi"},
    Country{"IS", "Iceland", "Reykjavik"},
    Country{"IT", "Italy", "Rome"},
    Country{"JP", "Japan", "Tokyo"},
    Country{"KE", "Kenya", "Nairobi"},
    Country{"KG", "Kyrgyzstan", "Bishkek"},
    Country{"KR", "South Korea", "Seoul"},
    Country{"KZ", "Kazakhstan", "Astana"},
    Country{"LT", "Lithuania", "Vilnius"},
    Country{"LV", "Latvia", "Riga"},
    Country{"MD", "Moldova", "Chisinau"},
    Country{"MX", "Mexico", "Mexico City"},
    Country{"MY", "Malaysia", "Kuala Lumpur"},
    Country{"NG", "Nigeria", "Abuja"},
    Country{"NL", "Netherlands", "Amsterdam"},
    Country{"NO", "Norway", "Oslo"},
    Country{"NZ", "New Zealand", "Wellington"},
    Country{"PE", "Peru", "Lima"},
    Country{"PH", "Philippines", "Manila"},
    Country{"PK", "Pakistan", "Islamabad"},
    Country{"PL", "Poland", "Warsaw"},
    Country{"PT", "Portugal", "Lisbon"},
    Country{"RO", "Romania", "Bucharest"},
    Country{"RS", "Serbia", "Belgrade"},
    Country{"RU", "Russia", "Moscow"},
    Country{"SA", "Saudi Arabia", "Riyadh"},
    Country{"SE", "Sweden", "Stockholm"},
    Country{"SG", "Singapore", "Singapore"},
    Country{"SI", "Slovenia", "Ljubljana"},
    Country{"SK", "Slovakia", "Bratislava"},
    Country{"TH", "Thailand", "Bangkok"},
    Country{"TJ", "Tajikistan", "Dushanbe"},
    Country{"TR", "Turkey", "Ankara"},
    Country{"TW", "Taiwan", "Taipei"},
    Country{"UA", "Ukraine", "Kyiv"},
    Country{"US", "United States", "Washington"},
    Country{"UY", "Uruguay", "Montevideo"},
    Country{"UZ", "Uzbekistan", "Tashkent"},
    Country{"VN", "Vietnam", "Hanoi"},
    Country{"ZA", "South Africa", "Pretoria"},
};

} // namespace

// Tests the form alone: "ZZ" passes although the table has no such row, while "de" and "DEU" fail.
bool IsCountryCode(std::string_view code)
{
    // The size test must come first, since it keeps the two index reads inside the view.
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

// The reference stays valid until static objects are destroyed, as table rows are constant and map
// entries are never erased.
const Country& FindCountry(std::string_view code)
{
    // Constant data needs no lock, so known codes never wait for the mutex.
    for (const Country& country : countries)
    {
        if (country.code == code)
        {
            return country;
        }
    }
    // Codes outside the table keep a record of their own, made once.
    static std::mutex mutex;
    // Each value pairs an owned string with a Country whose views point into that string. Map
    // nodes don't move when others are added, which keeps both the views and the returned
    // references good; a container that relocates its elements would break them.
    static std::map<std::string, std::pair<std::string, Country>> others;
    std::lock_guard lock(mutex);
    auto [entry, added] = others.try_emplace(std::string(code));
    if (added)
    {
        // The text is stored before the views are taken. Views of the caller's code could dangle
        // once this call returns.
        entry->second.first = entry->first;
        entry->second.second = Country{entry->second.first, entry->second.first, ""};
    }
    // An entry is filled only on its first request, under the lock, so callers can read it after
    // the lock is released.
    return entry->second.second;
}

} // namespace Services
