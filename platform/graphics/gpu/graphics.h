#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/graphics/bitmap.h"
#include "platform/math/color.h"

namespace Platform
{

class Material;
class RenderTarget;

/// What the last drawn frame cost.
struct DrawStatistics
{
    int items = 0;
    int drawCalls = 0;
    int redrawnPixels = 0;
    std::int64_t filledPixels = 0; ///< Of the drawings in the redrawn parts, counted once for each drawing over them.
    int copiedLayers = 0;          ///< Drawings that the repaint took from the copy of the layers that stayed.
    /// Whether the drawables were asked what they show; not when nothing was marked as changed since they last were.
    bool recorded = false;
};

/// Draws what the cameras and the overlay show. The GPU is first touched by the first picture; with no window open
/// that happens offscreen.
class Graphics
{
public:
    /// Covers the whole screen, UI included, for the present frame.
    static void FillScreen(Color color, std::shared_ptr<Material> material = nullptr);

    /// Hooks into the frame; again after each Frame::Reset.
    static void Install();

    /// Brings the picture up to date at a size in real pixels. False when nothing had to be drawn.
    static bool Draw(int width, int height);

    /// Makes the next Draw redraw everything.
    static void Invalidate();

    /// What Draw left; null before the first.
    static const RenderTarget* Picture();

    /// The pixels of what Draw left, read with the GPU taken back from any warm-up that a draw with nothing to redraw
    /// lent it to. Nothing before the first picture, or without GL.
    static std::optional<Bitmap> ReadPicture();

    /// The picture as it is now, at `scale` times the screen's size, with any pass that only began its picture in this
    /// frame finished, also while the warm-up holds frames. Nothing, after an error line, without GL.
    static std::optional<Bitmap> Capture(float scale = 1);
    static bool CaptureToPng(const std::filesystem::path& file, float scale = 1);

    static DrawStatistics Statistics();
};

} // namespace Platform
