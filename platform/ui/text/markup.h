#pragma once

#include "platform/math/color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

struct CharacterStyle
{
    static constexpr int None = -1;

    std::optional<Color> color;
    bool bold = false;
    int link = None; ///< Index into StyledText::links.
    int icon = None; ///< Index into StyledText::icons; the character is then only a stand-in.
};

/// A text with its markup taken out and turned into a style for each character.
struct StyledText
{
    /// Replaces the content and keeps the memory. Without `markup`, tags are ordinary characters.
    void Parse(std::string_view source, bool markup);

    std::u32string characters;
    std::vector<CharacterStyle> styles;
    std::vector<std::string> links;
    std::vector<std::string> icons;
};

} // namespace Platform
