#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/content_builder/art/bitmap.h"

namespace Content
{

/// Makes this font the only one that SVG text can use, so that pictures are the same on every machine. Call it before
/// anything is rendered.
void UseSvgFont(const std::filesystem::path& font);

/// Renders a document at `scale` pixels to each unit of its width and height.
Bitmap RenderSvg(std::string_view document, float scale);

/// The value of an attribute in the text of one tag.
std::optional<std::string> FindAttribute(std::string_view tag, std::string_view name);

/// The text of a document's opening "svg" tag.
std::string_view RootTag(std::string_view document);

} // namespace Content
