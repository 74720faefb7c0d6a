/*
 * Shapes text with HarfBuzz and draws its glyphs with FreeType onto shared texture pages. Load
 * opens both libraries on the same font bytes. Shape gives glyph ids and positions in ems; Image
 * takes such an id and returns its picture, from the cache or by way of Rasterise and Store.
 * Shaping and drawing both change state held in Face, even from const methods, so calls must not
 * overlap.
 */
#include "platform/graphics/text/font.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ot.h>
#include <hb.h>

#include "platform/graphics/shelf_packer.h"
#include "platform/graphics/texture.h"

namespace Platform
{
namespace
{

constexpr int PageSide = 1024;
constexpr std::size_t MaxPages = 8;

/// The clear pixels around each glyph, so that filtering fades its edge and never reaches a neighbour.
constexpr int GlyphMargin = 1;

/// FreeType counts in 64ths of a pixel; spreads are rounded to quarters so that near ones share a picture.
constexpr int SubPixels = 64;
// 64 / 4 = 16, so spreads are whole multiples of 16.
constexpr int SpreadStep = SubPixels / 4;

/// A glyph's coverage with its margin, bottom row first, and where it lies from the pen.
struct Coverage
{
    PixelBox box;
    std::vector<std::uint8_t> pixels;
};

Coverage ReadCoverage(const FT_BitmapGlyphRec& glyph)
{
    const int width = static_cast<int>(glyph.bitmap.width);
    const int height = static_cast<int>(glyph.bitmap.rows);
    // With left 2, top 10, width 6 and height 10 the box runs from (1, -1) to (9, 11), which is 8
    // by 12 with the margin.
    Coverage coverage{{glyph.left - GlyphMargin, glyph.top - height - GlyphMargin, glyph.left + width + GlyphMargin,
                       glyph.top + GlyphMargin}};
    // New elements are zero, which leaves the margin clear.
    coverage.pixels.resize(coverage.box.Area());
    for (int row = 0; row < height; ++row)
    {
        // FreeType's rows run from the top down here, so they are copied in reverse. Rows lie
        // `pitch` bytes apart, which can be more than the width.
        std::copy_n(glyph.bitmap.buffer + (height - 1 - row) * glyph.bitmap.pitch, width,
                    &coverage.pixels[(row + GlyphMargin) * coverage.box.Width() + GlyphMargin]);
    }
    return coverage;
}

Rect Divided(const PixelBox& box, int divisor)
{
    const float scale = 1.0f / static_cast<float>(divisor);
    return {box.left * scale, box.bottom * scale, box.Width() * scale, box.Height() * scale};
}

std::shared_ptr<Font>& DefaultFont()
{
    static auto& font = *new std::shared_ptr<Font>;
    return font;
}

} // namespace

struct Font::Face
{
    // Also runs after a failed Open, with some handles still null. The stroker must go before its
    // library; closing the library frees the outlines as well.
    ~Face()
    {
        hb_buffer_destroy(buffer);
        hb_font_destroy(shaper);
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }

    bool Open();
    std::optional<Coverage> Rasterise(std::uint32_t glyphId, int pixelSize, int spread) const;
    GlyphImage Store(const Coverage& coverage, int pixelSize);

    // Both libraries read from this memory without copying it, so it must not change or move while
    // they are open.
    std::vector<std::uint8_t> bytes;
    FT_Library library = nullptr;
    FT_Face outlines = nullptr;
    FT_Stroker stroker = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
    float emsPerUnit = 0;
    FontMetrics metrics;

    // Keyed by glyph id, pixel size and spread in 64ths of a pixel.
    std::map<std::tuple<std::uint32_t, int, int>, GlyphImage> images;
    std::shared_ptr<Texture> page;
    ShelfPacker packer{PageSide};
    std::size_t pageCount = 0;
};

bool Font::Face::Open()
{
    if (bytes.empty() || FT_Init_FreeType(&library) != 0 ||
        FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &outlines) != 0 ||
        !FT_IS_SCALABLE(outlines) || FT_Stroker_New(library, &stroker) != 0)
    {
        return false;
    }
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* tables = hb_face_create(blob, 0);
    shaper = hb_font_create(tables);
    // Only drops this function's own references: the font keeps the face, and the face keeps the
    // blob.
    hb_face_destroy(tables);
    hb_blob_destroy(blob);
    buffer = hb_buffer_create();

    // HarfBuzz's default scale is the font's own units, so one factor serves both libraries. At
    // 1000 units to the em, an advance of 500 becomes 0.5.
    emsPerUnit = 1.0f / outlines->units_per_EM;
    hb_position_t capHeight = 0;
    hb_ot_metrics_get_position_with_fallback(shaper, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight);
    metrics = {.ascent = outlines->ascender * emsPerUnit,
               .descent = -outlines->descender * emsPerUnit,
               .lineHeight = outlines->height * emsPerUnit,
               .capHeight = capHeight * emsPerUnit};
    return true;
}

