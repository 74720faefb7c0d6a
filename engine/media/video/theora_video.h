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

namespace OrvelEngine::ResourceSystem
{
class EntryStream;
class StreamedEntry;
} // namespace OrvelEngine::ResourceSystem

namespace OrvelEngine::Plugins::Theora
{

/// How the decoder lays a frame out: all colour, or colour beside (H) or above (V) a grey alpha matte.
enum class RenderType : std::int32_t
{
    XRGB = 0,
    HRGB = 1,
    VRGB = 2,
};

/// Owns one decoder and the texture that it shows the frames in. The first frame is written into the texture's memory;
/// once the GPU has the texture, each later one goes there a band of rows at a time, so that only the GPU holds the
/// frame. It reads the file a part at a time as it plays, or borrows the bytes of one held in memory, which the caller
/// then keeps alive while it plays.
class TheoraVideo
{
public:
    /// Sides beyond this are refused, whatever a stream's header says.
    static constexpr int MaxSide = 4096;
    /// The rows of a frame that go to the GPU at a time.
    static constexpr int BandRows = 64;

    TheoraVideo();
    ~TheoraVideo();
    TheoraVideo(const TheoraVideo&) = delete;
    TheoraVideo& operator=(const TheoraVideo&) = delete;

    /// Loads a file and shows its first frame. The same file again starts over in place, with the earlier settings.
    bool Play(std::shared_ptr<const ResourceSystem::StreamedEntry> file, RenderType renderType, bool shaderConvert,
              bool isLoop);
    /// The same for a file held in memory, whose same bytes again start over in place.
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
    /// The file that it plays, unless it plays bytes in memory.
    const std::shared_ptr<const ResourceSystem::StreamedEntry>& File() const { return file; }

    bool IsPlaying() const;
    bool Pause() const;
    void SetPause(bool value);
    float Current() const;
    float Progress() const;
    int Frame() const;
    int FramesCount() const;
    bool IsLooped() const;
    bool IsValid() const;

    /// The frame as the decoder last wrote it into the texture's memory, its colours multiplied by their alpha where
    /// it has a matte, as the texture keeps them; empty once only the GPU holds the frames.
    std::span<const std::uint8_t> RawTexture() const;

    static std::string TheoraVersion();

private:
    bool Initialize(bool cache);
    bool OpenSource();
    /// Writes the frame that the clock has reached, when it is new; true when it did. A later frame waits while the
    /// GPU, which alone holds the frames, is lent; the first is written into the texture's memory then.
    bool WriteFrame(bool first);
    void CleanUp();
    static void TakeBand(void* self, std::int32_t firstRow, std::int32_t rows);
    /// The decoder's way to the file's bytes, from the stream opened last.
    static std::int32_t ReadFile(void* self, std::uint8_t* buffer, std::int32_t capacity);
    static std::int32_t RewindFile(void* self);

    std::int32_t id = -1;
    std::shared_ptr<const ResourceSystem::StreamedEntry> file;
    std::unique_ptr<ResourceSystem::EntryStream> stream;
    std::span<const std::uint8_t> rawFile;
    std::size_t texSize = 0;
    /// The texture's memory, which the decoder writes into until the GPU has the texture.
    std::span<std::uint8_t> texturePixels;
    std::uint8_t* rawTexPtr = nullptr;
    /// Where a band of rows is written before it goes to the GPU.
    std::vector<std::uint8_t> band;
    int bandsWritten = 0;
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
