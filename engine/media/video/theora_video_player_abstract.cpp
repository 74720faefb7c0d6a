/*
 * Runs a video with its sound track and leaves the drawing to the derived players. Initialisation
 * makes the decoder, loads the sound and, with a preview, shows the first frame paused. Play then
 * resumes a paused decoder or loads the video afresh, and a routine steps it once a frame: the
 * sound's time drives the decoder, new frames are announced through the frame event, and the end
 * either starts the video over or reports completion. The decoder's texture is shared with the
 * materials, so teardown takes it out of them before the decoder is disposed of.
 */
#include "engine/media/video/theora_video_player_abstract.h"

#include "engine/core/app_langs.h"
#include "engine/core/logger.h"
#include "engine/media/effects/builtin_shaders.h"
#include "engine/media/effects/shader_effects.h"
#include "engine/media/video/audio_player.h"
#include "engine/media/video/language_path.h"
#include "engine/media/video/prepared_video.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/catalogue/res_paths_provider.h"
#include "engine/resources/composite_key.h"
#include "engine/resources/media/video_res_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/texture.h"
#include "platform/objects/frame.h"
#include "platform/objects/waits.h"
#include "platform/types/type.h"

#include <algorithm>
#include <cmath>

namespace OrvelEngine::Video
{

using Plugins::Theora::RenderType;
using Plugins::Theora::TheoraVideo;

void IVideoPlayer::Describe(Type<IVideoPlayer>& type)
{
    type.Property("VideoKey", &IVideoPlayer::VideoKey)
        .Property("IsPlaying", &IVideoPlayer::IsPlaying)
        .Property("Current", &IVideoPlayer::Current)
        .Property("Progress", &IVideoPlayer::Progress)
        .Method("Play", &IVideoPlayer::Play)
        .Method("Pause", &IVideoPlayer::Pause)
        .Method("Stop", &IVideoPlayer::Stop)
        .Property("OnFrameChanged", &IVideoPlayer::OnFrameChanged)
        .Property("Size", &IVideoPlayer::Size, &IVideoPlayer::SetSize)
        .Method("GetVideoFrameSize", &IVideoPlayer::GetVideoFrameSize)
        .Property("Color", &IVideoPlayer::GetColor, &IVideoPlayer::SetColor);
}

void TheoraVideoPlayerAbstract::Describe(Type<TheoraVideoPlayerAbstract>& type)
{
    using Self = TheoraVideoPlayerAbstract;
    type.Base<Component>()
        .Base<IVideoPlayer>()
        .Base<IAnimationEntity>()
        .Base<Effects::ISupportEffects>()
        .Field("renderType", &Self::renderType)
        .Field("shaderConvert", &Self::shaderConvert)
        .Field("looping", &Self::looping)
        .Field("preview", &Self::preview)
        .Field("fitToTransform", &Self::fitToTransform)
        .Field("preserveAspect", &Self::preserveAspect)
        .Field("videoKey", &Self::videoKey)
        .Field("disableSound", &Self::disableSound)
        .Property("VideoKey", &Self::VideoKey, &Self::SetVideoKey)
        .Property("OutputAudioMixerGroup", &Self::OutputAudioMixerGroup, &Self::SetOutputAudioMixerGroup)
        .Property("FrameSize", &Self::FrameSize)
        .Method("ResourceChanged", &Self::ResourceChanged);
}

TheoraVideoPlayerAbstract::TheoraVideoPlayerAbstract() : onFrameChanged(std::make_unique<OrvelEvent<int, float>>()) {}

TheoraVideoPlayerAbstract::~TheoraVideoPlayerAbstract() = default;

void TheoraVideoPlayerAbstract::OrderedInit()
{
    // Set first, so that anything on the way that asks for initialisation does not start a second
    // one.
    initialised = true;
    onFrameChanged = std::make_unique<OrvelEvent<int, float>>();
    Initialization();
    ShowPreview();
}

void TheoraVideoPlayerAbstract::EnsureInitialised()
{
    if (!initialised)
    {
        OrderedInit();
    }
}

void TheoraVideoPlayerAbstract::OnEnable()
{
    EnsureInitialised();
}

// The clip is loaded before the audio player is made, since MakeAudioPlayer does nothing without
// one. Effects already on the node are applied here; otherwise the component is added when
// Effects() is first asked for it.
void TheoraVideoPlayerAbstract::Initialization()
{
    videoPlayer = std::make_unique<TheoraVideo>();
    LoadAudioClip();
    MakeAudioPlayer();
    if (auto* effects = GetComponent<Effects::ShaderEffects>())
    {
        shaderEffects = effects;
        effects->Apply();
    }
}

// Does nothing when a player exists or no clip is loaded, so it can be called again after a change
// of key. An audio source already on the node is taken as it is; a new one gets no clip and does
// not play on enable, so that it stays silent until the player starts it.
void TheoraVideoPlayerAbstract::MakeAudioPlayer()
{
    if (audioPlayer || !AudioClip())
    {
        return;
    }
    AudioSource* source = GetComponent<AudioSource>();
    if (!source)
    {
        source = &GetNode().AddComponent<AudioSource>();
        source->SetPlayOnEnable(false);
        source->SetLoop(false);
        source->SetClip(nullptr);
    }
    audioPlayer = std::make_unique<AudioPlayer>(source);
}

// The decoder is left paused on its first frame, so that the next Play takes its resume branch and
// goes on from there without loading the file again.
void TheoraVideoPlayerAbstract::ShowPreview()
{
    if (!preview)
    {
        return;
    }
    DrawFirstFrame();
    if (videoPlayer)
    {
        videoPlayer->SetPause(true);
    }
    if (audioPlayer)
    {
        audioPlayer->SetPause(true);
    }
}

// An audio player must be stopped before this, because the clip that it plays is destroyed here.
void TheoraVideoPlayerAbstract::ReleaseAudioClip()
{
    if (audioClipResource)
    {
        audioClipResource->Destroy();
        audioClipResource.reset();
    }
}

std::shared_ptr<AudioClip> TheoraVideoPlayerAbstract::AudioClip() const
{
    return audioClipResource ? audioClipResource->Resource() : nullptr;
}

// The earlier clip goes first, so that an early return leaves no sound from the key before. A
// folder "video/" and a name "intro" give "video/intro.ogg"; unless the language is the internal
// one, the localized copy is tried before that path. A missing track is logged and leaves
// AudioClip() null.
void TheoraVideoPlayerAbstract::LoadAudioClip()
{
    ReleaseAudioClip();
    if (disableSound || videoKey.empty())
    {
        return;
    }
    const ResourceSystem::CompositeKey key(videoKey);
    const auto folder = ResourceSystem::ResPathsProvider::Instance().GetResourcePath(
        ResourceSystem::ResourceType::Video, key.GroupName(), true);
    if (!folder || folder->empty() || !key.HasResourceName())
    {
        return;
    }
    const std::string path = *folder + key.ResourceName() + ".ogg";
    auto& bundles = ResourceSystem::AssetBundlesManager::Instance();
    if (!AppLangs::IsLangInternal())
    {
        if (auto localized = bundles.LoadResource<Platform::AudioClip>(LanguagePath(path, AppLangs::LangCode())))
        {
            audioClipResource = std::move(localized);
            return;
        }
    }
    if (auto clip = bundles.LoadResource<Platform::AudioClip>(path))
    {
        audioClipResource = std::move(clip);
        return;
    }
    EngineLog.Error("TheoraVideoPlayerAbstract: Audio source is not found by key " + key.FullKey());
}

bool TheoraVideoPlayerAbstract::DrawFirstFrame()
{
    auto* manager =
        ResourceSystem::ResManagerProvider::Get<ResourceSystem::IVideoResource>(ResourceSystem::ResourceType::Video);
    const auto resource = manager ? manager->GetResource(videoKey) : nullptr;
    if (!resource)
    {
        return false;
    }
    // A decoder handed over by Take replaces the current one, which the assignment destroys, so no
    // pointer to it may be kept across this call. Otherwise the current decoder loads the file; it
    // is told not to loop, because the update routine does the looping, sound included.
    if (auto prepared = PreparedVideo::Take(videoKey, resource->File(), renderType, shaderConvert))
    {
        videoPlayer = std::move(prepared);
    }
    else if (!videoPlayer->Play(resource->File(), renderType, shaderConvert, false))
    {
        EngineLog.Error("TheoraVideoPlayer: Can't play video.");
        return false;
    }
    // A value of 0 or less cannot serve as a divisor and counts as 1. A frame 1280 pixels wide at
    // 100 becomes 12.8 units wide.
    ppu = resource->Ppu() > 0 ? resource->Ppu() : 1;
    frameSize = {static_cast<float>(videoPlayer->FrameWidth()) / ppu,
                 static_cast<float>(videoPlayer->FrameHeight()) / ppu};
    if (const auto current = GetMaterial())
    {
        current->SetTexture(materialTextureId, videoPlayer->Texture());
    }
    // The default material gets the texture even while another one is in use, because GetMaterial
    // falls back to it when the material is set to null.
    if (const auto fallback = DefaultMaterial())
    {
        fallback->SetTexture(materialTextureId, videoPlayer->Texture());
    }
    // The derived player sizes its picture from frameSize, so this has to come after it is set.
    HandleVerticesUpdate();
    HandleMaterialUpdate();
    return true;
}

// A playing decoder is left alone and a paused one goes on where it stopped; otherwise the video
// is loaded and started from its first frame. False means that there is no decoder or that the
// first frame could not be shown.
bool TheoraVideoPlayerAbstract::Play()
{
    if (!videoPlayer)
    {
        EngineLog.Error("TheoraVideoPlayer: Video player is null.");
        return false;
    }
    if (videoPlayer->IsPlaying())
    {
        return true;
    }
    if (videoPlayer->Pause())
    {
        if (audioPlayer)
        {
            audioPlayer->SetPause(false);
        }
        videoPlayer->SetPause(false);
        // A paused preview has no routine to step it yet, while a video halted by Pause keeps its
        // own running.
        if (preview && !HasUpdateProcess())
        {
            StartUpdateProcess();
        }
        return true;
    }
    if (!DrawFirstFrame())
    {
        return false;
    }
    StartUpdateProcess();
    return true;
}

void TheoraVideoPlayerAbstract::StartUpdateProcess()
{
    // One routine at a time: a second one would step the decoder twice a frame and report the end twice.
    StopUpdateProcess();
    updateProcess = StartRoutine(this, UpdateProcess());
}

void TheoraVideoPlayerAbstract::StopUpdateProcess()
{
    updateProcess.Stop();
    updateProcess = {};
}

// Steps the decoder once a frame until it is no longer valid, which is how both the end of the
// video and a call to Stop are noticed here.
Routine<> TheoraVideoPlayerAbstract::UpdateProcess()
{
    playing = true;
    if (audioPlayer)
    {
        audioPlayer->SetOutputAudioMixerGroup(outputAudioMixerGroup);
        audioPlayer->Play(AudioClip(), videoPlayer->Length(), false);
    }
    while (true)
    {
        if (!videoPlayer->IsValid())
        {
            // Stop clears the playing flag, so a stopped video is not started over even when it
            // loops. Play starts a new routine, which also starts the sound again, and this one
            // ends.
            if (playing && looping)
            {
                Play();
            }
            else
            {
                Stop();
                // Cleared before the callback, which may start the video again: clearing it
                // afterwards would drop the handle of the new routine.
                updateProcess = {};
                onComplete();
            }
            co_return;
        }
        // With sound, the decoder's clock follows the audio time; -1 makes it advance by the
        // frame's delta time instead.
        const float audioTime = audioPlayer ? audioPlayer->Update() : -1;
        // True only when a new frame was written, so a video of 25 frames a second on a 60 Hz
        // display raises the event about 25 times a second, not 60.
        if (videoPlayer->Update(Time::DeltaTime(), audioTime))
        {
            onFrameChanged->Invoke(videoPlayer->Frame(), videoPlayer->Current());
        }
        co_await NextFrame();
    }
}

void TheoraVideoPlayerAbstract::Pause()
{
    if (videoPlayer && videoPlayer->IsPlaying())
    {
        if (audioPlayer)
        {
            audioPlayer->SetPause(true);
        }
        videoPlayer->SetPause(true);
    }
}

// Goes through Play, so a stopped video starts over here, just as a paused one goes on.
void TheoraVideoPlayerAbstract::Resume()
{
    if (GetNode().ActiveInHierarchy())
    {
        Play();
    }
}

void TheoraVideoPlayerAbstract::Stop()
{
    if (audioPlayer)
    {
        audioPlayer->Stop();
    }
    if (videoPlayer)
    {
        videoPlayer->Stop();
    }
    playing = false;
}

// Does nothing on an inactive node. Completion is reported from here only for a video that was cut
// short; a looping one has no end to report.
void TheoraVideoPlayerAbstract::Cancel(bool callOnComplete)
{
    if (!GetNode().ActiveInHierarchy())
    {
        return;
    }
    // Read before Stop, which makes every video look finished.
    const bool unfinished = videoPlayer && videoPlayer->IsValid() && (videoPlayer->IsPlaying() || videoPlayer->Pause());
    Stop();
    if (callOnComplete && unfinished && !looping)
    {
        onComplete();
    }
}

bool TheoraVideoPlayerAbstract::IsPlaying() const
{
    return videoPlayer && videoPlayer->IsPlaying();
}

float TheoraVideoPlayerAbstract::Current() const
{
    return videoPlayer ? videoPlayer->Current() : 0;
}

float TheoraVideoPlayerAbstract::Progress() const
{
    return videoPlayer ? videoPlayer->Progress() : 0;
}

Vector2 TheoraVideoPlayerAbstract::GetVideoFrameSize() const
{
    if (!videoPlayer)
    {
        return {};
    }
    return {static_cast<float>(videoPlayer->FrameWidth()) / ppu, static_cast<float>(videoPlayer->FrameHeight()) / ppu};
}

void TheoraVideoPlayerAbstract::ResourceChanged()
{
    // The decoder and the sound track stop first: the track is released below, and a decoder left playing would make
    // the next Play answer true with nothing moving.
    if (audioPlayer)
    {
        audioPlayer->Stop();
    }
    if (videoPlayer)
    {
        videoPlayer->Stop();
    }
    playing = false;
    // Left running, the routine would find the stopped decoder at its next step and report the end
    // of a video that was only replaced.
    StopUpdateProcess();
    LoadAudioClip();
    // A key given after the initialisation, as a window gives its video, brings its sound track only now.
    MakeAudioPlayer();
    ShowPreview();
}

// Without a material, adopts the default one and keeps it in the member, which is why the const is
// cast away. Null when the default's shader is not found.
std::shared_ptr<Material> TheoraVideoPlayerAbstract::GetMaterial() const
{
    if (!material)
    {
        const_cast<TheoraVideoPlayerAbstract*>(this)->material = DefaultMaterial();
    }
    return material;
}

void TheoraVideoPlayerAbstract::SetMaterial(std::shared_ptr<Material> value)
{
    material = std::move(value);
    ApplyKeyword(material.get());
    HandleMaterialUpdate();
}

std::shared_ptr<Material> TheoraVideoPlayerAbstract::DefaultMaterial() const
{
    // The attempt is remembered even when it fails, so a missing shader is looked up and logged
    // once, not at every GetMaterial.
    if (defaultMaterial || defaultMaterialTried)
    {
        return defaultMaterial;
    }
    defaultMaterialTried = true;
    const auto shader = Effects::BuiltinShaders::Find(ShaderName);
    if (!shader)
    {
        EngineLog.Error("TheoraVideoPlayer: Can't find theora video shader!");
        return nullptr;
    }
    defaultMaterial = std::make_shared<Material>(shader);
    defaultMaterial->SetName("Theora video material");
    ApplyKeyword(defaultMaterial.get());
    return defaultMaterial;
}

// The keyword follows the same flag that the decoder is given when it plays, so that the shader
// and the frames agree.
void TheoraVideoPlayerAbstract::ApplyKeyword(Material* target) const
{
    if (!target)
    {
        return;
    }
    if (shaderConvert)
    {
        target->EnableKeyword(ConvertKeyword);
    }
    else if (target->IsKeywordEnabled(ConvertKeyword))
    {
        target->DisableKeyword(ConvertKeyword);
    }
}

Effects::ShaderEffects* TheoraVideoPlayerAbstract::Effects()
{
    if (!shaderEffects)
    {
        shaderEffects = &GetNode().GetOrAddComponent<Effects::ShaderEffects>();
    }
    return shaderEffects.Get();
}

// Without fitting, the picture keeps the frame's own size; with it, the area is cut to whole units
// and the aspect kept on request. For a 16:9 frame, an area of 400 x 200 is too wide (2 > 1.78)
// and gives 355 x 200, while 300 x 200 is too narrow and gives 300 x 168.
Vector2 TheoraVideoPlayerAbstract::PictureSize(Vector2 area) const
{
    if (!fitToTransform)
    {
        return frameSize;
    }
    const float width = std::trunc(area.x);
    const float height = std::trunc(area.y);
    // Also keeps a zero height, of the frame or of the area, out of the divisions below.
    if (!preserveAspect || frameSize.y <= 0 || height <= 0)
    {
        return {width, height};
    }
    const float aspect = frameSize.x / frameSize.y;
    if (width / height > aspect)
    {
        return {std::trunc(aspect * height), height};
    }
    return {width, std::trunc(width / aspect)};
}

void TheoraVideoPlayerAbstract::DestroyVideoPlayer()
{
    StopUpdateProcess();
    if (videoPlayer && videoPlayer->IsValid())
    {
        videoPlayer->Stop();
    }
    if (audioPlayer)
    {
        audioPlayer->Stop();
    }
    ReleaseAudioClip();
    // Has to come before Dispose, which drops the decoder's texture: the comparison would then no
    // longer find the materials that show it. A material that was given another texture meanwhile
    // keeps that one.
    for (const auto& target : {material, defaultMaterial})
    {
        if (target && videoPlayer && target->GetTexture(materialTextureId) == videoPlayer->Texture())
        {
            target->SetTexture(materialTextureId, nullptr);
        }
    }
    if (videoPlayer)
    {
        videoPlayer->Dispose();
    }
}

void TheoraVideoPlayerAbstract::OnDestroy()
{
    DestroyVideoPlayer();
}

} // namespace OrvelEngine::Video
