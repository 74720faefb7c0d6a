#pragma once

#include "engine/core/components/animation_entity.h"
#include "engine/core/components/component_init_order.h"
#include "engine/media/effects/effects_helper.h"
#include "engine/media/video/theora_video.h"
#include "engine/media/video/video_player_interfaces.h"
#include "engine/resources/bundles/asset_bundle_resource.h"
#include "platform/graphics/material.h"
#include "platform/objects/component.h"

#include <memory>
#include <string>

namespace Platform
{
class AudioClip;
class AudioMixerGroup;
} // namespace Platform

namespace OrvelEngine::Video
{

class AudioPlayer;

/// A scene component that shows one video of the content, with its sound track beside it ("NAME.ogg" in the video's
/// folder, or in the current language's copy of it). A frame routine advances the decoder once a frame against the
/// sound track's clock. The kinds below draw the picture on a mesh or on a canvas.
class TheoraVideoPlayerAbstract : public Component,
                                  public IVideoPlayer,
                                  public IComponentInitOrder,
                                  public IAnimationEntity,
                                  public Effects::IEffectsHelper
{
public:
    static constexpr const char* ShaderName = "Orvel/Video/Theora Base";
    static constexpr const char* ConvertKeyword = "CONVERT_ON";

    static void Describe(Type<TheoraVideoPlayerAbstract>& type);

    TheoraVideoPlayerAbstract();
    ~TheoraVideoPlayerAbstract() override;

    // IVideoPlayer
    const std::string& VideoKey() const override { return videoKey; }
    /// Takes effect at the next first frame or ResourceChanged.
    void SetVideoKey(std::string value) { videoKey = std::move(value); }
    bool IsPlaying() const override;
    float Current() const override;
    float Progress() const override;
    bool Play() override;
    void Pause() override;
    void Stop() override;
    IOrvelEvent<int, float>& OnFrameChanged() override { return *onFrameChanged; }
    Vector2 GetVideoFrameSize() const override;

    // IComponentInitOrder
    InitOrderList Order() const override { return InitOrderList::SceneCommonComponents; }
    void OrderedInit() override;
    /// A player that no scene initialised (its node started switched off, or it is in a window) initialises itself
    /// when first enabled; whoever listens to its frames must come after.
    void EnsureInitialised();
    bool IsInitialised() const { return initialised; }

    // IAnimationEntity
    void Resume() override;
    /// Reports the end (once) of a video that was playing or paused and had not finished, unless it loops.
    void Cancel(bool callOnComplete) override;
    Callback<void()> OnComplete() const override { return onComplete; }
    void SetOnComplete(Callback<void()> value) override { onComplete = std::move(value); }

    // IEffectsHelper
    std::shared_ptr<Material> GetMaterial() const override;
    void SetMaterial(std::shared_ptr<Material> material) override;
    std::shared_ptr<ResourceSystem::LoadedSprite> GetLoadedSprite() const override { return nullptr; }
    std::shared_ptr<Material> DefaultMaterial() const override;
    Effects::EffectResType GetEffectResType() const override { return Effects::EffectResType::Video; }
    Effects::ShaderEffects* Effects() override;
    bool HasEffectsInstance() const override { return shaderEffects != nullptr; }

    /// After a new key: stops, loads the sound track again and shows the preview.
    void ResourceChanged();

    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return outputAudioMixerGroup; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> value) { outputAudioMixerGroup = std::move(value); }

    Plugins::Theora::TheoraVideo* Decoder() const { return videoPlayer.get(); }
    const AudioPlayer* GetAudioPlayer() const { return audioPlayer.get(); }
    /// The loaded sound track, or none.
    std::shared_ptr<AudioClip> AudioClip() const;
    /// True while a frame routine runs.
    bool HasUpdateProcess() const { return updateProcess.IsRunning(); }
    Vector2 FrameSize() const { return frameSize; }

    Plugins::Theora::RenderType renderType = Plugins::Theora::RenderType::XRGB;
    bool shaderConvert = false;
    bool looping = false;
    bool preview = false;
    bool fitToTransform = false;
    bool preserveAspect = false;
    std::string videoKey;
    bool disableSound = true;

protected:
    virtual void HandleMaterialUpdate() = 0;
    virtual void HandleVerticesUpdate() = 0;
    virtual void Initialization();
    virtual void DestroyVideoPlayer();

    void OnEnable() override;
    void OnDestroy() override;

    /// The picture's size in whole units for an area of `area` units, by the fitting settings.
    Vector2 PictureSize(Vector2 area) const;

    Vector2 frameSize;
    float ppu = 1;

private:
    Routine<> UpdateProcess();
    void StartUpdateProcess();
    void StopUpdateProcess();
    void ShowPreview();
    bool DrawFirstFrame();
    void LoadAudioClip();
    /// The clock and playback of a loaded sound track, over the object's audio source, added when missing.
    void MakeAudioPlayer();
    void ReleaseAudioClip();
    void ApplyKeyword(Material* material) const;

    Ref<Effects::ShaderEffects> shaderEffects;
    ShaderProperty materialTextureId{Material::MainTextureName};
    std::shared_ptr<Material> material;
    mutable std::shared_ptr<Material> defaultMaterial;
    mutable bool defaultMaterialTried = false;
    std::shared_ptr<ResourceSystem::AssetBundleResource<Platform::AudioClip>> audioClipResource;
    std::unique_ptr<AudioPlayer> audioPlayer;
    std::unique_ptr<Plugins::Theora::TheoraVideo> videoPlayer;
    bool playing = false;
    bool initialised = false;
    RoutineHandle updateProcess;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    Callback<void()> onComplete;
    std::unique_ptr<OrvelEvent<int, float>> onFrameChanged;
};

} // namespace OrvelEngine::Video
