/*
 * Shapes a string into glyphs and advances in ems, then places its characters in lines at a given
 * size. Shape must run first, since Measure, Fits and Arrange read the advances it fills.
 * Measuring and arranging break lines in the same way, but measuring writes them to trialLines and
 * leaves alone the lines and pens that Pen and CharacterBox read.
 */
#include "platform/ui/text/text_layout.h"

#include "platform/graphics/sprite.h"

#include <algorithm>
#include <limits>

namespace Platform
{

namespace
{

constexpr float BoldExtraAdvance = 0.03f;
/// In ems; keeps a text from wrapping in a rectangle that was made exactly as wide as it.
constexpr float WidthTolerance = 0.005f;

bool IsDigit(char32_t character)
{
    return character >= '0' && character <= '9';
}

/// The blanks that number formats put between digit groups: the space, the no-break space, the figure, punctuation
/// and thin spaces, and the narrow no-break space.
bool IsGroupBlank(char32_t character)
{
    return character == U' ' || character == U'\u00A0' || (character >= U'\u2007' && character <= U'\u2009') ||
           character == U'\u202F';
}

} // namespace

void TextLayout::Shape(std::string_view source, bool markup, const Font* font, const TextSpriteAsset* sprites,
                       bool spacedColumns, float outline)
{
    text.Parse(source, markup);
    capHeight = font ? font->Metrics().capHeight : 0;
    const std::size_t count = text.characters.size();
    advances.assign(count, 0);
    glyphs.clear();
    icons.clear();

    std::size_t runBegin = 0;
    // The extra step at i == count closes the last run. Line breaks and icons end a run without
    // being part of it, so a line break keeps an advance of 0.
    for (std::size_t i = 0; i <= count; ++i)
    {
        const bool isIcon = i < count && text.styles[i].icon != CharacterStyle::None;
        if (i < count && !isIcon && text.characters[i] != '\n')
        {
            continue;
        }
        if (font && i > runBegin)
        {
            ShapeRun(*font, runBegin, i);
        }
        if (isIcon)
        {
            // icons.size() is the index of this icon because AddIcon appends one entry on each
            // call, found or not.
            advances[i] = AddIcon(sprites ? sprites->Find(text.icons[icons.size()]) : nullptr);
        }
        runBegin = i + 1;
    }
    if (outline > 0)
    {
        KeepDigitGroupsApart(outline);
    }
    if (spacedColumns && font)
    {
        AlignSpacedColumns(*font);
    }
}

void TextLayout::KeepDigitGroupsApart(float outline)
{
    const std::u32string& characters = text.characters;
    for (std::size_t i = 1; i + 1 < characters.size(); ++i)
    {
        if (IsGroupBlank(characters[i]) && IsDigit(characters[i - 1]) && IsDigit(characters[i + 1]))
        {
            // The outline of each neighbouring digit reaches into the blank from its side: at
            // 0.05, a blank of 0.25 becomes 0.35.
            advances[i] += 2 * outline;
        }
    }
}

void TextLayout::AlignSpacedColumns(const Font& font)
{
    font.Shape(U"0", runGlyphs);
    const float pitch = runGlyphs.empty() ? 0 : runGlyphs.front().advance;
    const std::u32string& characters = text.characters;
    std::size_t lineBegin = 0;
    float width = 0;
    for (std::size_t i = 0; i < characters.size(); ++i)
    {
        if (characters[i] == '\n')
        {
            lineBegin = i + 1;
            width = 0;
            continue;
        }
        const bool endsRun = characters[i] == ' ' && i > lineBegin && characters[i - 1] == ' ' &&
                             (i + 1 == characters.size() || characters[i + 1] != ' ');
        if (endsRun)
        {
            const float column = static_cast<float>(i + 1 - lineBegin) * pitch;
            // The last space of a run is stretched but not shrunk. With a pitch of 0.5, four
            // characters end at column 2: if the first three take 1.3, this space becomes 0.7, and
            // if they take 1.9, a space of 0.25 stays as it is.
            advances[i] = std::max(advances[i], column - width);
        }
        width += advances[i];
    }
}

void TextLayout::ShapeRun(const Font& font, std::size_t begin, std::size_t end)
{
    font.Shape(std::u32string_view(text.characters).substr(begin, end - begin), runGlyphs);
    for (ShapedGlyph glyph : runGlyphs)
    {
        glyph.cluster += static_cast<std::uint32_t>(begin);
        float& advance = advances[glyph.cluster];
        // Glyphs that share a cluster follow one another: after a first one with an advance of
        // 0.5, the second is shifted by 0.5.
        glyph.offset.x += advance;
        advance += glyph.advance + (text.styles[glyph.cluster].bold ? BoldExtraAdvance : 0);
        glyphs.push_back(glyph);
    }
}

float TextLayout::AddIcon(const TextSprite* source)
{
    if (!source || !source->sprite)
    {
        // Its group may still be loading: a gap of the usual width keeps the text from jumping.
        icons.emplace_back();
        return 1;
    }

    const Vector2 pixels = source->sprite->TextureRect().Size();
    // The scale is the height in ems: 64 by 32 pixels at scale 1 give 2 by 1. With capitals 0.7
    // high, a centred icon reaches from -0.15 to 0.85.
    const float emsPerPixel = source->scale / pixels.y;
    const Vector2 size = pixels * emsPerPixel;
    const float top = source->bearingY != 0 ? source->bearingY * emsPerPixel : (capHeight + size.y) / 2;
    icons.push_back({*source, {source->bearingX * emsPerPixel, top - size.y, size.x, size.y}});
    return source->advance != 0 ? source->advance * emsPerPixel : size.x;
}

// Goes on until a character no longer fits, then returns to the last break after a space or
// hyphen, or splits the word if there is none. At 0.5 a character and a width of 2, "ab cd"
// overflows at d, so the line is "ab " with a width of 1.
TextLayout::Line TextLayout::NextLine(std::size_t begin, float maxWidth) const
{
    std::optional<Line> lastChance;
    float width = 0;
    float inkWidth = 0;
    for (std::size_t i = begin; i < advances.size(); ++i)
    {
        const char32_t character = text.characters[i];
        if (character == '\n')
        {
            return {begin, i + 1, inkWidth, false};
        }
        // Spaces may hang over the edge. The first character is taken however wide it is, or
        // BreakLines would not get any further.
        if (character != ' ' && width + advances[i] > maxWidth && i > begin)
        {
            return lastChance.value_or(Line{begin, i, inkWidth, true});
        }

        width += advances[i];
        if (character != ' ')
        {
            inkWidth = width;
        }
        const bool isHyphenInWord = character == '-' && i > begin && text.characters[i - 1] != ' ';
        if ((character == ' ' && inkWidth > 0) || isHyphenInWord)
        {
            lastChance = Line{begin, i + 1, inkWidth, false};
        }
    }
    return {begin, advances.size(), width <= maxWidth ? width : inkWidth, false};
}

void TextLayout::BreakLines(const Format& format, std::vector<Line>& result) const
{
    const bool wraps = format.wrap && format.area.width > 0 && format.size > 0;
    const float maxWidth = wraps ? format.area.width / format.size + WidthTolerance : std::numeric_limits<float>::max();
    result.clear();
    // Even an empty text gets one line, because Measure takes the maximum of the lines.
    do
    {
        result.push_back(NextLine(result.empty() ? 0 : result.back().end, maxWidth));
    } while (result.back().end < advances.size());
}

Vector2 TextLayout::Measure(const Format& format)
{
    BreakLines(format, trialLines);
    const float width = std::ranges::max(trialLines, {}, &Line::width).width;
    const float height = advances.empty() ? 0 : static_cast<float>(trialLines.size()) * format.lineHeight;
    return Vector2{width, height} * format.size;
}

bool TextLayout::Fits(const Format& format)
{
    const Vector2 size = Measure(format);
    // The gaps above the first line and below the last one may stick out.
    const float gaps = std::max(format.lineHeight - 1, 0.0f) * format.size;
    // Three lines of 1.2 at size 20 are 72 high and fit into 68. The word check reads the
    // trialLines that Measure has just filled.
    return size.x <= format.area.width + WidthTolerance * format.size && size.y - gaps <= format.area.height &&
           std::ranges::none_of(trialLines, &Line::splitsWord);
}

float TextLayout::BaselineHeight() const
{
    return (arranged.lineHeight - capHeight) / 2 * arranged.size;
}

void TextLayout::Arrange(const Format& format)
{
    // Stored before the baseline is worked out, since BaselineHeight reads the size and line
    // height from here.
    arranged = format;
    BreakLines(format, lines);
    pens.resize(advances.size() + 1);

    const Vector2 factors = AlignmentFactors(format.alignment);
    const float step = format.lineHeight * format.size;
    const float spareHeight = format.area.height - step * static_cast<float>(lines.size());
    // A factor of 0 puts the first line at the top edge, and 1 puts the last line at the bottom
    // edge.
    float baseline = format.area.YMax() - spareHeight * factors.y - step + BaselineHeight();
    for (const Line& line : lines)
    {
        Vector2 pen{format.area.x + (format.area.width - line.width * format.size) * factors.x, baseline};
        for (std::size_t i = line.begin; i < line.end; ++i)
        {
            pens[i] = pen;
            pen.x += advances[i] * format.size;
        }
        // The next line begins at this index and overwrites the entry; after the last line it
        // stays, as the pen past the final character.
        pens[line.end] = pen;
        baseline -= step;
    }
}

Rect TextLayout::CharacterBox(int index) const
{
    const Vector2 pen = Pen(index);
    const float advance = index < CharacterCount() ? advances[static_cast<std::size_t>(index)] : 0;
    return {pen.x, pen.y - BaselineHeight(), advance * arranged.size, arranged.lineHeight * arranged.size};
}

} // namespace Platform
