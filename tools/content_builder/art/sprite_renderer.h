#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/content_builder/art/icon_library.h"
#include "tools/content_builder/output/cache.h"
#include "tools/content_builder/sources/recipes.h"

namespace Content
{

/// Art is measured in canvas units and rendered at this many pixels to the unit.
constexpr int PixelsPerUnit = 2;

/// A finished sprite. All its lengths are pixels.
struct Sprite
{
    std::string name;
    Bytes png;
    glm::ivec2 size{};
    /// The nine-slice border: left, bottom, right, top.
    std::optional<glm::ivec4> border;
    /// Its place in the group's layout list.
    std::optional<glm::ivec2> position;
};

/// Turns sprite recipes into pictures; docs/content.md lists their fields. Safe to share between threads.
class SpriteRenderer
{
public:
    SpriteRenderer(const std::filesystem::path& packages, const Cache& cache) : icons(packages), cache(cache) {}

    Sprite Render(const Recipe& recipe, const SourceTree& tree) const;
    /// Puts the pictures of the document's icons in place of their names, for rendering at `scale`.
    std::string EmbedIcons(std::string document, float scale) const;

private:
    Bitmap Paint(const Json& fields) const;

    IconLibrary icons;
    const Cache& cache;
};

} // namespace Content
