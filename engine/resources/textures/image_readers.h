#pragma once

#include "engine/resources/textures/abstract_reader.h"

// The readers of the formats that are decoded to plain pixels.

namespace OrvelEngine::TextureReaders
{

/// Reads PNG, and JPEG too.
class PngReader final : public AbstractReader
{
public:
    PngReader() : AbstractReader("png") {}

    /// A picture decoded for a texture, and the size of the whole picture that it stands for: twice its own for a
    /// halved copy, also once that is reduced.
    struct DecodedPicture
    {
        Bitmap pixels;
        int wholeWidth = 0;
        int wholeHeight = 0;
    };

    /// Whether Prepare reduces a halved copy decoded to `picture`.
    static bool ReducesHalved(const Bitmap& picture, float heldScale);
    /// What a texture is made of: a halved copy reduced to the size that its art is held at. Any thread may do it.
    static DecodedPicture Prepare(Bitmap picture, TextureDecoding decoding, float heldScale);
    /// The texture that `decoding` makes of a prepared picture, the same as of the picture's bytes. Null, after an
    /// error line naming `path`, for a halved copy that halving could not have made.
    std::shared_ptr<Texture> FromPicture(DecodedPicture picture, TextureDecoding decoding, float heldScale,
                                         const std::string& path) const;

private:
    std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, const std::string& path) const override;
    std::shared_ptr<Texture> DecodeWithoutFinestLevel(std::span<const std::uint8_t> bytes,
                                                      const std::string& path) const override;
    std::shared_ptr<Texture> DecodeHalved(std::span<const std::uint8_t> bytes, const std::string& path) const override;
    /// Reads a plain picture on a worker, and reduces it there, and uploads a large one in a frame of its own.
    Routine<std::shared_ptr<Texture>> DecodeOverFrames(std::span<const std::uint8_t> bytes, TextureDecoding decoding,
                                                       std::string path, float heldScale) const override;
};

/// Reads JNG, and plain JPEG as a JNG without alpha.
class JngReader final : public AbstractReader
{
public:
    JngReader() : AbstractReader("jng") {}

    /// The pixels without the texture.
    Routine<std::optional<TextureRawDataInfo>> LoadTextureDataAsync(std::string texturePath,
                                                                    bool supressNotFound) const;

private:
    std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, const std::string& path) const override;
    std::optional<TextureRawDataInfo> DecompressTexture(std::span<const std::uint8_t> bytes,
                                                        const std::string& path) const;
};

/// Reads WebP. Its paths are files on disk, not assets of the bundles.
class WebpReader final : public AbstractReader
{
public:
    WebpReader() : AbstractReader("webp") {}

private:
    std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, const std::string& path) const override;
    FileBytes ReadFile(const std::string& path) const override;
    Routine<FileBytes> ReadFileAsync(std::string path) const override;
};

} // namespace OrvelEngine::TextureReaders
