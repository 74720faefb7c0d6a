#pragma once

#include "engine/media/video/theora_video_player_abstract.h"

namespace Platform
{
class Mesh;
}

namespace OrvelEngine::Video
{

/// Shows the video on a canvas, in its node's rectangle, through the node's CanvasVideoRenderer.
class TheoraVideoPlayerUi final : public TheoraVideoPlayerAbstract
{
public:
    static void Describe(Type<TheoraVideoPlayerUi>& type);

    /// That of the node's rectangle.
    Vector2 Size() const override;
    void SetSize(Vector2 value) override;
    Color GetColor() const override;
    void SetColor(Color value) override;

protected:
    void OnAttach() override;
    void HandleMaterialUpdate() override;
    void HandleVerticesUpdate() override;
    void Initialization() override;
    void DestroyVideoPlayer() override;

private:
    ICanvasVideoRenderer* Renderer() const;
    void PopulateMesh(Mesh& mesh);

    mutable Ref<ICanvasVideoRenderer> renderer;
};

} // namespace OrvelEngine::Video
