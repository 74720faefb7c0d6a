#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/draw_list.h"
#include "platform/graphics/mesh.h"

namespace Platform
{

class Font;

/// A glyph that layout has given its place, in the text's own units.
struct PlacedGlyph
{
    std::uint32_t id = 0;
    Vector2 pen{0, 0}; ///< On the baseline.
    float size = 0;    ///< The font size.
    Color32 color;
    bool bold = false;
};

struct GlyphOutline
{
    float width = 0; ///< In ems; 0 is no outline.
    Color32 color{0, 0, 0, 255};
    Vector2 offset{0, 0}; ///< In ems; shifting it down gives the letters a lip.
};

/// Draws laid-out glyphs. It makes their pictures and quads only when they are submitted, at the resolution they have
/// in the window just then, and keeps them until the glyphs or that resolution change.
class GlyphMesh
{
public:
    /// Drops the glyphs and starts anew.
    void Reset(std::shared_ptr<Font> font, const GlyphOutline& outline = {});
    void Add(const PlacedGlyph& glyph);

    /// Called for each mesh whenever it has been rebuilt.
    void SetModifier(std::function<void(Mesh&)> value);

    /// Adds all outlines and then all letters, with the transform, material and tint of `item`.
    void Submit(DrawList& list, DrawItem item);

private:
    /// Quads that are drawn together: outlines or letters, of one page.
    struct Part
    {
        std::shared_ptr<Texture> page;
        Mesh mesh;
    };

    void Rebuild(float pixelsPerUnit);
    void AddQuads(float pixelsPerUnit, bool outlines);

    std::shared_ptr<Font> font;
    GlyphOutline outline;
    std::vector<PlacedGlyph> glyphs;
    std::function<void(Mesh&)> modifier;
    std::vector<Part> parts;
    std::size_t partsInUse = 0;
    float builtPixelsPerUnit = 0; ///< 0 while the parts are out of date.
};

} // namespace Platform
