/*
 * Implements three masks that bracket the drawing of what lies below a node: Begin pushes a clip
 * or a shape, and End pops it. The soft mask also keeps a buffer of levels, which Update redraws
 * when the current shape differs from the drawn one. Update runs from the topmost soft mask down,
 * and each redraw raises a revision that is part of the child's shape, so a change above reaches
 * the masks below. Point tests compute levels through the same LevelsAt that fills the buffer.
 */
#include "platform/ui/canvas/masks.h"

#include "platform/graphics/screen.h"
#include "platform/graphics/texture.h"
#include "platform/math/bounds.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform
{

void RectMask::Describe(Type<RectMask>& type)
{
    type.Base<UiComponent>().Field("padding", &RectMask::padding);
}

Rect RectMask::Area() const
{
    // Padding wider than the rectangle gives an empty area instead of a negative size: a width of
    // 100 with 60 on both sides becomes 0.
    const Rect whole = MaskBase::Area();
    return {whole.x + padding.left, whole.y + padding.bottom, std::max(whole.width - padding.Horizontal(), 0.0f),
            std::max(whole.height - padding.Vertical(), 0.0f)};
}

void RectMask::Begin(DrawList& list)
{
    list.PushClip(BoundsOf(GetNode().LocalToWorld(), Area()));
}

void RectMask::End(DrawList& list)
{
    list.PopClip();
}

void Mask::Describe(Type<Mask>& type)
{
    type.Base<UiComponent>().Field("showGraphic", &Mask::showGraphic);
}

int Mask::DepthAt(const Node& node)
{
    int depth = 0;
    for (const Node* above = &node; above; above = above->Parent())
    {
        const auto* mask = above->GetComponent<Mask>();
        // The node's own mask does not count towards its depth. A mask on the sorting canvas's
        // node does, when that canvas is further up, because the loop ends only after this test.
        if (above != &node && mask && mask->IsActiveAndEnabled())
        {
            ++depth;
        }
        if (const auto* canvas = above->GetComponent<Canvas>(); canvas && canvas->SortsItself())
        {
            break;
        }
    }
    return depth;
}

void Mask::Begin(DrawList& list)
{
    Graphic* shape = GetRectTransform().GetParts().graphic;
    // Remembered so that End pops exactly what Begin pushed, even if the node's graphic comes or
    // goes in between.
    pushed = shape != nullptr;
    if (pushed)
    {
        list.PushMask(shape->MakeDrawItem(1));
    }
}

void Mask::End(DrawList& list)
{
    if (pushed)
    {
        list.PopMask();
    }
}

namespace
{

/// The buffer has half the screen's resolution: soft edges need no more.
constexpr int BufferScale = 2;
constexpr int Channels = 4;

/// 1 deep inside, falling smoothly to 0 at the edge.
float Feather(float depth, float softness)
{
    if (depth <= 0)
    {
        return 0;
    }
    if (softness <= 0 || depth >= softness)
    {
        return 1;
    }
    const float t = depth / softness;
    // Eases in and out with no kink at either end: a quarter of the way in gives about 0.16, and
    // halfway gives 0.5. The tests above keep a softness of 0 from being divided by and make it a
    // hard edge.
    return t * t * (3 - 2 * t);
}

} // namespace

void SoftMask::Describe(Type<SoftMask>& type)
{
    type.Base<Mask>()
        .Field("softness", &SoftMask::softness)
        .Field("ignoreSelfGraphic", &SoftMask::ignoreSelfGraphic)
        .Property("Softness", &SoftMask::Softness, &SoftMask::SetSoftness)
        .Property("IgnoreSelfGraphic", &SoftMask::IgnoreSelfGraphic, &SoftMask::SetIgnoreSelfGraphic);
}

// Unlike Mask::DepthAt, the search does not stop at a canvas that sorts itself. Disabled masks are
// passed over and take up no level.
SoftMask* SoftMask::ParentMask() const
{
    for (const Node* above = GetNode().Parent(); above; above = above->Parent())
    {
        if (auto* mask = above->GetComponent<SoftMask>(); mask && mask->IsActiveAndEnabled())
        {
            return mask;
        }
    }
    return nullptr;
}

std::vector<SoftMask*> SoftMask::ChildMasks() const
{
    std::vector<SoftMask*> children;
    for (SoftMask* mask : GetNode().GetComponentsInChildren<SoftMask>())
    {
        // The search returns deeper descendants too; comparing their parent mask leaves out those
        // with another soft mask in between.
        if (mask != this && mask->IsActiveAndEnabled() && mask->ParentMask() == this)
        {
            children.push_back(mask);
        }
    }
    return children;
}

const std::shared_ptr<Texture>& SoftMask::SoftMaskBuffer()
{
    Update();
    return buffer;
}

std::pair<int, int> SoftMask::BufferSize()
{
    // Rounds up, so a width of 1081 gives 541 pixels, and a screen without size still gives one.
    return {std::max(1, (Screen::Width() + BufferScale - 1) / BufferScale),
            std::max(1, (Screen::Height() + BufferScale - 1) / BufferScale)};
}

SoftMask::Shape SoftMask::CurrentShape() const
{
    Shape shape{.rect = GetRectTransform().LocalRect(),
                .softness = softness,
                .ignoreSelfGraphic = ignoreSelfGraphic,
                .screenWidth = Screen::Width(),
                .screenHeight = Screen::Height()};
    // A canvas on the screen or seen by an orthographic camera maps its world to the screen by an affine map.
    const Affine& toWorld = GetNode().LocalToWorld();
    const Canvas* canvas = GetComponentInParent<Canvas>(true);
    const auto toScreen = [&](Vector2 local) {
        const Vector2 world = toWorld.Apply(local);
        return canvas ? canvas->WorldToScreenPoint(world) : world;
    };
    const Vector2 origin = toScreen({0, 0});
    // Three mapped points define an affine map: the images of the unit points, less the image of
    // the origin, are its axes.
    shape.localToScreen = {.xAxis = toScreen({1, 0}) - origin, .yAxis = toScreen({0, 1}) - origin};
    shape.localToScreen.origin = {origin.x, origin.y, 0};
    if (const SoftMask* parent = ParentMask())
    {
        // The revision reveals that the same parent was redrawn, the pointer that another mask has
        // taken its place. The number is current only if the parent was updated first, as Update
        // does.
        shape.parent = parent;
        shape.parentRevision = parent->revision;
    }
    return shape;
}

SoftMask::Footprint SoftMask::Place(const Shape& shape) const
{
    Footprint footprint{.rect = shape.rect,
                        .softness = shape.softness,
                        .pixelWidth = static_cast<float>(shape.screenWidth) / static_cast<float>(bufferWidth),
                        .pixelHeight = static_cast<float>(shape.screenHeight) / static_cast<float>(bufferHeight)};
    const Rect onScreen = BoundsOf(shape.localToScreen, shape.rect);
    // Rounding outwards takes in pixels that are partly covered. With 2 screen pixels to a buffer
    // pixel, bounds from 101 to 299 give 50 up to but excluding 150. Bounds wholly off the screen
    // clamp to an empty range.
    footprint.left = std::clamp(static_cast<int>(std::floor(onScreen.x / footprint.pixelWidth)), 0, bufferWidth);
    footprint.right = std::clamp(static_cast<int>(std::ceil(onScreen.XMax() / footprint.pixelWidth)), 0, bufferWidth);
    footprint.bottom = std::clamp(static_cast<int>(std::floor(onScreen.y / footprint.pixelHeight)), 0, bufferHeight);
    footprint.top = std::clamp(static_cast<int>(std::ceil(onScreen.YMax() / footprint.pixelHeight)), 0, bufferHeight);
    // A shape flattened to a line covers no pixel, and has no inverse to look for one with.
    if (footprint.left == footprint.right || footprint.bottom == footprint.top)
    {
        footprint.right = footprint.left;
        return footprint;
    }
    footprint.toLocal = shape.localToScreen.Inverse();
    return footprint;
}

std::uint8_t SoftMask::Footprint::LevelAt(int x, int y) const
{
    if (x < left || x >= right || y < bottom || y >= top)
    {
        return 0;
    }
    // Samples the pixel's centre: pixel 50 at a width of 2 is tested at 101. Depth is the distance
    // to the nearest side in the node's own units, so the soft edge scales with the node.
    const Vector2 local =
        toLocal.Apply({(static_cast<float>(x) + 0.5f) * pixelWidth, (static_cast<float>(y) + 0.5f) * pixelHeight});
    const float depth = std::min({local.x - rect.x, rect.XMax() - local.x, local.y - rect.y, rect.YMax() - local.y});
    return static_cast<std::uint8_t>(std::lround(Feather(depth, softness) * 255));
}

void SoftMask::Update()
{
    // The parent goes first because CurrentShape reads its revision; otherwise this mask would
    // miss the parent's change until the next update.
    if (SoftMask* parent = ParentMask())
    {
        parent->Update();
    }
    if (!buffer)
    {
        // Always drawn magnified, so it needs no smaller copies, and it is written over in place as it moves. Its
        // pixels change seldom, so the GPU alone keeps them.
        const auto [width, height] = BufferSize();
        buffer = std::make_shared<Texture>(width, height, TextureFormat::Rgba32, false);
        buffer->SetName("SoftMask " + GetNode().Name());
        buffer->SetWrap(WrapMode::Clamp);
        buffer->SetFilter(FilterMode::Bilinear);
        buffer->LetPixelsGoOnceUploaded();
        bufferWidth = width;
        bufferHeight = height;
    }
    const Shape shape = CurrentShape();
    if (drawn != shape)
    {
        // Both are set before Render, since LevelsAt reads them for every pixel.
        drawn = shape;
        placed = Place(shape);
        Render();
        ++revision;
    }
}

Color32 SoftMask::LevelsAt(int x, int y) const
{
    // Follows the parent that was drawn with, not the one that is above now. With one parent and
    // no more, the result is this level, the parent's level, 255 and 255; a missing level hides
    // nothing.
    const SoftMask* parent = drawn ? drawn->parent : nullptr;
    // The parent's levels move one channel up; its last one falls off. A parent's buffer of another size lies
    // differently on the screen, and passes nothing down.
    const Color32 above = parent && parent->bufferWidth == bufferWidth && parent->bufferHeight == bufferHeight
                              ? parent->LevelsAt(x, y)
                              : Color32(255, 255, 255, 255);
    const std::uint8_t own = drawn && drawn->ignoreSelfGraphic ? 255 : placed.LevelAt(x, y);
    return {own, above.r, above.g, above.b};
}

void SoftMask::Render()
{
    const std::span<std::uint8_t> memory = buffer->PixelsToWrite();
    if (memory.size() < static_cast<std::size_t>(bufferWidth) * bufferHeight * Channels)
    {
        return;
    }
    // As the texture keeps its colours: multiplied by their alpha, which is the fourth level's.
    bool opaque = true;
    std::uint8_t* out = memory.data();
    for (int y = 0; y < bufferHeight; ++y)
    {
        for (int x = 0; x < bufferWidth; ++x, out += Channels)
        {
            Color32 levels = LevelsAt(x, y);
            // Alpha drops below 255 only where a fourth level cuts, so with fewer nested masks the
            // bytes are stored unchanged. An alpha of 128 would store a first level of 255 as 128.
            if (levels.a != 255)
            {
                opaque = false;
                levels = levels.Premultiplied();
            }
            std::memcpy(out, &levels, Channels);
        }
    }
    buffer->TakeWrittenPixels(opaque);
}

float SoftMask::CoverageAt(Vector2 screenPoint, int level)
{
    Update();
    if (level < 0 || level >= MaxLevels)
    {
        return 1;
    }
    // Rounds down rather than towards zero, so a point just left of the screen gives -1 and is not
    // taken for column 0.
    const int x = static_cast<int>(std::floor(screenPoint.x * bufferWidth / Screen::Width()));
    const int y = static_cast<int>(std::floor(screenPoint.y * bufferHeight / Screen::Height()));
    if (x < 0 || y < 0 || x >= bufferWidth || y >= bufferHeight)
    {
        return level == 0 && !ignoreSelfGraphic ? 0.0f : 1.0f;
    }
    const Color32 levels = LevelsAt(x, y);
    const std::uint8_t channels[MaxLevels]{levels.r, levels.g, levels.b, levels.a};
    return channels[level] / 255.0f;
}

bool SoftMask::ContainsScreenPoint(Vector2 screenPoint) const
{
    const Shape shape = CurrentShape();
    // Axes with a zero determinant span no area and have no inverse, so this test must come before
    // the inversion.
    const bool isFlattened = shape.localToScreen.xAxis.x * shape.localToScreen.yAxis.y ==
                             shape.localToScreen.xAxis.y * shape.localToScreen.yAxis.x;
    return !isFlattened && shape.rect.Contains(shape.localToScreen.Inverse().Apply(screenPoint));
}

bool SoftMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* /*camera*/,
                                      std::span<const int, MaxLevels> interactions)
{
    for (int level = 0; level < MaxLevels; ++level)
    {
        const int interaction = interactions[level];
        if (interaction == None)
        {
            continue;
        }
        // Half coverage counts as inside. A coverage of 0.3 therefore fails VisibleInside and
        // passes VisibleOutside. A level without a mask has full coverage, so VisibleOutside fails
        // there.
        const bool inside = CoverageAt(screenPoint, level) >= 0.5f;
        if (inside != (interaction == VisibleInside))
        {
            return false;
        }
    }
    return true;
}

void SoftMask::Begin(DrawList& list)
{
    // Brings the buffer up to date before anything below the mask is drawn, as effects there may
    // read it.
    Update();
    Mask::Begin(list);
}

} // namespace Platform
