#include "engine/media/video/theora_video_player_ui.h"

#include "engine/media/video/canvas_video_renderer.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/texture.h"
#include "platform/types/type.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace OrvelEngine::Video
{

namespace
{

/// Where a picture of `length` starts along an edge from `low` of `span`, by the pivot's fraction.
float Place(float low, float span, float length, float pivot)
{
    if (pivot < 0.5F)
    {
        return low;
    }
    if (pivot > 0.5F)
    {
        return low + span - length;
    }
    return low + std::trunc((span - length) * 0.5F);
}

} // namespace

void TheoraVideoPlayerUi::Describe(Type<TheoraVideoPlayerUi>& type)
{
    type.Base<TheoraVideoPlayerAbstract>();
}

void TheoraVideoPlayerUi::OnAttach()
{
    TheoraVideoPlayerAbstract::OnAttach();
    GetNode().GetOrAddComponent<RectTransform>();
    if (!GetComponent<ICanvasVideoRenderer>())
    {
        GetNode().AddComponent<CanvasVideoRenderer>();
    }
}

ICanvasVideoRenderer* TheoraVideoPlayerUi::Renderer() const
{
    if (!renderer)
    {
        renderer = GetComponent<ICanvasVideoRenderer>();
    }
    return renderer.Get();
}

Vector2 TheoraVideoPlayerUi::Size() const
{
    const auto* rect = RectTransform::Of(&GetNode());
    return rect ? rect->Size() : Vector2{};
}

void TheoraVideoPlayerUi::SetSize(Vector2 value)
{
    if (auto* rect = RectTransform::Of(&GetNode()))
    {
        rect->SetSize(value);
    }
    HandleVerticesUpdate();
}

Color TheoraVideoPlayerUi::GetColor() const
{
    return Renderer() ? renderer->GetColor() : Color::White();
}

void TheoraVideoPlayerUi::SetColor(Color value)
{
    if (Renderer())
    {
        renderer->SetColor(value);
    }
}

void TheoraVideoPlayerUi::HandleMaterialUpdate()
{
    if (Renderer())
    {
        renderer->SetMaterial(GetMaterial());
        renderer->SetMaterialDirty();
    }
}

void TheoraVideoPlayerUi::HandleVerticesUpdate()
{
    if (Renderer())
    {
        renderer->SetVerticesDirty();
    }
}

void TheoraVideoPlayerUi::Initialization()
{
    if (Renderer())
    {
        renderer->SetOnRebuild({this, [this] { return (Decoder() && Decoder()->IsPlaying()) || preview; }});
        renderer->SetOnPopulateMeshAction({this, &TheoraVideoPlayerUi::PopulateMesh});
        renderer->SetGetTexureFunc(
            {this, [this] { return Decoder() ? Decoder()->Texture() : std::shared_ptr<Texture>(); }});
    }
    TheoraVideoPlayerAbstract::Initialization();
}

void TheoraVideoPlayerUi::DestroyVideoPlayer()
{
    if (Renderer())
    {
        renderer->SetOnRebuild({});
        renderer->SetOnPopulateMeshAction({});
        renderer->SetGetTexureFunc({});
    }
    TheoraVideoPlayerAbstract::DestroyVideoPlayer();
}

void TheoraVideoPlayerUi::PopulateMesh(Mesh& mesh)
{
    mesh.Clear();
    const auto* rect = RectTransform::Of(&GetNode());
    if (!rect)
    {
        return;
    }
    const Rect area = rect->LocalRect();
    const Vector2 picture = PictureSize(area.Size());
    const Vector2 pivot = rect->Pivot();
    const float left = Place(area.x, area.width, picture.x, pivot.x);
    const float bottom = Place(area.y, area.height, picture.y, pivot.y);
    // The canvas tints a graphic with its colour as it draws it, so the quad itself stays white.
    const Color32 white(Color::White());
    mesh.AddVertex({left, bottom}, {0, 0}, white);
    mesh.AddVertex({left + picture.x, bottom}, {1, 0}, white);
    mesh.AddVertex({left + picture.x, bottom + picture.y}, {1, 1}, white);
    mesh.AddVertex({left, bottom + picture.y}, {0, 1}, white);
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

} // namespace OrvelEngine::Video
