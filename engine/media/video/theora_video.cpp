#include "engine/media/video/theora_video.h"

#include "engine/core/vocabulary.h"
#include "engine/resources/zip/zip_pack.h"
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

bool TheoraVideo::Play(std::shared_ptr<const ResourceSystem::StreamedEntry> newFile, RenderType newRenderType,
                       bool newShaderConvert, bool newIsLoop)
{
    if (!newFile || id == -1)
    {
        return false;
    }
    if (newFile == file && texture)
    {
        return Initialize(true);
    }
    file = std::move(newFile);
    rawFile = {};
    renderType = newRenderType;
    isLoop = newIsLoop;
    shaderConvert = newShaderConvert;
    return Initialize(false);
}

bool TheoraVideo::Play(std::span<const std::uint8_t> rawDataBytes, RenderType newRenderType, bool newShaderConvert,
                       bool newIsLoop)
{
    if (rawDataBytes.empty() || id == -1)
    {
        return false;
    }
    if (!file && rawDataBytes.data() == rawFile.data() && rawDataBytes.size() == rawFile.size() && texture)
    {
        return Initialize(true);
    }
    file.reset();
    rawFile = rawDataBytes;
    renderType = newRenderType;
    isLoop = newIsLoop;
    shaderConvert = newShaderConvert;
    return Initialize(false);
}

bool TheoraVideo::OpenSource()
{
    if (file)
    {
        return INTERNAL_SourceReader(id, {.context = this, .read = &ReadFile, .rewind = &RewindFile}, isLoop ? 1 : 0,
                                     static_cast<std::int32_t>(renderType)) != 0;
    }
    return rawFile.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) &&
           INTERNAL_Source(id, rawFile.data(), static_cast<std::int32_t>(rawFile.size()), isLoop ? 1 : 0,
                           static_cast<std::int32_t>(renderType)) != 0;
}

std::int32_t TheoraVideo::ReadFile(void* self, std::uint8_t* buffer, std::int32_t capacity)
{
    auto& video = *static_cast<TheoraVideo*>(self);
    const auto read =
        video.stream && capacity > 0 ? video.stream->Read({buffer, static_cast<std::size_t>(capacity)}) : std::nullopt;
    return read ? static_cast<std::int32_t>(*read) : -1;
}

std::int32_t TheoraVideo::RewindFile(void* self)
{
    auto& video = *static_cast<TheoraVideo*>(self);
    // The stream before goes first, so that its reader serves the new one.
    video.stream.reset();
    video.stream = video.file ? video.file->Open() : nullptr;
    return video.stream ? 1 : 0;
}

bool TheoraVideo::Initialize(bool cache)
{
    if (!cache)
    {
        CleanUp();
    }
    if (!OpenSource())
    {
        CleanUp();
        return false;
    }
    const int width = INTERNAL_GetWidth(id);
    const int height = INTERNAL_GetHeight(id);
    // The texture is sized from what the stream says; a crafted or oversized header must not reach the allocation.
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
        // Without smaller copies, so that each frame is written over the last one in place; and once the GPU has the
        // texture, the frames go there alone.
        texture = std::make_shared<Platform::Texture>(width, height, Platform::TextureFormat::Rgba32, false);
        texture->SetWrap(Platform::WrapMode::Clamp);
        texture->SetFilter(Platform::FilterMode::Trilinear);
        texture->SetName("TheoraVideo");
        texture->LetPixelsGoOnceUploaded();
        band.assign(static_cast<std::size_t>(width) * BandRows * 4, 0);
    }
    if (!WriteFrame(true))
    {
        CleanUp();
        return false;
    }
    return true;
}

bool TheoraVideo::WriteFrame(bool first)
{
    const std::int32_t useShader = shaderConvert ? 1 : 0;
    // A matte's colours are multiplied by its alpha as they are written, as the texture keeps them.
    constexpr std::int32_t Premultiplied = 1;
    const bool opaque = renderType == RenderType::XRGB;
    if (texture->CanWriteRows())
    {
        bandsWritten = 0;
        if (!INTERNAL_CreateFrameBands(id, band.data(), BandRows, &TakeBand, this, useShader, Premultiplied))
        {
            return false;
        }
        if (bandsWritten > 0)
        {
            texture->TakeWrittenRows(opaque);
        }
        return true;
    }
    if (!first && texture->GpuAloneHoldsPixels())
    {
        return false;
    }
    // The texture's memory stays at its address while it holds the pixels; it is taken anew after the GPU alone had
    // them, and the first frame of a source is always written whole.
    const std::span<std::uint8_t> pixels = texture->PixelsToWrite();
    if (pixels.size() < texSize)
    {
        return false;
    }
    texturePixels = pixels.first(texSize);
    rawTexPtr = texturePixels.data();
    if (!INTERNAL_CreateFrame(id, &rawTexPtr, useShader, Premultiplied))
    {
        return false;
    }
    // The decoder writes only where it was told; the address is checked all the same before anything is taken.
    if (rawTexPtr == texturePixels.data())
    {
        texture->TakeWrittenPixels(opaque);
    }
    return true;
}

void TheoraVideo::TakeBand(void* self, std::int32_t firstRow, std::int32_t rows)
{
    auto& video = *static_cast<TheoraVideo*>(self);
    video.texture->WriteRows(firstRow, rows, video.band);
    ++video.bandsWritten;
}

bool TheoraVideo::Update(float deltaTime, float audioTime)
{
    if (id == -1 || !INTERNAL_IsPlay(id) || !texture)
    {
        return false;
    }
    INTERNAL_Update(id, deltaTime, audioTime);
    const bool written = WriteFrame(false);
    INTERNAL_Verify(id);
    return written;
}

std::span<const std::uint8_t> TheoraVideo::RawTexture() const
{
    return texture && !texture->GpuAloneHoldsPixels() ? texturePixels : std::span<const std::uint8_t>();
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
    rawTexPtr = nullptr;
}

void TheoraVideo::Dispose()
{
    CleanUp();
    // Nothing plays here any more.
    band = std::vector<std::uint8_t>();
    stream.reset();
    file.reset();
    rawFile = {};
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
