#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/gpu/programs.h"
#include "platform/graphics/gpu/texture_store.h"
#include "platform/graphics/render/draw_command.h"

namespace Platform
{

class Mesh;

/// A vertex as the GPU gets it: in pixels, with a premultiplied colour.
struct BatchVertex
{
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

/// What the commands of one draw call have in common.
struct BatchKey
{
    unsigned texture = 0;
    std::uint64_t material = 0;
    ShaderVariant variant;
    bool blend = true;
    PixelBox clip;
    std::uint8_t maskDepth = 0;
    MaskAction maskAction = MaskAction::None;

    bool operator==(const BatchKey&) const = default;
};

struct Batch
{
    BatchKey key;
    const Material* material = nullptr;
    /// That of its first command. Those after it share its GL texture, and with it its filter and wrap mode.
    const Texture* texture = nullptr;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    /// The most texels of the texture's finest level that one pixel of the picture spans, along either of its axes.
    float texelsPerPixel = 0;
    /// Whether every pixel's centre lies on a texel's centre of the finest level, one texel a pixel along the
    /// picture's axes, in a material that samples the texture where its coordinates say: then the nearest texel is
    /// what a linear filter reads there too.
    bool texelsOnPixels = true;
};

/// Gathers commands into as few draw calls as it can. A command joins an earlier batch when it overlaps nothing that
/// it would thereby slip under. What opaque drawings hide, alone or side by side, is left out, and a large drawing is
/// cut around what hides much of it, a rectangle into quads of its own that stay in its draw call: pictures stay the
/// same, with fewer pixels filled.
class Batcher
{
public:
    /// Replaces the batches with those of the commands that touch `area`.
    void Build(std::span<const DrawCommand> commands, const PixelBox& area, const PixelBox& picture);

    std::span<const Batch> Batches() const { return batches; }
    std::span<const BatchVertex> Vertices() const { return vertices; }
    std::span<const std::uint32_t> Indices() const { return indices; }
    /// The pixels that the batches cover, counted once for each drawing over them.
    std::int64_t FilledPixels() const { return filledPixels; }

private:
    static constexpr int NoMember = -1;

    struct Member
    {
        const DrawCommand* command;
        TextureBinding binding;
        /// Whether its material samples the texture only where the coordinates say, as a shared page allows.
        bool samplesAsPlaced = false;
        PixelBox box; ///< Around what it draws.
        /// Whether its geometry is cut to the box, rather than the scissor cutting it.
        bool cutToBox = false;
        int next = NoMember;
    };

    /// What is drawn of a command: its pixels inside a box.
    struct Part
    {
        PixelBox box;
        bool cut = false; ///< Whether the box cuts the command more than its clip does.
    };

    /// Where each command is seen, as parts, back to front: its range in `parts`.
    struct PartRange
    {
        std::size_t first = 0;
        std::size_t count = 0;
    };

    /// The members of one batch, as a list threaded through `members`.
    struct Chain
    {
        int first;
        int last;
        PixelBox bounds;
    };

    void FindParts(std::span<const DrawCommand> commands, const PixelBox& area);
    /// Keeps an opaque box among those that hide what lies below, joined with any that makes one rectangle with it.
    void AddHiding(PixelBox box);
    void AddParts(const PixelBox& seen);
    void Place(const DrawCommand& command, const BatchKey& key, const TextureBinding& binding, bool samplesAsPlaced,
               const PixelBox& box, bool cutToBox);
    bool Overlaps(const Chain& chain, const PixelBox& bounds) const;
    /// How a member's pixels read the texture.
    struct Sampling
    {
        float texelsPerPixel = 0; ///< The most that a pixel spans.
        bool texelsOnPixels = false;
    };

    /// Of the mesh as `placed` in pixels, for a texture whose coordinates are bound as `binding`.
    static Sampling SamplingOf(const Mesh& mesh, std::span<const BatchVertex> placed, const TextureBinding& binding);
    Sampling AppendGeometry(const Member& member);
    /// The part of a rectangle's quad inside the member's box, as AppendGeometry gives.
    Sampling AppendCutRectangle(const Member& member);

    std::vector<Part> parts;
    std::vector<PartRange> ranges;
    /// The opaque boxes of the commands above the one at hand, the largest, those that make one rectangle joined.
    std::vector<PixelBox> hiding;
    std::vector<PixelBox> pieces;
    std::vector<PixelBox> rest;
    std::vector<Member> members;
    std::vector<Chain> chains;
    std::vector<Batch> batches;
    std::vector<BatchVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::int64_t filledPixels = 0;
};

} // namespace Platform
