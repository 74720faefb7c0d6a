#include "game/screens/areas/win_area_restored.h"

#include "engine/core/app_global.h"
#include "engine/media/audio/audio_group_manager.h"
#include "engine/media/audio/music_player.h"
#include "engine/media/cameras/camera_effects.h"
#include "engine/media/effects/shader_effects_manager.h"
#include "engine/media/video/prepared_video.h"
#include "engine/media/video/subtitles.h"
#include "engine/media/video/theora_video_player_ui.h"
#include "platform/graphics/gpu/warm_up.h"
#include "platform/graphics/material.h"
#include "platform/text/format.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/masks.h"

namespace Game::Windows
{
namespace
{

/// The cameras that are blurred behind the window: the scene and what stays put over it.
constexpr std::array BlurredCameras{"_mainCamera", AppGlobal::Constants::SceneUICameraName};

/// The video's material under its soft mask, with a few pixels for the mask's buffer, of its kind: sides that are
/// powers of two where the buffer's are, and no smaller copies.
std::shared_ptr<const Material> SoftMaskedVideoMaterial()
{
    const std::string effects[]{"SoftMask"};
    const auto base = Effects::ShaderEffectsManager::GetUIBaseMaterial(effects);
    if (!base)
    {
        return nullptr;
    }
    const auto [bufferWidth, bufferHeight] = SoftMask::BufferSize();
    const int maskWidth = StandInSide(bufferWidth);
    const int maskHeight = StandInSide(bufferHeight);
    auto mask = std::make_shared<Texture>(maskWidth, maskHeight, TextureFormat::Rgba32, false);
    mask->LoadRawPixels(std::vector<std::uint8_t>(Texture::RawSize(maskWidth, maskHeight, TextureFormat::Rgba32), 255));
    mask->SetWrap(WrapMode::Clamp);
    mask->SetFilter(FilterMode::Bilinear);
    auto material = base->Copy();
    material->EnableKeyword("EFFECT_SOFTMASK");
    material->SetTexture("_SoftMaskTex", std::move(mask));
    return material;
}

} // namespace

void WinAreaRestored::Describe(Type<WinAreaRestored>& type)
{
    type.Base<WindowAbstract>()
        .Field("videoPlayer", &WinAreaRestored::videoPlayer)
        .Field("subtitles", &WinAreaRestored::subtitles)
        .StaticMethod("WarmUp", &WinAreaRestored::WarmUp)
        .StaticMethod("Prepare", &WinAreaRestored::Prepare)
        .StaticMethod("Release", &WinAreaRestored::Release);
}

void WinAreaRestored::ListDrawingStates()
{
    // A video frame is a picture of its own size, with no smaller copies.
    if (auto material = SoftMaskedVideoMaterial())
    {
        RendererWarmUp::Add({.material = std::move(material), .texture = WarmUpTexture{.smallerCopies = false}});
    }
}

void WinAreaRestored::WarmUp()
{
    ListDrawingStates();
    RendererWarmUp::Run();
    // The blur is compiled only for the restoration, and lets its compiled shaders go a while after it.
    for (const char* camera : BlurredCameras)
    {
        if (auto* blur = CameraTools::CameraEffects::GetEffect<CameraTools::BlurEffect>(camera))
        {
            blur->Prepare();
        }
    }
}

std::string WinAreaRestored::VideoKey(const std::string& areaId)
{
    return Format("{0}:{1}", VideoGroup, areaId);
}

bool WinAreaRestored::Prepare(Node& host, const std::string& areaId)
{
    // What the window loads, so that its load joins this one, with its player's settings.
    return Video::PreparedVideo::Prepare(host, VideoGroup, VideoKey(areaId));
}

void WinAreaRestored::Release()
{
    Video::PreparedVideo::Release();
}

std::vector<ResourceSystem::ResourceLoadTask> WinAreaRestored::GetResourcesForLoading()
{
    return {{ResourceSystem::ResourceType::Video, VideoGroup, this}};
}

void WinAreaRestored::Initialize(const WindowArgs& args)
{
    SetBlur(true);
    // The video's sound goes with the music, which the options can switch off, and the music waits meanwhile.
    if (auto* music = Audio::MusicPlayer::Instance())
    {
        music->SetMute(true, 0);
    }
    videoPlayer->SetOutputAudioMixerGroup(Audio::AudioGroupManager::Instance()->Music()->Group());
    videoPlayer->SetVideoKey(VideoKey(args[0].ToString()));
    videoPlayer->EnsureInitialised();
    videoPlayer->ResourceChanged();
    // They were read when the window was made, before the video was known.
    subtitles->Load();
    videoPlayer->SetOnComplete({this, [this] { Close(); }});
    if (!videoPlayer->Play())
    {
        Close();
    }
}

void WinAreaRestored::OnClose(bool forced)
{
    if (videoPlayer)
    {
        videoPlayer->SetOnComplete({});
        videoPlayer->Cancel(false);
    }
    SetBlur(false);
    if (auto* music = Audio::MusicPlayer::Instance())
    {
        music->RestoreMuted(true);
    }
    WindowAbstract::OnClose(forced);
}

void WinAreaRestored::SetBlur(bool enabled)
{
    for (const char* camera : BlurredCameras)
    {
        if (auto* blur = CameraTools::CameraEffects::GetEffect<CameraTools::BlurEffect>(camera))
        {
            blur->SetEnabled(enabled);
        }
    }
}

} // namespace Game::Windows
