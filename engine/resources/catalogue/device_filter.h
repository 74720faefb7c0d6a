#pragma once

#include "engine/core/graph_profile.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

/// Reads from a content file's name what it is for, and compares that with the device and the current language.
/// A graphic archive is named "base_FORMAT@2x.zip" or "base.images_FORMAT.zip", and any archive may have a language
/// before its extension: "base.de-DE.zip".
class DeviceFilter
{
public:
    explicit DeviceFilter(const GraphProfile& deviceProfile);

    int Ppu() const { return profiles.front()->Ppu; }

    /// The name without its extension and language; nothing for a file of another supported language.
    std::optional<std::string_view> StemIfLanguageFits(std::string_view fileName) const;

    /// The profile for a graphic archive's stem; null when it names none. A format that the device's list lacks gets
    /// a forced profile, which all such archives share.
    std::shared_ptr<const GraphProfile> ProfileOfArchive(std::string_view stem);

private:
    std::shared_ptr<const GraphProfile> ProfileFor(GraphResourcesFormats format, int ppu);

    /// Empty in the internal language.
    std::string currentLanguage;
    std::vector<std::string> otherLanguages;
    /// The device's own first, then the platform's list, then the forced ones.
    std::vector<std::shared_ptr<const GraphProfile>> profiles;
};

} // namespace OrvelEngine::ResourceSystem
