#include "platform/graphics/gpu/batcher.h"

#include <algorithm>

#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/texture.h"

namespace Platform
{
namespace
{

/// A drawing that covers this share of the picture is worth a draw call of its own with cheaper pixels.
constexpr int LargeShareDivisor = 8;

bool MayUsePage(const Material& material)
{
    const Shader& shader = material.GetShader();
    return !shader.IsAlwaysUnpaged() && material.Samplers().empty() &&
           std::ranges::none_of(material.Keywords(),
                                [&shader](ShaderKeyword keyword) { return shader.IsUnpagedUnder(keyword); });
}

} // namespace

void Batcher::Build(std::span<const DrawCommand> commands, const PixelBox& area, const PixelBox& picture)
{
    members.clear();
    chains.clear();
    batches.clear();
    filledPixels = 0;
    for (const DrawCommand& command : commands)
    {
        const DrawState& state = command.state;
        if (!state.bounds.Overlaps(area))
        {
            continue;
        }
        filledPixels += state.bounds.Intersection(state.clip).Intersection(area).Area();
        const bool isLarge = state.bounds.Area() >= picture.Area() / LargeShareDivisor;
        const TextureBinding binding = MayUsePage(*command.material)
                                           ? TextureStore::Shared(*command.texture)
                                           : TextureBinding{TextureStore::Own(*command.texture)};
        const BatchKey key{.texture = binding.handle,
                           .material = state.material,
                           .variant = {.straightAlpha = command.texture->IsCompressed(),
                                       .untextured = isLarge && command.texture == Texture::White().get(),
                                       .cutout = state.maskAction != MaskAction::None},
                           .blend = !(isLarge && command.IsOpaque()),
                           .clip = state.clip.Intersection(area),
                           .maskDepth = state.maskDepth,
                           .maskAction = state.maskAction};
        Place(command, key, binding);
    }

    vertices.clear();
    indices.clear();
    for (std::size_t i = 0; i < batches.size(); ++i)
    {
        batches[i].firstIndex = indices.size();
        for (int member = chains[i].first; member != NoMember; member = members[member].next)
        {
            AppendGeometry(members[member]);
        }
        batches[i].indexCount = indices.size() - batches[i].firstIndex;
    }
}

void Batcher::Place(const DrawCommand& command, const BatchKey& key, const TextureBinding& binding)
{
    const int member = static_cast<int>(members.size());
    members.push_back({&command, binding});
    const PixelBox& bounds = command.state.bounds;
    // The earliest batch within reach, which leaves the most room for what is drawn over this command.
    Chain* earliest = nullptr;
    for (std::size_t i = batches.size(); i-- > 0;)
    {
        if (batches[i].key == key)
        {
            earliest = &chains[i];
        }
        if (Overlaps(chains[i], bounds))
        {
            break;
        }
    }
    if (earliest)
    {
        members[earliest->last].next = member;
        earliest->last = member;
        earliest->bounds = earliest->bounds.Union(bounds);
        return;
    }
    batches.push_back({key, command.material});
    chains.push_back({member, member, bounds});
}

bool Batcher::Overlaps(const Chain& chain, const PixelBox& bounds) const
{
    if (!chain.bounds.Overlaps(bounds))
    {
        return false;
    }
    for (int member = chain.first; member != NoMember; member = members[member].next)
    {
        if (members[member].command->state.bounds.Overlaps(bounds))
        {
            return true;
        }
    }
    return false;
}

void Batcher::AppendGeometry(const Member& member)
{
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
}

} // namespace Platform
