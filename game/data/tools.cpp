#include "game/data/tools.h"

#include "engine/persistence/locale/locale_manager.h"
#include "platform/routines/frame_rest.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <algorithm>
#include <cmath>

namespace Game::Helpers
{

namespace
{

constexpr const char* CommonGroup = "common";
constexpr int SecondsPerMinute = 60;
constexpr int SecondsPerHour = 3600;
constexpr float SecondsPerDay = 86400;
constexpr float MostDaysShownAsHours = 2;

/// Keeps the conversion of an absurd time to whole days defined.
constexpr float MostDays = 1e9f;

LocaleManager& Locale()
{
    return *Ref(LocaleManager::Instance());
}

/// Cached only once it was found, and only for as long as that localisation lives.
std::string ThousandsSeparator()
{
    static Ref<LocaleManager> cachedFor;
    static std::string separator;
    if (!cachedFor)
    {
        separator = Locale().GetString(CommonGroup, "THOUSANDS_SEPARATOR");
        cachedFor = separator.starts_with(LocaleManager::NoLocStr) ? nullptr : &Locale();
    }
    return separator;
}

template <class... Units>
std::string FillTemplate(const char* key, Units... units)
{
    return Format(Locale().TryGetString(CommonGroup, key).value_or(""), units...);
}

} // namespace

void Tools::Describe(Type<Tools>& type)
{
    type.StaticMethod("NumberToString", &NumberToString).StaticMethod("TimeToString", &TimeToString, {false});
}

std::string Tools::NumberToString(std::int64_t number)
{
    return Strings::Replace(FormatNumber(number, "N0"), ",", ThousandsSeparator());
}

std::string Tools::TimeToString(float time, bool forceHmsFormat)
{
    if (time < 0 || !std::isfinite(time))
    {
        return Locale().GetString(CommonGroup, "TIME_UNLIMITED");
    }
    if (const float days = time / SecondsPerDay; days > MostDaysShownAsHours)
    {
        const auto hours = static_cast<int>(std::fmod(time, SecondsPerDay) / SecondsPerHour);
        return FillTemplate("TIME_D_H", static_cast<int>(std::min(days, MostDays)), hours);
    }

    // In single precision the sum would round up to the next second for times of some hours.
    const auto whole = static_cast<int>(static_cast<double>(time) + 0.999);
    // A countdown shows one second less once the fraction left over has passed.
    FrameRest::ChangesIn(static_cast<double>(time) + 0.999 - whole);
    const int hours = whole / SecondsPerHour;
    const int minutes = whole % SecondsPerHour / SecondsPerMinute;
    const int seconds = whole % SecondsPerMinute;
    return hours > 0 || forceHmsFormat ? FillTemplate("TIME_HH_MM_SS", hours, minutes, seconds)
                                       : FillTemplate("TIME_MM_SS", minutes, seconds);
}

void TimeFormatLocStrings::Describe(Type<TimeFormatLocStrings>& type)
{
    type.StaticMethod("CreateList", &CreateList);
}

std::vector<std::vector<std::string>> TimeFormatLocStrings::CreateList(const LocaleGroup* group)
{
    if (group == nullptr)
    {
        return {};
    }
    const auto texts = [group](auto... keys) { return std::vector<std::string>{group->GetString(keys)...}; };
    return {texts("TIME_D_H_M_S", "TIME_D_H_M", "TIME_D_H", "TIME_D"), texts("TIME_H_M_S", "TIME_H_M", "TIME_H"),
            texts("TIME_M_S", "TIME_M"), texts("TIME_S")};
}

} // namespace Game::Helpers
