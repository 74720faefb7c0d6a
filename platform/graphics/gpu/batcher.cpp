#include "platform/graphics/gpu/batcher.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/texture.h"

namespace Platform
{
namespace
{

/// A drawing that covers this share of the picture is worth a draw call of its own with cheaper pixels.
constexpr int LargeShareDivisor = 8;

/// An opaque drawing smaller than this hides too little to be worth checking the ones below against.
constexpr int SmallestHiding = 32 * 32;
/// The opaque drawings that those below them are checked against, the largest kept.
constexpr std::size_t MaxHiding = 8;
/// Cutting a drawing makes up to four draw calls of one, worth it only where that spares this many pixels of blending
/// or of filling.
constexpr int CutWorth = 100000;
/// The pieces that a drawing is cut into at most around what hides it.
constexpr std::size_t MaxParts = 5;

bool MayUsePage(const Material& material)
{
    const Shader& shader = material.GetShader();
    return !shader.IsAlwaysUnpaged() && material.Samplers().empty() &&
           std::ranges::none_of(material.Keywords(),
                                [&shader](ShaderKeyword keyword) { return shader.IsUnpagedUnder(keyword); });
}

/// Whether the command's part in a box can be drawn as a quad of its own, with the very pixels that the whole would
/// leave there: a quad along the axes with one colour, whose texture coordinates follow the axes.
bool CutsAsRectangle(const DrawCommand& command)
{
    const Mesh& mesh = *command.mesh;
    const Affine& transform = command.state.transform;
    if (!mesh.IsRectangle() || transform.xAxis.y != 0 || transform.yAxis.x != 0)
    {
        return false;
    }
    const std::span<const Vertex> corners = mesh.Vertices();
    return corners[0].uv.x == corners[1].uv.x && corners[2].uv.x == corners[3].uv.x &&
           corners[0].uv.y == corners[3].uv.y && corners[1].uv.y == corners[2].uv.y &&
           std::ranges::all_of(corners, [&corners](const Vertex& corner) { return corner.color == corners[0].color; });
}

/// The value at `at` of what runs linearly from `fromValue` at `from` to `toValue` at `to`, exact at the ends.
float Along(float at, float from, float to, float fromValue, float toValue)
{
    if (at == from)
    {
        return fromValue;
    }
    return at == to ? toValue : fromValue + (at - from) * (toValue - fromValue) / (to - from);
}

/// Within this many texels of a texel's centre, a linear filter reads that texel alone, to the last bit of a colour.
constexpr float TexelCentreReach = 1.0f / 1024;

/// The steps of one texel a pixel along each axis of the picture, forward or back, that texels taking `alongX` and
/// `alongY` along the axes make; none when they make others.
Vector2 UnitSteps(Vector2 alongX, Vector2 alongY)
{
    const auto unit = [](float step) { return std::abs(std::abs(step) - 1) <= TexelCentreReach; };
    if (!unit(alongX.x) || !unit(alongY.y) || std::abs(alongX.y) > TexelCentreReach ||
        std::abs(alongY.x) > TexelCentreReach)
    {
        return {};
    }
    return {alongX.x < 0 ? -1.0f : 1.0f, alongY.y < 0 ? -1.0f : 1.0f};
}

/// The whole number of texels between the texels that `steps` takes `pixel` to, taking pixels' corners to texels'
/// corners and so each pixel's centre to a texel's centre, and `texel`; none when `texel` lies out of reach of one.
std::optional<Vector2> WholeOffset(Vector2 texel, Vector2 pixel, Vector2 steps)
{
    const Vector2 offset = texel - steps * pixel;
    const Vector2 whole(std::round(offset.x), std::round(offset.y));
    if (std::abs(offset.x - whole.x) > TexelCentreReach || std::abs(offset.y - whole.y) > TexelCentreReach)
    {
        return std::nullopt;
    }
    return whole;
}

} // namespace

Batcher::Sampling Batcher::SamplingOf(const Mesh& mesh, std::span<const BatchVertex> placed,
                                      const TextureBinding& binding)
{
    const std::span<const Vertex> own = mesh.Vertices();
    const std::span<const std::uint32_t> triangles = mesh.Indices();
    float most = 0;
    // The steps of the first triangle, which every other one must share for the texels to lie on the pixels.
    Vector2 steps;
    bool alike = true;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const Vector2 origin = placed[triangles[i]].position;
        const Vector2 p1 = placed[triangles[i + 1]].position - origin;
        const Vector2 p2 = placed[triangles[i + 2]].position - origin;
        const float determinant = p1.x * p2.y - p1.y * p2.x;
        // One of no area fills no pixel.
        if (std::abs(determinant) < 1e-6f)
        {
            continue;
        }
        const Vector2 uv = own[triangles[i]].uv;
        const Vector2 t1 = (own[triangles[i + 1]].uv - uv) * binding.texels;
        const Vector2 t2 = (own[triangles[i + 2]].uv - uv) * binding.texels;
        // How the texture's coordinates change along each axis of the picture.
        const Vector2 alongX = (t1 * p2.y - t2 * p1.y) / determinant;
        const Vector2 alongY = (t2 * p1.x - t1 * p2.x) / determinant;
        most = std::max({most, alongX.SqrMagnitude(), alongY.SqrMagnitude()});
        const Vector2 found = UnitSteps(alongX, alongY);
        alike = alike && found != Vector2{} && (steps == Vector2{} || found == steps);
        steps = found;
    }
    // Found within reach of one whole number at every corner, the offset between texels and pixels stays so inside
    // the triangles too, where it runs between the corners'.
    std::optional<Vector2> whole;
    for (std::size_t i = 0; alike && steps != Vector2{} && i < own.size(); ++i)
    {
        const std::optional<Vector2> offset =
            WholeOffset(own[i].uv * binding.texels + binding.firstTexel, placed[i].position, steps);
        alike = offset && (!whole || *offset == *whole);
        whole = offset;
    }
    return {std::sqrt(most), alike && whole.has_value()};
}