std::optional<Coverage> Font::Face::Rasterise(std::uint32_t glyphId, int pixelSize, int spread) const
{
    FT_Glyph glyph = nullptr;
    // The size is set on each call because the outlines are shared by all sizes. A glyph without
    // points, such as a space, yields nothing.
    if (FT_Set_Pixel_Sizes(outlines, 0, pixelSize) != 0 ||
        FT_Load_Glyph(outlines, glyphId, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        outlines->glyph->outline.n_points == 0 || FT_Get_Glyph(outlines->glyph, &glyph) != 0)
    {
        return std::nullopt;
    }
    if (spread > 0)
    {
        FT_Stroker_Set(stroker, spread, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Replaces the glyph with its outer border, which fills to a grown glyph rather than a
        // ring.
        FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    }
    std::optional<Coverage> coverage;
    // On success the bitmap replaces the outline glyph and the old one is freed, so a single
    // FT_Done_Glyph serves both outcomes.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0)
    {
        coverage = ReadCoverage(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    }
    FT_Done_Glyph(glyph);
    return coverage;
}

GlyphImage Font::Face::Store(const Coverage& coverage, int pixelSize)
{
    const int width = coverage.box.Width();
    const int height = coverage.box.Height();
    // Even an empty page could not hold it. This check is what lets the allocation on a new page
    // be used untested.
    if (width > PageSide || height > PageSide)
    {
        return {};
    }
    std::optional<PixelBox> room = page ? packer.Allocate(width, height) : std::nullopt;
    if (!room)
    {
        // A forgotten page lives on only as long as a text still draws from it.
        if (++pageCount > MaxPages)
        {
            images.clear();
            pageCount = 1;
        }
        page = std::make_shared<Texture>(PageSide, PageSide, TextureFormat::Alpha8);
        // The packer describes only the current page, so the two must be replaced together.
        packer = ShelfPacker(PageSide);
        room = packer.Allocate(width, height);
    }
    page->FillUnusedRegion(room->left, room->bottom, width, height, coverage.pixels);
    // Dividing by the page's side gives texture coordinates; dividing by the pixel size gives ems.
    return {page, Divided(*room, PageSide), Divided(coverage.box, pixelSize)};
}

Font::Font(std::unique_ptr<Face> face) : face(std::move(face)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(std::vector<std::uint8_t> bytes)
{
    auto face = std::make_unique<Face>();
    face->bytes = std::move(bytes);
    // The constructor is private, so std::make_shared could not call it.
    return face->Open() ? std::shared_ptr<Font>(new Font(std::move(face))) : nullptr;
}

std::shared_ptr<Font> Font::Default()
{
    return DefaultFont();
}

void Font::SetDefault(std::shared_ptr<Font> font)
{
    DefaultFont() = std::move(font);
}

const FontMetrics& Font::Metrics() const
{
    return face->metrics;
}

bool Font::HasGlyph(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(face->shaper, character, &glyph);
}

void Font::Shape(std::u32string_view run, std::vector<ShapedGlyph>& glyphs) const
{
    // The value 0 turns both kinds of ligature off over the whole run.
    static constexpr std::array<hb_feature_t, 2> noLigatures{{
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    }};

    hb_buffer_t* buffer = face->buffer;
    hb_buffer_clear_contents(buffer);
    const int length = static_cast<int>(run.size());
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(run.data()), length, 0, length);
    // The guess below fills in only what is unset, here the script. Setting the language keeps the
    // process locale from affecting the shaping.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face->shaper, buffer, noLigatures.data(), noLigatures.size());

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float scale = face->emsPerUnit;
    glyphs.resize(count);
    for (unsigned i = 0; i < count; ++i)
    {
        // After shaping, `codepoint` holds a glyph id, no longer a character.
        glyphs[i] = {.id = infos[i].codepoint,
                     .cluster = infos[i].cluster,
                     .advance = positions[i].x_advance * scale,
                     .offset = {positions[i].x_offset * scale, positions[i].y_offset * scale}};
    }
}

GlyphImage Font::Image(std::uint32_t glyphId, int pixelSize, float spread)
{
    // A spread of 0.018 at 64 pixels is 4.6 steps, rounded to 5, so 80 64ths or 1.25 pixels.
    const int subPixelSpread = static_cast<int>(std::lround(spread * pixelSize * SubPixels / SpreadStep)) * SpreadStep;
    const std::tuple key{glyphId, pixelSize, subPixelSpread};
    if (const auto known = face->images.find(key); known != face->images.end())
    {
        return known->second;
    }
    const std::optional<Coverage> coverage = face->Rasterise(glyphId, pixelSize, subPixelSpread);
    const GlyphImage image = coverage ? face->Store(*coverage, pixelSize) : GlyphImage{};
    // Empty images are kept too, so a blank glyph is not rasterised again.
    face->images.emplace(key, image);
    return image;
}

} // namespace Platform
