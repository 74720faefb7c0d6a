/*
 * Builds lists of vertices and triangles for plain, sliced and tiled pictures, and sums them up on
 * demand. Adding or editing vertices clears `opaque`, so the methods that know a sprite's opaque
 * part call `MarkOpaque` last, after their vertices are in. Changes also go through `Touch`, which
 * sets `changed`; `Summarise` clears it and works out the bounds and shape anew, under a new
 * revision, only when it was set.
 */
#include "platform/graphics/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/graphics/sprite.h"

namespace Platform
{
namespace
{

/// Beyond this many tiles along one side, tiles are stretched rather than added.
constexpr float MaxTilesPerSide = 128;

/// The four lines that cut a length into its two borders and what lies between them.
std::array<float, 4> Cuts(float start, float length, float firstBorder, float lastBorder)
{
    const float borders = firstBorder + lastBorder;
    // Borders too long for the length shrink alike until they meet. With length 10 and borders 15
    // and 5, `shrink` is 0.5, and the cuts lie at 0, 7.5, 7.5 and 10 from the start. The second
    // test keeps a negative length without borders from dividing by zero.
    const float shrink = borders > length && borders > 0 ? length / borders : 1;
    return {start, start + firstBorder * shrink, start + length - lastBorder * shrink, start + length};
}

/// Where a map from texture coordinates to positions, linear between the given pairs, takes the coordinates from
/// `low` to `high`, and the most coordinate per unit on the way. Empty for a map that turns back or a range outside it.
struct MappedRange
{
    float start = 0;
    float end = 0;
    float uvPerUnit = 0;
};

// Both spans need the same number of entries, at least one. With uvs 0, 0.25, 0.75, 1 at positions
// 0, 10, 90, 100, the range 0.125 to 0.75 starts at 5 and ends at 90. Its `uvPerUnit` is 0.025,
// from the first stretch, which is denser than the middle one at 0.00625.
std::optional<MappedRange> MapRange(std::span<const float> uvs, std::span<const float> positions, float low, float high)
{
    if (!(low < high) || low < uvs.front() || high > uvs.back())
    {
        return std::nullopt;
    }
    MappedRange range{.start = positions.front(), .end = positions.back()};
    for (std::size_t i = 0; i + 1 < uvs.size(); ++i)
    {
        const float uvLength = uvs[i + 1] - uvs[i];
        const float length = positions[i + 1] - positions[i];
        if (uvLength < 0 || length < 0)
        {
            return std::nullopt;
        }
        // Both lengths are divisors below, and a stretch that the range only touches at its end
        // must not raise `uvPerUnit`.
        if (uvLength == 0 || length == 0 || high <= uvs[i] || low >= uvs[i + 1])
        {
            continue;
        }
        const auto at = [&](float uv) { return positions[i] + (uv - uvs[i]) / uvLength * length; };
        if (low >= uvs[i])
        {
            range.start = at(low);
        }
        if (high <= uvs[i + 1])
        {
            range.end = at(high);
        }
        range.uvPerUnit = std::max(range.uvPerUnit, uvLength / length);
    }
    // Written as a negation so that a NaN is turned away too.
    if (!(range.start < range.end))
    {
        return std::nullopt;
    }
    return range;
}

} // namespace

void Mesh::Clear()
{
    vertices.clear();
    indices.clear();
    opaque = {};
    Touch();
}

std::uint32_t Mesh::AddVertex(Vector2 position, Vector2 uv, Color32 color)
{
    return AddVertex(Vertex{position, uv, color});
}

std::uint32_t Mesh::AddVertex(const Vertex& vertex)
{
    vertices.push_back(vertex);
    opaque = {};
    Touch();
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

// Checked before anything is added, so a throw leaves the mesh as it was.
void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    if (std::max({a, b, c}) >= vertices.size())
    {
        throw std::out_of_range("A triangle names a vertex that the mesh doesn't have");
    }
    indices.insert(indices.end(), {a, b, c});
    opaque = {};
    Touch();
}

void Mesh::AddSprite(const Rect& area, const Sprite& sprite, Color32 color)
{
    const Rect uv = sprite.Uv();
    // Comes before `MarkOpaque`, since the new vertices clear `opaque`.
    AddQuad(area, uv, color);
    const std::array xs{area.x, area.XMax()};
    const std::array ys{area.y, area.YMax()};
    const std::array us{uv.x, uv.XMax()};
    const std::array vs{uv.y, uv.YMax()};
    MarkOpaque(sprite, xs, us, ys, vs, color);
}

void Mesh::MarkOpaque(const Sprite& sprite, std::span<const float> xs, std::span<const float> us,
                      std::span<const float> ys, std::span<const float> vs, Color32 color)
{
    // A see-through colour makes even the sprite's solid part see-through, so nothing is marked
    // and `opaque` stays as the new vertices left it, empty.
    const Rect opaqueUv = color.a == 255 ? sprite.OpaqueUv() : Rect{};
    if (opaqueUv.IsEmpty())
    {
        return;
    }
    const std::optional<MappedRange> across = MapRange(us, xs, opaqueUv.x, opaqueUv.XMax());
    const std::optional<MappedRange> up = MapRange(vs, ys, opaqueUv.y, opaqueUv.YMax());
    if (across && up)
    {
        opaque = {.area = Rect::FromCorners({across->start, up->start}, {across->end, up->end}),
                  .uvPerUnit = {across->uvPerUnit, up->uvPerUnit},
                  .texture = sprite.GetTexture()->CurrentRevision()};
    }
}

// The corners go from (x, y) along y first, and the indices follow the pattern 0, 1, 2, 2, 3, 0.
// `Summarise` recognises a rectangle by just this order, so change both together. The indices skip
// the check in `AddTriangle`, as they name vertices just added.
void Mesh::AddQuad(const Rect& area, const Rect& uv, Color32 color)
{
    const std::uint32_t first = AddVertex({area.x, area.y}, {uv.x, uv.y}, color);
    AddVertex({area.x, area.YMax()}, {uv.x, uv.YMax()}, color);
    AddVertex({area.XMax(), area.YMax()}, {uv.XMax(), uv.YMax()}, color);
    AddVertex({area.XMax(), area.y}, {uv.XMax(), uv.y}, color);
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void Mesh::AddSliced(const Rect& area, const Sprite& sprite, float unitsPerPixel, Color32 color, bool fillCenter)
{
    const Vector4& border = sprite.Border();
    const std::array xs = Cuts(area.x, area.width, border.x * unitsPerPixel, border.z * unitsPerPixel);
    const std::array ys = Cuts(area.y, area.height, border.y * unitsPerPixel, border.w * unitsPerPixel);
    const Rect outer = sprite.Uv();
    const Rect inner = sprite.InnerUv();
    const std::array us{outer.x, inner.x, inner.XMax(), outer.XMax()};
    const std::array vs{outer.y, inner.y, inner.YMax(), outer.YMax()};

    // Neighbouring slices share their vertices, so rounding can't open a seam between them.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // Row by row, four to a row, which the corner arithmetic below counts on.
    for (std::size_t row = 0; row < 4; ++row)
    {
        for (std::size_t column = 0; column < 4; ++column)
        {
            AddVertex({xs[column], ys[row]}, {us[column], vs[row]}, color);
        }
    }
    for (std::uint32_t row = 0; row < 3; ++row)
    {
        for (std::uint32_t column = 0; column < 3; ++column)
        {
            // Slices without width or height, as where a border is 0 or the borders have met, get
            // no triangles, though their vertices stay.
            const bool isEmpty = xs[column] == xs[column + 1] || ys[row] == ys[row + 1];
            if (!isEmpty && (fillCenter || row != 1 || column != 1))
            {
                // Adding 4 goes to the next row and adding 1 to the next column. Row 1, column 2
                // gives corner 6 after `first`, and the triangles 6, 10, 11 and 11, 7, 6.
                const std::uint32_t corner = first + row * 4 + column;
                indices.insert(indices.end(), {corner, corner + 4, corner + 5, corner + 5, corner + 1, corner});
            }
        }
    }
    // Without its centre the picture has a hole, so no single area of it may count as opaque.
    if (fillCenter)
    {
        MarkOpaque(sprite, xs, us, ys, vs, color);
    }
}

void Mesh::AddTiled(const Rect& area, const Sprite& sprite, float unitsPerPixel, Color32 color)
{
    // A tile is at least a 128th of the side. Across a width of 1280, tiles of 5 are stretched to
    // 10, which makes 128 of them.
    const float tileWidth = std::max(sprite.TextureRect().width * unitsPerPixel, area.width / MaxTilesPerSide);
    const float tileHeight = std::max(sprite.TextureRect().height * unitsPerPixel, area.height / MaxTilesPerSide);
    // A tile without size would never move the loops below forward.
    if (!(tileWidth > 0 && tileHeight > 0))
    {
        return;
    }
    const Rect uv = sprite.Uv();
    for (float y = 0; y < area.height; y += tileHeight)
    {
        const float height = std::min(tileHeight, area.height - y);
        for (float x = 0; x < area.width; x += tileWidth)
        {
            const float width = std::min(tileWidth, area.width - x);
            // The last tile of a row or column is cut, not squeezed: across 25 with tiles of 10,
            // the third is 5 wide and shows half of the sprite's width.
            AddQuad({area.x + x, area.y + y, width, height},
                    {uv.x, uv.y, uv.width * width / tileWidth, uv.height * height / tileHeight}, color);
        }
    }
}

// `other` must not be this mesh, since `vertices` grows while the other's are read. Its indices
// count from its own first vertex, so they are moved up by the number already here.
void Mesh::Append(const Mesh& other, const Affine& transform, Color32 tint)
{
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const Vertex& vertex : other.vertices)
    {
        AddVertex(transform.Apply(vertex.position), vertex.uv, vertex.color * tint);
    }
    for (const std::uint32_t index : other.indices)
    {
        indices.push_back(first + index);
    }
}

// The change is noted before it is made, so finish writing before the next `Summarise`; later
// writes through the same span go unnoticed. Adding vertices may leave the span dangling.
std::span<Vertex> Mesh::EditVertices()
{
    opaque = {};
    Touch();
    return vertices;
}

void Mesh::Touch()
{
    // Only the first change after a `Summarise` marks the screen, so building a mesh of many
    // vertices marks it once.
    if (!std::exchange(changed, true))
    {
        ScreenChanges::Mark();
    }
}

const Mesh::Summary& Mesh::Summarise() const
{
    if (!changed)
    {
        return summary;
    }
    changed = false;
    summary = {.revision = NextRevision()};
    if (vertices.empty())
    {
        return summary;
    }
    // Starts from a real vertex, since starting from zero would stretch the bounds to the origin.
    Vector2 low = vertices.front().position;
    Vector2 high = low;
    for (const Vertex& vertex : vertices)
    {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
        summary.opaque = summary.opaque && vertex.color.a == 255;
    }
    summary.bounds = Rect::FromCorners(low, high);

    // Exact comparison is enough, as the bounds are taken unchanged from these positions.
    const auto isAt = [this](std::size_t index, float x, float y) {
        return vertices[index].position.x == x && vertices[index].position.y == y;
    };
    constexpr std::array<std::uint32_t, 6> quadIndices{0, 1, 2, 2, 3, 0};
    // The indices are compared first: only when they match is vertex 3 sure to exist. An area at
    // (2, 3) of size 4 by 5 passes with corners (2, 3), (2, 8), (6, 8), (6, 3); a quad of negative
    // width or height doesn't, as its first corner isn't the lowest.
    summary.rectangle = std::ranges::equal(indices, quadIndices) && isAt(0, low.x, low.y) && isAt(1, low.x, high.y) &&
                        isAt(2, high.x, high.y) && isAt(3, high.x, low.y);
    return summary;
}

} // namespace Platform
