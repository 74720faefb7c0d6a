#pragma once

#include "engine/media/effects/effects_helper.h"
#include "engine/resources/loading/resource_load_task.h"
#include "engine/scenes/items/animated_scene_item.h"

namespace OrvelEngine
{
namespace Video
{
class TheoraVideoPlayer;
}

/// An item that shows the video player on its node. The scene's animation registry holds the video as it holds any
/// animation, so it pauses, resumes and is cancelled with the scene. The scene keeps the video loaded.
class SceneItemVideo final : public AnimatedSceneItem,
                             public IColor,
                             public Effects::ISupportEffects,
                             public ResourceSystem::ILoadingQueueBuilder
{
public:
    static void Describe(Platform::Type<SceneItemVideo>& type);

    SceneItemType Type() const override { return SceneItemType::Video; }
    void OrderedInit() override;
    /// The player's size.
    Vector2 NativeSize() const override;
    Video::TheoraVideoPlayer* VideoComponent() const { return videoComponent.Get(); }
    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;

    Platform::Color Color() const override;
    void SetColor(Platform::Color value) override;

    Effects::ShaderEffects* Effects() override;
    bool HasEffectsInstance() const override;

protected:
    void OnAttach() override;
    IAnimationEntity* Entity() override;

private:
    Ref<Video::TheoraVideoPlayer> videoComponent;
};
} // namespace OrvelEngine
