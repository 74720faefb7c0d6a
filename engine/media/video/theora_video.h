#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform
{
class Texture;
}

namespace OrvelEngine::Plugins::Theora
{

/// How the decoder lays a frame out: all colour, or colour beside (H) or above (V) a grey alpha matte.
enum class RenderType : std::int32_t
{
    XRGB = 0,
    HRGB = 1,
    VRGB = 2,
};

/// Owns one decoder, the RGBA frame buffer that it writes into and the texture the buffer is uploaded to after
/// each decoded frame. It borrows the file's bytes, which the caller keeps alive while it plays.
class TheoraVideo
{
public:
    /// Sides beyond this are refused, whatever a stream's header says.
    static constexpr int MaxSide = 4096;

    TheoraVideo();
    ~TheoraVideo();
    TheoraVideo(const TheoraVideo&) = delete;
    TheoraVideo& operator=(const TheoraVideo&) = delete;

    /// Loads a file and shows its first frame. The same bytes again start over in place, with the earlier settings.
    bool Play(std::span<const std::uint8_t> rawDataBytes, RenderType renderType, bool shaderConvert, bool isLoop);
    /// Advances the clock (to audioTime when it is 0 or more); true when a new frame was uploaded.
    bool Update(float deltaTime, float audioTime);
    void Stop();
    void Dispose();

    RenderType GetRenderType() const { return renderType; }
    void SetRenderType(RenderType value) { renderType = value; }
    bool IsLoop() const { return isLoop; }
    void SetIsLoop(bool value) { isLoop = value; }
    bool ShaderConvert() const { return shaderConvert; }
    void SetShaderConvert(bool value) { shaderConvert = value; }

    int FrameWidth() const { return frameWidth; }
    int FrameHeight() const { return frameHeight; }
    const std::shared_ptr<Platform::Texture>& Texture() const { return texture; }
    float Length() const { return length; }
    /// The bytes that it plays.
    std::span<const std::uint8_t> Source() const { return rawFile; }

    bool IsPlaying() const;
    bool Pause() const;
    void SetPause(bool value);
    float Current() const;
    float Progress() const;
    int Frame() const;
    int FramesCount() const;
    bool IsLooped() const;
    bool IsValid() const;

    /// The frame as the decoder last wrote it, in the texture's memory or in a buffer of its own.
    std::span<const std::uint8_t> RawTexture() const
    {
        return texturePixels.empty()
                   ? std::span<const std::uint8_t>(rawTexture.data(), std::min(texSize, rawTexture.size()))
                   : std::span<const std::uint8_t>(texturePixels.data(), texSize);
    }

    static std::string TheoraVersion();

private:
    bool Initialize(bool cache);
    void Upload();
    void CleanUp();

    std::int32_t id = -1;
    std::span<const std::uint8_t> rawFile;
    std::size_t texSize = 0;
    std::vector<std::uint8_t> rawTexture;
    /// The texture's own memory, when the decoder writes there; then rawTexture is empty.
    std::span<std::uint8_t> texturePixels;
    std::uint8_t* rawTexPtr = nullptr;
    float factor = 0;
    RenderType renderType = RenderType::XRGB;
    bool isLoop = false;
    bool shaderConvert = false;
    int frameWidth = 0;
    int frameHeight = 0;
    std::shared_ptr<Platform::Texture> texture;
    float length = 0;
};

} // namespace OrvelEngine::Plugins::Theora
