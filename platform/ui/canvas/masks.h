#pragma once

#include "platform/graphics/color32.h"
#include "platform/ui/alignment.h"
#include "platform/ui/canvas/graphic.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Platform
{

/// Cuts what is drawn below its node. Pointers hit nothing there outside the node's rectangle.
class MaskBase : public UiComponent
{
public:
    /// The part of the node's space that can be seen and hit.
    virtual Rect Area() const { return GetRectTransform().LocalRect(); }

    virtual void Begin(DrawList& list) = 0;
    virtual void End(DrawList& list) = 0;

    /// Whether the node's own graphic is drawn.
    virtual bool ShowsGraphic() const { return true; }
};

/// Clips to the node's rectangle. It is the cheap mask, but it does not turn with the node.
class RectMask final : public MaskBase
{
public:
    static void Describe(Type<RectMask>& type);

    Rect Area() const override;
    void Begin(DrawList& list) override;
    void End(DrawList& list) override;

private:
    Padding padding;
};

/// Cuts to the shape of the node's graphic.
class Mask : public MaskBase
{
public:
    static void Describe(Type<Mask>& type);

    /// How many enabled shape masks lie between a node and the canvas that sorts it.
    static int DepthAt(const Node& node);

    bool ShowsGraphic() const override { return showGraphic; }
    void SetShowsGraphic(bool value) { ScreenChanges::Set(showGraphic, value); }

    void Begin(DrawList& list) override;
    void End(DrawList& list) override;

private:
    bool showGraphic = false;
    bool pushed = false;
};

class Texture;

/// A shape mask with soft edges. It cuts like Mask, and also renders its graphic's rectangle, faded to nothing over
/// `softness` units inward, into a buffer texture over the whole screen, which effects read to fade what they draw.
/// The buffer is redrawn only when the shape changes on the screen, and only the GPU keeps it once it is drawn: the
/// pixel tests work its levels out again where they look.
///
/// Soft masks nest: channel k of the buffer holds the shape of the k-th soft mask upward, 0 being this one, up to four
/// levels. A mask that ignores its own graphic lets everything through at its own level.
class SoftMask final : public Mask
{
public:
    static constexpr int MaxLevels = 4;

    /// How a level of a packed mask interaction shows what it masks.
    enum Interaction
    {
        None = 0,
        VisibleInside = 1,
        VisibleOutside = 2,
    };

    static void Describe(Type<SoftMask>& type);

    float Softness() const { return softness; }
    void SetSoftness(float value) { ScreenChanges::Set(softness, value); }
    bool IgnoreSelfGraphic() const { return ignoreSelfGraphic; }
    void SetIgnoreSelfGraphic(bool value) { ScreenChanges::Set(ignoreSelfGraphic, value); }

    /// The nearest enabled soft mask above this one, or null.
    SoftMask* ParentMask() const;
    /// The enabled soft masks whose parent mask this is.
    std::vector<SoftMask*> ChildMasks() const;

    /// The buffer, brought up to date first. Its texture stays the same for the mask's life, of the size that
    /// BufferSize gave when it was made.
    const std::shared_ptr<Texture>& SoftMaskBuffer();
    /// The width and height of a mask's buffer made on the screen as it is now.
    static std::pair<int, int> BufferSize();

    /// How much of a screen point the mask at `level` (0 for this one) lets through, from 0 to 1.
    float CoverageAt(Vector2 screenPoint, int level);
    /// Whether the point lies in this mask's rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// The pixel test: whether the point is seen through this mask and those above it, given each level's
    /// interaction. A level of interaction None restricts nothing.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera,
                                std::span<const int, MaxLevels> interactions);

    void Begin(DrawList& list) override;

private:
    /// Where the rectangle lies on the screen, and what else the picture in the buffer depends on.
    struct Shape
    {
        Affine localToScreen;
        Rect rect;
        float softness = 0;
        bool ignoreSelfGraphic = false;
        std::uint64_t parentRevision = 0;
        const SoftMask* parent = nullptr;

        /// The screen's size, which the buffer's pixels stretch over.
        int screenWidth = 0;
        int screenHeight = 0;

        bool operator==(const Shape&) const = default;
    };

    /// Where a shape falls on the buffer's pixels.
    struct Footprint
    {
        Affine toLocal;
        Rect rect;
        float softness = 0;
        float pixelWidth = 1;
        float pixelHeight = 1;
        /// The pixels that the shape's bounds touch, the end ones excluded.
        int left = 0;
        int right = 0;
        int bottom = 0;
        int top = 0;

        /// The shape's own level at a pixel, from 0 outside to 255 deep inside.
        std::uint8_t LevelAt(int x, int y) const;
    };

    Shape CurrentShape() const;
    Footprint Place(const Shape& shape) const;
    void Update();
    void Render();
    /// The levels of the buffer's pixel as last drawn, as the buffer holds them before its colours are multiplied by
    /// their alpha: this mask's own first, then those of the masks above it.
    Color32 LevelsAt(int x, int y) const;

    float softness = 0;
    bool ignoreSelfGraphic = false;
    std::shared_ptr<Texture> buffer;
    int bufferWidth = 0;
    int bufferHeight = 0;
    std::optional<Shape> drawn;
    Footprint placed;
    std::uint64_t revision = 0;
};

} // namespace Platform
