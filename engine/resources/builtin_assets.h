#pragma once

#include "engine/core/vocabulary.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class Template;
}

namespace OrvelEngine::ResourceSystem
{

/// The assets that are needed before the catalogue is loaded, or without it: the first scene, configuration, schema
/// scripts, shaders and the font. They lie in "builtin.bundle" in the content folder, which is opened on first use.
///
/// A path ignores case and may leave out the extension: "configs/release" finds "configs/release.json". An asset
/// that is not there gives nothing, without a log line. Main thread only.
class BuiltinAssets
{
public:
    static constexpr std::string_view FileName = "builtin.bundle";

    static bool Has(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    /// A template or a scene. One that does not parse is logged.
    static std::shared_ptr<Template> LoadTemplate(std::string_view path);

    /// The paths, with extensions and sorted, of all assets in a folder and below it.
    static std::vector<std::string> List(std::string_view folder);

    /// Closes the bundle; the next use opens it again.
    static void Reset();
};

} // namespace OrvelEngine::ResourceSystem
