#pragma once

#include "engine/media/video/theora_video_player_abstract.h"

namespace Platform
{
class Mesh;
class MeshRenderer;
} // namespace Platform

namespace OrvelEngine::Video
{

/// Shows the video on a quad of the node's mesh renderer, in the scene's own units.
class TheoraVideoPlayer final : public TheoraVideoPlayerAbstract
{
public:
    static void Describe(Type<TheoraVideoPlayer>& type);

    Vector2 Size() const override { return size; }
    /// Rebuilds the quad.
    void SetSize(Vector2 value) override;
    Color GetColor() const override { return color; }
    /// Shows at the next rebuild of the quad.
    void SetColor(Color value) override { color = value; }

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }

    Vector2 size;
    Color color = Color::White();

protected:
    void HandleMaterialUpdate() override;
    void HandleVerticesUpdate() override;

private:
    MeshRenderer* Renderer();

    std::shared_ptr<Mesh> mesh;
    Ref<MeshRenderer> renderer;
};

} // namespace OrvelEngine::Video
