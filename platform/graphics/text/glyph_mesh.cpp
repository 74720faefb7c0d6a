/*
 * Collects placed glyphs and turns them into textured meshes, one part for each font page they
 * use. Reset, Add and SetModifier only mark the meshes as outdated; Submit builds them, because
 * the picture size depends on the scale on screen. Later calls reuse them until that scale drifts
 * too far. The parts hold their pages, which keeps the pictures alive after the font has dropped
 * them.
 */
#include "platform/graphics/text/glyph_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/screen_changes.h"
#include "platform/graphics/text/font.h"

namespace Platform
{
namespace
{

/// Glyphs are drawn this much finer than the window, which keeps them sharp between pixels and while they move.
constexpr float Oversampling = 1.5f;

/// Glyph pictures come in this many sizes for each doubling, so that a text that grows or shrinks reuses them.
constexpr float SizesPerOctave = 3;
constexpr float MinPixelSize = 8;
constexpr float MaxPixelSize = 256;

/// A text keeps its pictures until its scale leaves this range around the one they were made for.
constexpr float MinKeptScale = 0.85f;
constexpr float MaxKeptScale = 1.15f;

/// In ems.
constexpr float BoldSpread = 0.018f;

int PixelSizeFor(float sizeInPixels)
{
    const float wanted = std::clamp(sizeInPixels * Oversampling, MinPixelSize, MaxPixelSize);
    // Rounds up to the next step: 20 pixels become 30 after oversampling, log2(30) * 3 is 14.7,
    // raised to 15, and 2^(15/3) is 32.
    return static_cast<int>(std::lround(std::exp2(std::ceil(std::log2(wanted) * SizesPerOctave) / SizesPerOctave)));
}

float LargestScale(const Affine& transform)
{
    return std::max(transform.xAxis.Magnitude(), transform.yAxis.Magnitude());
}

} // namespace

void GlyphMesh::Reset(std::shared_ptr<Font> newFont, const GlyphOutline& newOutline)
{
    font = std::move(newFont);
    outline = newOutline;
    glyphs.clear();
    // Zero means not built: Submit then computes a drift of 0, which lies below MinKeptScale and
    // forces a rebuild.
    builtPixelsPerUnit = 0;
    ScreenChanges::Mark();
}

void GlyphMesh::Add(const PlacedGlyph& glyph)
{
    glyphs.push_back(glyph);
    builtPixelsPerUnit = 0;
    ScreenChanges::Mark();
}

void GlyphMesh::SetModifier(std::function<void(Mesh&)> value)
{
    modifier = std::move(value);
    builtPixelsPerUnit = 0;
    ScreenChanges::Mark();
}

void GlyphMesh::Submit(DrawList& list, DrawItem item)
{
    const float pixelsPerUnit = list.PixelsPerUnit() * LargestScale(item.transform);
    // The negated comparison also turns away NaN. Nothing is built for an invisible text.
    if (!font || item.tint.a == 0 || !(pixelsPerUnit > 0))
    {
        return;
    }
    const float drift = builtPixelsPerUnit > 0 ? pixelsPerUnit / builtPixelsPerUnit : 0;
    if (drift < MinKeptScale || drift > MaxKeptScale)
    {
        Rebuild(pixelsPerUnit);
    }
    // Parts go out in order, which puts the outlines before the letters. Entries past `partsInUse`
    // are leftovers from a larger build.
    for (std::size_t i = 0; i < partsInUse; ++i)
    {
        item.mesh = &parts[i].mesh;
        item.texture = parts[i].page.get();
        list.Add(item);
    }
}

void GlyphMesh::Rebuild(float pixelsPerUnit)
{
    builtPixelsPerUnit = pixelsPerUnit;
    partsInUse = 0;
    // Parts are emptied but not removed, so later builds can use them again.
    for (Part& part : parts)
    {
        part.page.reset();
        part.mesh.Clear();
    }
    // Outlines come first so that no glyph's outline covers a neighbouring letter.
    if (outline.width > 0)
    {
        AddQuads(pixelsPerUnit, true);
    }
    AddQuads(pixelsPerUnit, false);
    // Runs once per rebuild on each part separately, outlines included, after all quads are in
    // place.
    for (std::size_t i = 0; modifier && i < partsInUse; ++i)
    {
        modifier(parts[i].mesh);
    }
}

void GlyphMesh::AddQuads(float pixelsPerUnit, bool outlines)
{
    // The search below starts here, so letters do not join an outline part that uses the same
    // page, which would break the drawing order.
    const std::size_t firstPart = partsInUse;
    for (const PlacedGlyph& glyph : glyphs)
    {
        // Both spreads are in ems and add up, so a bold glyph's outline surrounds its thickened
        // shape.
        const float spread = (glyph.bold ? BoldSpread : 0) + (outlines ? outline.width : 0);
        const GlyphImage image = font->Image(glyph.id, PixelSizeFor(glyph.size * pixelsPerUnit), spread);
        if (!image.page)
        {
            continue;
        }
        std::size_t part = firstPart;
        while (part < partsInUse && parts[part].page != image.page)
        {
            ++part;
        }
        if (part == partsInUse)
        {
            // Grows the list only when no spare part is left.
            parts.resize(std::max(parts.size(), ++partsInUse));
            parts[part].page = image.page;
        }
        // The offset is in ems, so it is scaled by each glyph's own size.
        const Vector2 pen = outlines ? glyph.pen + outline.offset * glyph.size : glyph.pen;
        const Rect area{pen.x + image.area.x * glyph.size, pen.y + image.area.y * glyph.size,
                        image.area.width * glyph.size, image.area.height * glyph.size};
        // The outline takes on the glyph's alpha, so it fades along with its letter.
        const Color32 color = outlines ? outline.color * Color32(255, 255, 255, glyph.color.a) : glyph.color;
        parts[part].mesh.AddQuad(area, image.uv, color);
    }
}

} // namespace Platform
