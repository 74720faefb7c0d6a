#include "engine/media/video/theora_video.h"

#include "engine/core/vocabulary.h"
#include "platform/core/console.h"
#include "platform/graphics/texture.h"
#include "platform/text/format.h"
#include "platform/video/theora_decoder.h"

#include <algorithm>
#include <limits>

namespace OrvelEngine::Plugins::Theora
{

TheoraVideo::TheoraVideo() : id(INTERNAL_Instantiate()) {}

TheoraVideo::~TheoraVideo()
{
    Dispose();
}

bool TheoraVideo::Play(std::span<const std::uint8_t> rawDataBytes, RenderType newRenderType, bool newShaderConvert,
                       bool newIsLoop)
{
    if (rawDataBytes.empty() || id == -1)
    {
        return false;
    }
    if (rawDataBytes.data() == rawFile.data() && rawDataBytes.size() == rawFile.size() && texture)
    {
        return Initialize(true);
    }
    rawFile = rawDataBytes;
    renderType = newRenderType;
    isLoop = newIsLoop;
    shaderConvert = newShaderConvert;
    return Initialize(false);
}

bool TheoraVideo::Initialize(bool cache)
{
    if (rawFile.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    {
        CleanUp();
        return false;
    }
    if (!cache)
    {
        CleanUp();
    }
    if (!INTERNAL_Source(id, rawFile.data(), static_cast<std::int32_t>(rawFile.size()), isLoop ? 1 : 0,
                         static_cast<std::int32_t>(renderType)))
    {
        CleanUp();
        return false;
    }
    const int width = INTERNAL_GetWidth(id);
    const int height = INTERNAL_GetHeight(id);
    // The buffer is sized from what the stream says; a crafted or oversized header must not reach the allocation.
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
    {
        CleanUp();
        return false;
    }
    if (cache && (width != frameWidth || height != frameHeight))
    {
        Console::Error(Format("TheoraVideo. Cache error. Incorrect video size: expected {0} x {1}, actual: {2} x {3}",
                              width, height, frameWidth, frameHeight));
        return Initialize(false);
    }
    frameWidth = width;
    frameHeight = height;
    texSize = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    length = INTERNAL_GetTotalTime(id);
    factor = length > 0 ? 1 / length : 0;
    if (!cache)
    {
        // Without smaller copies, so that each frame is written over the last one in place.
        texture = std::make_shared<Platform::Texture>(width, height, Platform::TextureFormat::Rgba32, false);
        texture->SetWrap(Platform::WrapMode::Clamp);
        texture->SetFilter(Platform::FilterMode::Trilinear);
        texture->SetName("TheoraVideo");
        // A picture without a matte is opaque, so the decoder writes it straight into the texture's memory; one with
        // a matte goes through a buffer of its own, which keeps its alpha unmultiplied.
        texturePixels = renderType == RenderType::XRGB ? texture->PixelsToWrite() : std::span<std::uint8_t>();
        if (texturePixels.size() >= texSize)
        {
            rawTexture = {};
            rawTexPtr = texturePixels.data();
        }
        else
        {
            texturePixels = {};
            rawTexture.assign(texSize, 0);
            for (std::size_t alpha = 3; alpha < texSize; alpha += 4)
            {
                rawTexture[alpha] = 255;
            }
            rawTexPtr = rawTexture.data();
        }
    }
    if (!INTERNAL_CreateFrame(id, &rawTexPtr, shaderConvert ? 1 : 0))
    {
        CleanUp();
        return false;
    }
    Upload();
    return true;
}

bool TheoraVideo::Update(float deltaTime, float audioTime)
{
    if (id == -1 || !INTERNAL_IsPlay(id))
    {
        return false;
    }
    INTERNAL_Update(id, deltaTime, audioTime);
    const bool uploaded = INTERNAL_CreateFrame(id, &rawTexPtr, shaderConvert ? 1 : 0) != 0 && texture;
    if (uploaded)
    {
        Upload();
    }
    INTERNAL_Verify(id);
    return uploaded;
}

void TheoraVideo::Upload()
{
    // The decoder writes only where it was told; the address is checked all the same before anything is read.
    if (!texture)
    {
        return;
    }
    if (!texturePixels.empty())
    {
        if (rawTexPtr == texturePixels.data())
        {
            texture->TakeWrittenPixels();
        }
    }
    else if (rawTexPtr == rawTexture.data() && rawTexture.size() >= texSize)
    {
        texture->LoadRawPixels({rawTexPtr, texSize});
    }
}

void TheoraVideo::Stop()
{
    if (id != -1)
    {
        INTERNAL_Stop(id);
    }
}

void TheoraVideo::CleanUp()
{
    // The decoder may hold the bytes of a source that failed half-way; it reads them no more once stopped.
    Stop();
    texture.reset();
    texturePixels = {};
    rawTexPtr = rawTexture.data();
}

void TheoraVideo::Dispose()
{
    CleanUp();
    // Nothing plays here any more: the buffer of a picture with a matte goes with its texture.
    rawTexture = std::vector<std::uint8_t>();
    rawTexPtr = nullptr;
    if (id != -1)
    {
        INTERNAL_Destroy(id);
        id = -1;
    }
}

bool TheoraVideo::IsPlaying() const
{
    return id != -1 && INTERNAL_IsPlay(id) != 0;
}

bool TheoraVideo::Pause() const
{
    return id != -1 && INTERNAL_IsPaused(id) != 0;
}

void TheoraVideo::SetPause(bool value)
{
    if (id != -1)
    {
        INTERNAL_SetPause(id, value ? 1 : 0);
    }
}

float TheoraVideo::Current() const
{
    return id != -1 ? INTERNAL_GetCurTime(id) : 0;
}

float TheoraVideo::Progress() const
{
    return std::clamp(Current() * factor, 0.0F, 1.0F);
}

int TheoraVideo::Frame() const
{
    return id != -1 ? INTERNAL_GetCurFrame(id) : 0;
}

int TheoraVideo::FramesCount() const
{
    return id != -1 ? INTERNAL_GetTotalFrames(id) : 0;
}

bool TheoraVideo::IsLooped() const
{
    return id != -1 && INTERNAL_IsLooped(id) != 0;
}

bool TheoraVideo::IsValid() const
{
    return id != -1 && INTERNAL_IsValid(id) != 0;
}

std::string TheoraVideo::TheoraVersion()
{
    const char* text = INTERNAL_GetVersionString();
    return text ? text : "";
}

} // namespace OrvelEngine::Plugins::Theora
