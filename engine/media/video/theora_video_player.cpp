/*
 * Draws the decoded video on a four-cornered mesh of the node's mesh renderer. The base class
 * calls in here when a video has loaded: the vertex update rebuilds the quad around the picture
 * size, and the material update hands the renderer the current material. Renderer and mesh are
 * obtained at first need and then reused.
 */
#include "engine/media/video/theora_video_player.h"

#include "platform/graphics/mesh.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/types/type.h"

namespace OrvelEngine::Video
{

void TheoraVideoPlayer::Describe(Type<TheoraVideoPlayer>& type)
{
    type.Base<TheoraVideoPlayerAbstract>()
        .Field("size", &TheoraVideoPlayer::size)
        .Field("color", &TheoraVideoPlayer::color)
        .Property("Mesh", &TheoraVideoPlayer::GetMesh);
}

void TheoraVideoPlayer::SetSize(Vector2 value)
{
    size = value;
    HandleVerticesUpdate();
}

MeshRenderer* TheoraVideoPlayer::Renderer()
{
    if (!renderer)
    {
        renderer = &GetNode().GetOrAddComponent<MeshRenderer>();
    }
    return renderer.Get();
}

void TheoraVideoPlayer::HandleMaterialUpdate()
{
    const auto current = GetMaterial();
    if (Renderer()->GetMaterial() != current)
    {
        renderer->SetMaterial(current);
    }
}

void TheoraVideoPlayer::HandleVerticesUpdate()
{
    // No quad is built before a first frame has given a texture; a size or colour set until then
    // is picked up when the video loads.
    if (!Decoder() || !Decoder()->Texture())
    {
        return;
    }
    if (!mesh)
    {
        mesh = std::make_shared<Mesh>();
        mesh->SetName("Theora Mesh");
        Renderer()->SetMesh(mesh);
    }
    const Vector2 picture = PictureSize(Size());
    const Color32 tint(color);
    // Bottom left, bottom right, top right, top left.
    mesh->Clear();
    mesh->AddVertex({0, 0}, {0, 0}, tint);
    mesh->AddVertex({picture.x, 0}, {1, 0}, tint);
    mesh->AddVertex({picture.x, picture.y}, {1, 1}, tint);
    mesh->AddVertex({0, picture.y}, {0, 1}, tint);
    mesh->AddTriangle(0, 1, 2);
    mesh->AddTriangle(2, 3, 0);
}

} // namespace OrvelEngine::Video
