#include "platform/ui/canvas/masks.h"

#include "platform/graphics/screen.h"
#include "platform/graphics/texture.h"
#include "platform/math/bounds.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

void RectMask::Describe(Type<RectMask>& type)
{
    type.Base<UiComponent>().Field("padding", &RectMask::padding);
}

Rect RectMask::Area() const
{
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
    return {std::max(1, (Screen::Width() + BufferScale - 1) / BufferScale),
            std::max(1, (Screen::Height() + BufferScale - 1) / BufferScale)};
}

SoftMask::Shape SoftMask::CurrentShape() const
{
    Shape shape{.rect = GetRectTransform().LocalRect(), .softness = softness, .ignoreSelfGraphic = ignoreSelfGraphic};
    // A canvas on the screen or seen by an orthographic camera maps its world to the screen by an affine map.
    const Affine& toWorld = GetNode().LocalToWorld();
    const Canvas* canvas = GetComponentInParent<Canvas>(true);
    const auto toScreen = [&](Vector2 local) {
        const Vector2 world = toWorld.Apply(local);
        return canvas ? canvas->WorldToScreenPoint(world) : world;
    };
    const Vector2 origin = toScreen({0, 0});
    shape.localToScreen = {.xAxis = toScreen({1, 0}) - origin, .yAxis = toScreen({0, 1}) - origin};
    shape.localToScreen.origin = {origin.x, origin.y, 0};
    if (const SoftMask* parent = ParentMask())
    {
        shape.parent = parent;
        shape.parentRevision = parent->revision;
    }
    return shape;
}

void SoftMask::Update()
{
    if (SoftMask* parent = ParentMask())
    {
        parent->Update();
    }
    const auto [width, height] = BufferSize();
    if (!buffer || bufferWidth != width || bufferHeight != height)
    {
        bufferWidth = width;
        bufferHeight = height;
        if (!buffer)
        {
            // Always drawn magnified, so it needs no smaller copies, and it is written over in place as it moves.
            buffer = std::make_shared<Texture>(width, height, TextureFormat::Rgba32, false);
            buffer->SetName("SoftMask " + GetNode().Name());
            buffer->SetWrap(WrapMode::Clamp);
            buffer->SetFilter(FilterMode::Bilinear);
        }
        drawn.reset();
    }
    const Shape shape = CurrentShape();
    if (drawn != shape)
    {
        Render(shape);
        drawn = shape;
        ++revision;
    }
}

void SoftMask::Render(const Shape& shape)
{
    pixels.assign(static_cast<std::size_t>(bufferWidth) * bufferHeight * Channels, 255);
    const SoftMask* parent = shape.parent;
    if (parent && parent->pixels.size() == pixels.size())
    {
        // The parent's levels move one channel up; its last one falls off.
        for (std::size_t i = 0; i < pixels.size(); i += Channels)
        {
            std::copy_n(&parent->pixels[i], Channels - 1, &pixels[i + 1]);
        }
    }
    if (!shape.ignoreSelfGraphic)
    {
        for (std::size_t i = 0; i < pixels.size(); i += Channels)
        {
            pixels[i] = 0;
        }
        const Affine toLocal = shape.localToScreen.Inverse();
        const Rect& rect = shape.rect;
        const float scaleX = static_cast<float>(Screen::Width()) / static_cast<float>(bufferWidth);
        const float scaleY = static_cast<float>(Screen::Height()) / static_cast<float>(bufferHeight);
        const Rect onScreen = BoundsOf(shape.localToScreen, rect);
        const int left = std::clamp(static_cast<int>(std::floor(onScreen.x / scaleX)), 0, bufferWidth);
        const int right = std::clamp(static_cast<int>(std::ceil(onScreen.XMax() / scaleX)), 0, bufferWidth);
        const int bottom = std::clamp(static_cast<int>(std::floor(onScreen.y / scaleY)), 0, bufferHeight);
        const int top = std::clamp(static_cast<int>(std::ceil(onScreen.YMax() / scaleY)), 0, bufferHeight);
        for (int y = bottom; y < top; ++y)
        {
            for (int x = left; x < right; ++x)
            {
                const Vector2 local = toLocal.Apply({(x + 0.5f) * scaleX, (y + 0.5f) * scaleY});
                const float depth =
                    std::min({local.x - rect.x, rect.XMax() - local.x, local.y - rect.y, rect.YMax() - local.y});
                pixels[(static_cast<std::size_t>(y) * bufferWidth + x) * Channels] =
                    static_cast<std::uint8_t>(std::lround(Feather(depth, shape.softness) * 255));
            }
        }
    }
    buffer->LoadRawPixels(pixels);
}

float SoftMask::CoverageAt(Vector2 screenPoint, int level)
{
    Update();
    if (level < 0 || level >= MaxLevels)
    {
        return 1;
    }
    const int x = static_cast<int>(std::floor(screenPoint.x * bufferWidth / Screen::Width()));
    const int y = static_cast<int>(std::floor(screenPoint.y * bufferHeight / Screen::Height()));
    if (x < 0 || y < 0 || x >= bufferWidth || y >= bufferHeight)
    {
        return level == 0 && !ignoreSelfGraphic ? 0.0f : 1.0f;
    }
    return pixels[(static_cast<std::size_t>(y) * bufferWidth + x) * Channels + level] / 255.0f;
}

bool SoftMask::ContainsScreenPoint(Vector2 screenPoint) const
{
    const Shape shape = CurrentShape();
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
    Update();
    Mask::Begin(list);
}

} // namespace Platform
