#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace Platform
{

class Texture;

/// In ems: multiply by the font size.
struct FontMetrics
{
    float ascent = 0;  ///< Above the baseline.
    float descent = 0; ///< Below the baseline; positive.
    float lineHeight = 0;
    float capHeight = 0;
};

/// One glyph of a shaped run. Lengths are in ems.
struct ShapedGlyph
{
    std::uint32_t id = 0;
    std::uint32_t cluster = 0; ///< Index of its character in the run.
    float advance = 0;
    Vector2 offset{0, 0};
};

/// A glyph's picture on one of the font's pages.
struct GlyphImage
{
    std::shared_ptr<Texture> page; ///< Null for a glyph that shows nothing.
    Rect uv;
    Rect area; ///< In ems from the pen on the baseline.
};

/// A TrueType or OpenType font: shaping and metrics for layout, and glyph pictures for GlyphMesh. Layout is unhinted
/// and so the same at every size. Main thread only.
class Font : public virtual Object
{
public:
    /// Null when the bytes are no scalable font.
    static std::shared_ptr<Font> Load(std::vector<std::uint8_t> bytes);

    /// The font of texts that name none. Null until the application has set it.
    static std::shared_ptr<Font> Default();
    static void SetDefault(std::shared_ptr<Font> font);

    ~Font() override;

    const FontMetrics& Metrics() const;
    bool HasGlyph(char32_t character) const;

    /// Replaces `glyphs` with those of one left-to-right line: kerned, and without ligatures, so that a text can be
    /// revealed and broken between any two letters.
    void Shape(std::u32string_view run, std::vector<ShapedGlyph>& glyphs) const;

    /// The glyph drawn `pixelSize` pixels to the em and grown by `spread` ems on every side.
    GlyphImage Image(std::uint32_t glyphId, int pixelSize, float spread = 0);

private:
    struct Face;

    explicit Font(std::unique_ptr<Face> face);

    std::unique_ptr<Face> face;
};

} // namespace Platform
