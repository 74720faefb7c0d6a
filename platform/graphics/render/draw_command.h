#pragma once

#include <cstdint>

#include "platform/graphics/color32.h"
#include "platform/graphics/pixel_box.h"
#include "platform/graphics/revision.h"
#include "platform/math/affine.h"

namespace Platform
{

class Material;
class Mesh;
class Texture;

enum class MaskAction : std::uint8_t
{
    None,
    Enter,
    Leave,
};

/// All that decides which pixels a drawing leaves. It points to nothing, so it can be kept for the next frame.
struct DrawState
{
    Revision mesh = 0;
    Revision texture = 0;
    std::uint64_t material = 0;
    Affine transform; ///< From the mesh to pixels of the picture.
    Color32 tint;
    PixelBox bounds; ///< Every pixel it may touch.
    PixelBox clip;   ///< The whole picture unless the drawing is cut.
    std::uint8_t maskDepth = 0;
    MaskAction maskAction = MaskAction::None;

    bool operator==(const DrawState&) const = default;
};

/// One drawing of the present frame, in pixels.
struct DrawCommand
{
    DrawState state;
    const Mesh* mesh = nullptr;
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    /// Set where the caller knows the texture's pixels to be opaque, as a render target's picture of an opaque one.
    bool opaqueTexture = false;
    /// Pixels that it covers with opaque ones of its own, whatever lies below: as the recorder finds them, to within a
    /// pixel or a few, and none where it does not know. It follows from the state.
    PixelBox opaque;

    /// True when its pixels replace what lies below, so that blending can be off.
    bool IsOpaque() const;

    /// True when it hides everything drawn before it in that area.
    bool Hides(const PixelBox& area) const;
};

} // namespace Platform
