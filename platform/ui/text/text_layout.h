#pragma once

#include "platform/graphics/text/font.h"
#include "platform/math/rect.h"
#include "platform/ui/alignment.h"
#include "platform/ui/text/markup.h"
#include "platform/ui/text/text_sprite_asset.h"

namespace Platform
{

/// Measures a text, breaks it into lines and gives each character its place. Shaping is done once, in ems, and serves
/// every size and width.
class TextLayout
{
public:
    struct Format
    {
        Rect area;
        float size = 0;
        float lineHeight = 0; ///< In ems.
        bool wrap = false;
        Alignment alignment = Alignment::Center;
    };

    struct Icon
    {
        TextSprite source; ///< Without a sprite when the name is not known.
        Rect area;         ///< In ems from the pen.
    };

    /// With `spacedColumns`, a run of two or more spaces reaches at least as far as it would in a fixed-pitch font
    /// whose characters are as wide as a digit, so that columns padded with spaces line up. An `outline`, in ems, grows
    /// each glyph by as much on every side; a blank that parts the digit groups of a number grows by as much on each
    /// side too, since those groups have no mark between them, as a comma would be, that shows where one ends.
    void Shape(std::string_view source, bool markup, const Font* font, const TextSpriteAsset* sprites,
               bool spacedColumns = false, float outline = 0);

    // Measuring leaves the arrangement as it is.
    Vector2 Measure(const Format& format);
    /// Whether the text stays inside the area with every word in one piece.
    bool Fits(const Format& format);

    void Arrange(const Format& format);

    const StyledText& Styled() const { return text; }
    int CharacterCount() const { return static_cast<int>(text.characters.size()); }
    /// A glyph's cluster is the index of its character, and its offset is from that character's pen.
    const std::vector<ShapedGlyph>& Glyphs() const { return glyphs; }
    const std::vector<Icon>& Icons() const { return icons; }

    // As last arranged.
    float FontSize() const { return arranged.size; }
    int LineCount() const { return static_cast<int>(lines.size()); }
    /// On the baseline. The index may be one past the last character.
    Vector2 Pen(int index) const { return pens[static_cast<std::size_t>(index)]; }
    /// As wide as the character's advance and as high as its line.
    Rect CharacterBox(int index) const;

private:
    struct Line
    {
        std::size_t begin;
        std::size_t end;
        float width; ///< In ems, without the blanks at which it wrapped.
        bool splitsWord;
    };

    void ShapeRun(const Font& font, std::size_t begin, std::size_t end);
    void AlignSpacedColumns(const Font& font);
    void KeepDigitGroupsApart(float outline);
    float AddIcon(const TextSprite* source);
    void BreakLines(const Format& format, std::vector<Line>& result) const;
    Line NextLine(std::size_t begin, float maxWidth) const;
    float BaselineHeight() const;

    StyledText text;
    float capHeight = 0;
    std::vector<float> advances;
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedGlyph> runGlyphs;
    std::vector<Icon> icons;

    Format arranged;
    std::vector<Line> lines;
    std::vector<Line> trialLines;
    std::vector<Vector2> pens;
};

} // namespace Platform