void Batcher::Build(std::span<const DrawCommand> commands, const PixelBox& area, const PixelBox& picture)
{
    members.clear();
    chains.clear();
    batches.clear();
    filledPixels = 0;
    FindParts(commands, area);
    // Every small texture finds its page first, so that a page that grows for one of them holds the others too.
    for (std::size_t i = 0; i < commands.size(); ++i)
    {
        if (ranges[i].count != 0 && MayUsePage(*commands[i].material))
        {
            TextureStore::Shared(*commands[i].texture);
        }
    }
    for (std::size_t i = 0; i < commands.size(); ++i)
    {
        const auto [first, count] = ranges[i];
        if (count == 0)
        {
            continue;
        }
        const DrawCommand& command = commands[i];
        const DrawState& state = command.state;
        const bool isLarge = state.bounds.Area() >= picture.Area() / LargeShareDivisor;
        const bool samplesAsPlaced = MayUsePage(*command.material);
        const TextureBinding binding =
            samplesAsPlaced ? TextureStore::Shared(*command.texture) : TextureStore::Alone(*command.texture);
        const bool cutsAsRectangle = CutsAsRectangle(command);
        for (const Part& part : std::span(parts).subspan(first, count))
        {
            filledPixels += part.box.Area();
            // A part cut as a quad of its own joins the others in one draw call; one that the scissor cuts can't.
            const bool cutToBox = part.cut && cutsAsRectangle;
            const BatchKey key{.texture = binding.handle,
                               .material = state.material,
                               .variant = {.straightAlpha = command.texture->IsCompressed(),
                                           .untextured = isLarge && command.texture == Texture::White().get(),
                                           .cutout = state.maskAction != MaskAction::None},
                               .blend = !(isLarge && command.IsOpaque()),
                               .clip = part.cut && !cutToBox ? part.box : state.clip.Intersection(area),
                               .maskDepth = state.maskDepth,
                               .maskAction = state.maskAction};
            Place(command, key, binding, samplesAsPlaced, part.box, cutToBox);
        }
    }

    vertices.clear();
    indices.clear();
    for (std::size_t i = 0; i < batches.size(); ++i)
    {
        batches[i].firstIndex = indices.size();
        batches[i].texture = members[chains[i].first].command->texture;
        for (int member = chains[i].first; member != NoMember; member = members[member].next)
        {
            const Sampling sampling = AppendGeometry(members[member]);
            batches[i].texelsPerPixel = std::max(batches[i].texelsPerPixel, sampling.texelsPerPixel);
            batches[i].texelsOnPixels =
                batches[i].texelsOnPixels && sampling.texelsOnPixels && members[member].samplesAsPlaced;
        }
        batches[i].indexCount = indices.size() - batches[i].firstIndex;
    }
}

