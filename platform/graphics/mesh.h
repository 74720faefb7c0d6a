#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/color32.h"
#include "platform/graphics/revision.h"
#include "platform/math/affine.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace Platform
{

class Sprite;

struct Vertex
{
    Vector2 position;
    Vector2 uv;
    Color32 color; ///< Straight alpha.
};

/// Triangles in the space of whatever draws them. Keep a mesh from frame to frame and refill it only when it changes:
/// the renderer redraws for every change. Clearing keeps the memory.
class Mesh
{
public:
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    void Clear();

    /// Returns the new vertex's index.
    std::uint32_t AddVertex(Vector2 position, Vector2 uv, Color32 color = {});
    std::uint32_t AddVertex(const Vertex& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    /// Adds the corners bottom-left, top-left, top-right and bottom-right, and two triangles.
    void AddQuad(const Rect& area, const Rect& uv, Color32 color = {});

    /// Covers `area` with the sprite, stretched.
    void AddSprite(const Rect& area, const Sprite& sprite, Color32 color = {});

    /// Covers `area` with the sprite's nine slices. `unitsPerPixel` scales the border, which shrinks when the area
    /// is too small for it.
    void AddSliced(const Rect& area, const Sprite& sprite, float unitsPerPixel, Color32 color = {},
                   bool fillCenter = true);

    /// Covers `area` with copies of the sprite, starting at the bottom-left corner.
    void AddTiled(const Rect& area, const Sprite& sprite, float unitsPerPixel, Color32 color = {});

    /// Adds a moved and tinted copy of another mesh.
    void Append(const Mesh& other, const Affine& transform, Color32 tint = {});

    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const std::uint32_t> Indices() const { return indices; }
    bool IsEmpty() const { return indices.empty(); }

    /// Counts as a change. Don't keep the span.
    std::span<Vertex> EditVertices();

    /// The rectangle around all vertices.
    const Rect& Bounds() const { return Summarise().bounds; }

    /// True when every vertex colour is opaque.
    bool IsOpaque() const { return Summarise().opaque; }

    /// True for one quad that fills its bounds.
    bool IsRectangle() const { return Summarise().rectangle; }

    Revision CurrentRevision() const { return Summarise().revision; }

    /// Where the sprite that was added last, onto what came before, shows only opaque pixels, in the mesh's space;
    /// empty when it has no such part, or after any other change.
    const Rect& OpaqueArea() const { return opaque.area; }
    /// The most of the texture that one unit of the mesh crosses inside OpaqueArea, along each axis.
    Vector2 OpaqueUvPerUnit() const { return opaque.uvPerUnit; }
    /// The state of the sprite's texture that OpaqueArea holds for.
    Revision OpaqueTexture() const { return opaque.texture; }

private:
    struct Summary
    {
        Revision revision = 0;
        Rect bounds;
        bool opaque = true;
        bool rectangle = false;
    };

    const Summary& Summarise() const;
    /// After any change of the vertices or triangles.
    void Touch();
    void MarkOpaque(const Sprite& sprite, std::span<const float> xs, std::span<const float> us,
                    std::span<const float> ys, std::span<const float> vs, Color32 color);

    struct OpaquePart
    {
        Rect area;
        Vector2 uvPerUnit;
        Revision texture = 0;
    };

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    OpaquePart opaque;
    mutable Summary summary;
    mutable bool changed = true;
};

} // namespace Platform
