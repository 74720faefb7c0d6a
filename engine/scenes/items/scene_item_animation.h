#pragma once

#include "engine/core/events.h"
#include "engine/media/effects/effects_helper.h"
#include "engine/resources/loading/resource_load_task.h"
#include "engine/scenes/animation/animation_block.h"
#include "engine/scenes/items/animated_scene_item.h"
#include "platform/math/rect.h"

namespace Platform
{
class SpriteRenderer;
}

namespace OrvelEngine
{
/// An item that plays a playlist of frame blocks. It moves itself, so that each frame lies at its offset from the
/// base position.
class SceneItemAnimation final : public AnimatedSceneItem,
                                 public IAnimationEntity,
                                 public Effects::IEffectsHelper,
                                 public ResourceSystem::ILoadingQueueBuilder
{
public:
    static void Describe(Platform::Type<SceneItemAnimation>& type);

    /// Raised at every end of a run: completed, stopped or cancelled.
    Events::OrvelEvent<> OnAnimationEndHandler;

    SceneItemType Type() const override { return SceneItemType::Animation; }
    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    void OrderedInit() override;
    /// That of the frame on show.
    Vector2 NativeSize() const override { return frameSize; }
    /// What all frames together cover.
    Rect AnimationRect() const;
    Vector2 BasePosition() const { return basePosition; }
    void SetBasePosition(Vector2 value) { basePosition = value; }

    /// From the beginning.
    void Play();
    /// Rewinds, and stays stopped.
    void Restart();
    void Stop();
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }
    void Cancel(bool callOnComplete) override;
    Callback<void()> OnComplete() const override { return onComplete; }
    void SetOnComplete(Callback<void()> value) override { onComplete = std::move(value); }

    /// Also while paused.
    bool IsPlaying() const { return playing; }
    bool Paused() const { return paused; }
    /// Counted over one pass of the playlist.
    int CurrentFrame() const { return currFrame; }
    int GetTotalFramesCount() const { return loops > 0 ? loops * allFrames : allFrames; }

    /// Takes effect when the next block starts.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    bool Reverse() const { return reverse; }
    void SetReverse(bool value);
    bool PingPong() const { return pingPong; }
    void SetPingPong(bool value) { pingPong = value; }
    /// Passes through the playlist; 0 or less plays without end.
    int Loops() const { return loops; }
    void SetLoops(int value) { loops = value; }
    /// Plays whenever it is switched on.
    bool AutoStart() const { return autoStart; }
    void SetAutoStart(bool value) { autoStart = value; }
    /// Keeps its last frame on show when it is stopped.
    bool ShowStoped() const { return showStoped; }
    void SetShowStoped(bool value) { showStoped = value; }

    std::shared_ptr<Material> GetMaterial() const override;
    /// Null sets the default material.
    void SetMaterial(std::shared_ptr<Material> material) override;
    std::shared_ptr<Material> DefaultMaterial() const override { return defaultMaterial; }
    std::shared_ptr<ResourceSystem::LoadedSprite> GetLoadedSprite() const override;
    Effects::EffectResType GetEffectResType() const override { return Effects::EffectResType::Sprite; }
    Effects::ShaderEffects* Effects() override;
    bool HasEffectsInstance() const override;

protected:
    void OnAttach() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    IAnimationEntity* Entity() override { return this; }

private:
    struct AnimationPlaylistItem
    {
        const AnimationBlockSettings* settings;
        AnimationBlock* block;
    };

    void Load();
    AnimationBlock* CurrentBlock() const;
    int Direction() const { return currReverse ? -1 : 1; }
    void Rewind(bool play);
    void GoToStartOfPass();
    void StartBlock();
    bool HasNextBlock() const;
    void StartNextPass();
    void Complete(bool frameChanged);
    void ShowFrame();

    float speed = 1;
    bool reverse = false;
    bool pingPong = false;
    int loops = 1;
    bool autoStart = false;
    bool showStoped = false;
    std::vector<AnimationBlockSettings> animationBlockSettings;
    std::vector<AnimationBlock> blocks;
    Vector2 basePosition;

    std::vector<AnimationPlaylistItem> playlistItems;
    bool loaded = false;
    bool playing = false;
    bool paused = false;
    bool currReverse = false;
    int allFrames = 0;
    int currFrame = 0;
    int currBlock = 0;
    int currLoop = 0;
    Vector2 frameSize;
    Vector2 allFramesSize;
    Ref<SpriteRenderer> spriteRenderer;
    std::shared_ptr<Material> defaultMaterial;
    Callback<void()> onComplete;
};
} // namespace OrvelEngine