void Batcher::FindParts(std::span<const DrawCommand> commands, const PixelBox& area)
{
    parts.clear();
    ranges.assign(commands.size(), {});
    hiding.clear();
    // From the front, so that each command meets the opaque boxes of those drawn over it.
    for (std::size_t i = commands.size(); i-- > 0;)
    {
        const DrawCommand& command = commands[i];
        const DrawState& state = command.state;
        const PixelBox seen = state.bounds.Intersection(state.clip).Intersection(area);
        if (seen.IsEmpty())
        {
            continue;
        }
        ranges[i].first = parts.size();
        if (state.maskAction != MaskAction::None)
        {
            // A mask's stencil counts for what follows it, hidden or not.
            parts.push_back({seen});
        }
        else
        {
            AddParts(seen);
        }
        ranges[i].count = parts.size() - ranges[i].first;

        const PixelBox own = command.opaque.Intersection(area);
        if (own.Area() >= SmallestHiding && state.maskAction == MaskAction::None)
        {
            AddHiding(own);
        }
    }
}

void Batcher::AddHiding(PixelBox box)
{
    // Opaque drawings side by side, as the cells of a board, hide together what none hides alone.
    for (auto joining = hiding.begin(); joining != hiding.end();)
    {
        const PixelBox& other = *joining;
        const bool sideBySide =
            other.bottom == box.bottom && other.top == box.top && other.left <= box.right && box.left <= other.right;
        const bool aboveOrBelow =
            other.left == box.left && other.right == box.right && other.bottom <= box.top && box.bottom <= other.top;
        if (sideBySide || aboveOrBelow || box.Contains(other) || other.Contains(box))
        {
            box = box.Union(other);
            hiding.erase(joining);
            joining = hiding.begin();
        }
        else
        {
            ++joining;
        }
    }
    // The largest first, which spare the most when a drawing is cut around them.
    const auto place = std::ranges::upper_bound(hiding, box.Area(), std::greater{}, &PixelBox::Area);
    if (place != hiding.end() || hiding.size() < MaxHiding)
    {
        hiding.insert(place, box);
        if (hiding.size() > MaxHiding)
        {
            hiding.pop_back();
        }
    }
}

void Batcher::AddParts(const PixelBox& seen)
{
    // What the drawings over it hide is left out: wholly, or by cutting the command where that spares enough.
    pieces.assign(1, seen);
    for (const PixelBox& hole : hiding)
    {
        rest.clear();
        for (const PixelBox& piece : pieces)
        {
            if (hole.Contains(piece))
            {
                continue;
            }
            if (piece.Intersection(hole).Area() >= CutWorth && pieces.size() + rest.size() + 3 <= MaxParts)
            {
                piece.ForEachPartOutside(hole, [this](const PixelBox& part) { rest.push_back(part); });
            }
            else
            {
                rest.push_back(piece);
            }
        }
        std::swap(pieces, rest);
        if (pieces.empty())
        {
            return;
        }
    }

    for (const PixelBox& piece : pieces)
    {
        parts.push_back({piece, piece != seen});
    }
}

void Batcher::Place(const DrawCommand& command, const BatchKey& key, const TextureBinding& binding,
                    bool samplesAsPlaced, const PixelBox& box, bool cutToBox)
{
    const int member = static_cast<int>(members.size());
    members.push_back({&command, binding, samplesAsPlaced, box, cutToBox});
    // The earliest batch within reach, which leaves the most room for what is drawn over this command.
    Chain* earliest = nullptr;
    for (std::size_t i = batches.size(); i-- > 0;)
    {
        if (batches[i].key == key)
        {
            earliest = &chains[i];
        }
        if (Overlaps(chains[i], box))
        {
            break;
        }
    }
    if (earliest)
    {
        members[earliest->last].next = member;
        earliest->last = member;
        earliest->bounds = earliest->bounds.Union(box);
        return;
    }
    batches.push_back({key, command.material});
    chains.push_back({member, member, box});
}

