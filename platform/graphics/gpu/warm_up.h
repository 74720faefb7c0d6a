#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/graphics/render/draw_command.h"
#include "platform/graphics/texture.h"

namespace Platform
{

class Material;

/// What a driver tells apart in the texture that a drawing samples. The warm-up draws a small texture of the kind.
struct WarmUpTexture
{
    TextureFormat format = TextureFormat::Rgba32;
    bool widthIsPowerOfTwo = false;
    bool heightIsPowerOfTwo = false;
    /// With half- and quarter-size copies, which are made from the picture as it is uploaded.
    bool smallerCopies = true;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    bool operator==(const WarmUpTexture&) const = default;
};

/// A small side for a stand-in of a picture whose side is `side`: a power of two just where that one is, since a
/// driver tells those apart. A quarter of it keeps the likeness, as a blur's smaller copy of the picture does.
int StandInSide(int side);

/// One drawing state to warm: a material, the texture it samples, and how it is drawn.
struct WarmUpDraw
{
    /// Null for the default material.
    std::shared_ptr<const Material> material;
    /// Empty for the plain white texture, drawn large, as a panel is, which then reads no texture at all.
    std::optional<WarmUpTexture> texture;
    /// False for an opaque drawing that covers much of the picture. Only the default material's drawings go unblended;
    /// a large white one that is blended lets the picture through.
    bool blend = true;
    MaskAction maskAction = MaskAction::None;
    std::uint8_t maskDepth = 0;
};

/// A GPU driver may generate code for a drawing state, the shader with its blending, masking and the kind of texture
/// it samples, only when that state is first drawn, and a software renderer takes tens of milliseconds for each. The
/// warm-up draws listed states once into a small picture of its own, in a moment nobody watches, so that the frames
/// that first show them don't stall. Whoever knows what a coming screen draws adds its states and runs the warm-up;
/// the launch runs it aside while the engine starts. Each state is drawn once in a process. Called on the main thread.
class RendererWarmUp
{
public:
    /// Lists a state, unless it is listed or drawn already.
    static void Add(WarmUpDraw draw);

    /// The states listed and not drawn yet.
    static std::size_t Pending();

    /// Draws every listed state now. Does nothing without a GPU.
    static void Run();

    /// Draws the listed states on a thread of its own, which has the GPU until this thread next needs it, as for a
    /// frame that redraws something; a frame at rest leaves it there. What is left then stays listed, and from then on
    /// what is listed is drawn aside again after each frame at rest, until `EndAside`. Makes the GPU's context first if
    /// there is none.
    static void RunAside();

    /// Between `RunAside` and `EndAside`, draws what is listed aside again unless that goes on already: for the frames,
    /// after one at rest.
    static void ResumeAside();

    /// Ends a warm-up aside, after the drawing under way, as before the window goes, and any hold of the frames.
    static void EndAside();

    /// Until `ShowFrames`, a frame is not drawn at all while a warm-up aside draws, rather than wait for the GPU, and
    /// otherwise only one a tenth of a second: the picture stays as it was, as a loading screen's animation may for a
    /// moment, and the frames of the screen that loads after it run at once.
    static void HoldFrames();
    static void ShowFrames();
    /// Whether a frame now is not to be drawn. While frames are held, it first has the warm-up go on after whatever
    /// took the GPU back meanwhile. A frame that it lets through while they are held starts the next tenth.
    static bool HoldsFrame();
};

} // namespace Platform
