/*
 * Presents a Theora player as a scene item: size, colour, effects and animation control all come
 * from the component on the node. The methods that read from the player check for null and fall
 * back to a zero size, white or no effects.
 */
#include "engine/scenes/items/scene_item_video.h"

#include "engine/media/video/theora_video_player.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
void SceneItemVideo::Describe(Platform::Type<SceneItemVideo>& type)
{
    type.Base<AnimatedSceneItem>().Base<IColor>().Base<Effects::ISupportEffects>().Property(
        "VideoComponent", &SceneItemVideo::VideoComponent);
}

void SceneItemVideo::OnAttach()
{
    AnimatedSceneItem::OnAttach();
    videoComponent = &GetNode().GetOrAddComponent<Video::TheoraVideoPlayer>();
}

void SceneItemVideo::OrderedInit()
{
    // Unlike OnAttach, this does not add a player, so the reference can become null here. It comes
    // before the base call, so Entity() already gives this player during that call.
    videoComponent = GetComponent<Video::TheoraVideoPlayer>();
    AnimatedSceneItem::OrderedInit();
}

std::vector<ResourceSystem::ResourceLoadTask> SceneItemVideo::GetResourcesForLoading()
{
    // A player without a key asks for nothing to be loaded.
    if (!videoComponent || videoComponent->videoKey.empty())
    {
        return {};
    }
    return {{ResourceSystem::ResourceType::Video, videoComponent->videoKey, this}};
}

IAnimationEntity* SceneItemVideo::Entity()
{
    return videoComponent.Get();
}

Vector2 SceneItemVideo::NativeSize() const
{
    return videoComponent ? videoComponent->Size() : Vector2{};
}

Platform::Color SceneItemVideo::Color() const
{
    return videoComponent ? videoComponent->GetColor() : Platform::Color::White();
}

void SceneItemVideo::SetColor(Platform::Color value)
{
    if (videoComponent)
    {
        videoComponent->SetColor(value);
    }
}

Effects::ShaderEffects* SceneItemVideo::Effects()
{
    return videoComponent ? videoComponent->Effects() : nullptr;
}

bool SceneItemVideo::HasEffectsInstance() const
{
    return videoComponent && videoComponent->HasEffectsInstance();
}
} // namespace OrvelEngine