bool Batcher::Overlaps(const Chain& chain, const PixelBox& bounds) const
{
    if (!chain.bounds.Overlaps(bounds))
    {
        return false;
    }
    for (int member = chain.first; member != NoMember; member = members[member].next)
    {
        if (members[member].box.Overlaps(bounds))
        {
            return true;
        }
    }
    return false;
}

Batcher::Sampling Batcher::AppendGeometry(const Member& member)
{
    if (member.cutToBox)
    {
        return AppendCutRectangle(member);
    }
    const DrawState& state = member.command->state;
    const Mesh& mesh = *member.command->mesh;
    const auto firstVertex = static_cast<std::uint32_t>(vertices.size());
    for (const Vertex& vertex : mesh.Vertices())
    {
        vertices.push_back({state.transform.Apply(vertex.position),
                            vertex.uv * member.binding.uvScale + member.binding.uvOffset,
                            (vertex.color * state.tint).Premultiplied()});
    }
    for (const std::uint32_t index : mesh.Indices())
    {
        indices.push_back(firstVertex + index);
    }
    return SamplingOf(mesh, std::span(vertices).subspan(firstVertex), member.binding);
}

Batcher::Sampling Batcher::AppendCutRectangle(const Member& member)
{
    const DrawState& state = member.command->state;
    const std::span<const Vertex> corners = member.command->mesh->Vertices();
    // Corners 0 and 2 are opposite, and the others share their coordinates.
    const Vector2 from = state.transform.Apply(corners[0].position);
    const Vector2 to = state.transform.Apply(corners[2].position);
    const PixelBox& box = member.box;
    const float left = std::max(std::min(from.x, to.x), static_cast<float>(box.left));
    const float right = std::min(std::max(from.x, to.x), static_cast<float>(box.right));
    const float bottom = std::max(std::min(from.y, to.y), static_cast<float>(box.bottom));
    const float top = std::min(std::max(from.y, to.y), static_cast<float>(box.top));
    const Vector2 low =
        from.x <= to.x ? Vector2(left, from.y <= to.y ? bottom : top) : Vector2(right, from.y <= to.y ? bottom : top);
    const Vector2 high(low.x == left ? right : left, low.y == bottom ? top : bottom);
    const Vector2 uvFrom = corners[0].uv;
    const Vector2 uvTo = corners[2].uv;
    const Vector2 uvLow(Along(low.x, from.x, to.x, uvFrom.x, uvTo.x), Along(low.y, from.y, to.y, uvFrom.y, uvTo.y));
    const Vector2 uvHigh(Along(high.x, from.x, to.x, uvFrom.x, uvTo.x), Along(high.y, from.y, to.y, uvFrom.y, uvTo.y));
    const Color32 color = (corners[0].color * state.tint).Premultiplied();
    const auto firstVertex = static_cast<std::uint32_t>(vertices.size());
    const auto bound = [&member](Vector2 uv) { return uv * member.binding.uvScale + member.binding.uvOffset; };
    vertices.push_back({low, bound(uvLow), color});
    vertices.push_back({{low.x, high.y}, bound({uvLow.x, uvHigh.y}), color});
    vertices.push_back({high, bound(uvHigh), color});
    vertices.push_back({{high.x, low.y}, bound({uvHigh.x, uvLow.y}), color});
    for (const std::uint32_t index : {0, 1, 2, 2, 3, 0})
    {
        indices.push_back(firstVertex + index);
    }
    const Vector2 extent = to - from;
    if (extent.x == 0 || extent.y == 0)
    {
        return {};
    }
    const Vector2 texels = (uvTo - uvFrom) * member.binding.texels;
    const Vector2 along(texels.x / extent.x, texels.y / extent.y);
    const Vector2 steps = UnitSteps({along.x, 0}, {0, along.y});
    const auto offsetAt = [&](Vector2 uv, Vector2 pixel) {
        return WholeOffset(uv * member.binding.texels + member.binding.firstTexel, pixel, steps);
    };
    const std::optional<Vector2> whole = offsetAt(uvFrom, from);
    const bool onPixels = steps != Vector2{} && whole && whole == offsetAt(uvTo, to);
    return {std::max(std::abs(along.x), std::abs(along.y)), onPixels};
}

} // namespace Platform
