/*
 * Works out from a content file's name whether its language fits and which graphic profile it
 * belongs to. StemIfLanguageFits comes first and cuts off extension and language; ProfileOfArchive
 * then reads format and density from the stem that is left. The languages are taken once, in the
 * constructor, so a filter does not follow a later change of language.
 */
#include "engine/resources/catalogue/device_filter.h"

#include "engine/core/app_langs.h"
#include "platform/text/enum_names.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

#include <algorithm>

namespace OrvelEngine::ResourceSystem
{

namespace
{

constexpr auto NotFound = std::string_view::npos;

// Matches case exactly, and the first name in enum order that begins the text wins. An unknown tag
// gives `none`, not a failure.
GraphResourcesFormats FormatTaggedAtStart(std::string_view text)
{
    for (const EnumEntry& format : EnumEntries<GraphResourcesFormats>())
    {
        if (text.starts_with(format.name))
        {
            return static_cast<GraphResourcesFormats>(format.value);
        }
    }
    return GraphResourcesFormats::none;
}

} // namespace

DeviceFilter::DeviceFilter(const GraphProfile& deviceProfile)
    : currentLanguage(AppLangs::IsLangInternal() ? "" : AppLangs::LangCode())
{
    for (const std::string& code : AppLangs::SupportedLangCodes())
    {
        // The internal language is left out too, so a file tagged with it is not turned away as
        // foreign.
        if (code != AppLangs::InternalLangCode() && code != AppLangs::LangCode())
        {
            otherLanguages.push_back(code);
        }
    }
    profiles.push_back(std::make_shared<GraphProfile>(deviceProfile));
    for (const GraphProfile& listed : GraphProfilesConsts::ProfilesList)
    {
        profiles.push_back(std::make_shared<GraphProfile>(listed));
    }
}

// "base.de-DE.zip" has the stem "base.de-DE" with its dash at 7; the dot three places before it,
// at 4, marks a language, and "base" is returned. Without that dot the dash is part of the name
// and the whole stem is returned.
std::optional<std::string_view> DeviceFilter::StemIfLanguageFits(std::string_view fileName) const
{
    constexpr std::size_t DotToDash = std::string_view(".ll").size();

    const std::string_view stem = fileName.substr(0, fileName.rfind('.'));
    const std::size_t dash = stem.rfind('-');
    if (dash == NotFound || dash < DotToDash || stem[dash - DotToDash] != '.')
    {
        return stem;
    }
    const auto isNamed = [stem](const std::string& code) { return Strings::ContainsIgnoreCase(stem, code); };
    const bool isCurrent = !currentLanguage.empty() && isNamed(currentLanguage);
    // The current language is tested first, so a file that names it is kept even if another code
    // also matches.
    if (!isCurrent && std::ranges::any_of(otherLanguages, isNamed))
    {
        return std::nullopt;
    }
    return stem.substr(0, dash - DotToDash);
}

std::shared_ptr<const GraphProfile> DeviceFilter::ProfileOfArchive(std::string_view stem)
{
    constexpr std::size_t ShortestTag = std::string_view("_png").size();
    constexpr std::string_view ImagesMarker = ".images_";

    if (const std::size_t at = stem.rfind('@'); at != NotFound)
    {
        // A tag has at least three letters, so the search for its underscore starts four places
        // before the '@'. In "base_png@2x" the '@' is at 8 and the underscore is found at 4.
        const std::size_t underscore = at < ShortestTag ? NotFound : stem.rfind('_', at - ShortestTag);
        if (underscore == NotFound)
        {
            return nullptr;
        }
        const std::string_view density = stem.substr(at + 1);
        // Only a single digit followed by 'x' counts as a density: "@2x" gives 2, while "@10x"
        // falls back to 1.
        const bool hasDensity = density.size() > 1 && density[1] == 'x';
        const int ppu = hasDensity ? Strings::ParseInt(density.substr(0, 1)).value_or(1) : 1;
        return ProfileFor(FormatTaggedAtStart(stem.substr(underscore + 1)), ppu);
    }
    // Finds the last marker in any letter case. Such names carry no density, so it is taken as 1.
    const auto marker = std::ranges::find_end(
        stem, ImagesMarker, {}, [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return marker.empty() ? nullptr : ProfileFor(FormatTaggedAtStart({marker.end(), stem.end()}), 1);
}

std::shared_ptr<const GraphProfile> DeviceFilter::ProfileFor(GraphResourcesFormats format, int ppu)
{
    // The device's own profile stands first, so it wins over an equal one from the list.
    for (const auto& profile : profiles)
    {
        if (profile->Format == format && profile->Ppu == ppu)
        {
            return profile;
        }
    }
    const std::vector<GraphProfile>& listed = GraphProfilesConsts::ProfilesList;
    const auto sameDensity = std::ranges::find(listed, ppu, &GraphProfile::Ppu);
    // The platform's list must not be empty, as its first entry stands in when none has this
    // density.
    const GraphProfile& base = sameDensity == listed.end() ? listed.front() : *sameDensity;
    return profiles.emplace_back(std::make_shared<GraphProfile>(
        GraphProfile{Format("FORCED {0} {1}x", format, base.Ppu), format, base.Resolution, base.Ppu}));
}

} // namespace OrvelEngine::ResourceSystem
