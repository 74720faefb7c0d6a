#pragma once

#include "engine/resources/textures/abstract_reader.h"

namespace OrvelEngine::TextureReaders
{

/// The little-endian header of a PVR version 3 file.
struct PvrHeader
{
    static constexpr std::size_t PvrHeaderSize = 52;
    static constexpr std::uint32_t PvrSignature = 0x03525650;

    /// Nothing for bytes that are too few or do not begin with the signature.
    static std::optional<PvrHeader> Read(std::span<const std::uint8_t> bytes);

    /// Nothing for a pixel format that textures do not have.
    std::optional<TextureFormat> EngineTextureFormat() const;

    // In the order of the file.
    std::uint32_t u32Version = 0;
    std::uint32_t u32Flags = 0;
    std::uint64_t u64PixelFormat = 0;
    std::uint32_t u32ColourSpace = 0;
    std::uint32_t u32ChannelType = 0;
    std::uint32_t u32Height = 0;
    std::uint32_t u32Width = 0;
    std::uint32_t u32Depth = 0;
    std::uint32_t u32NumSurfaces = 0;
    std::uint32_t u32NumFaces = 0;
    std::uint32_t u32MipMapCount = 0;
    /// The pixels begin this many bytes after the header.
    std::uint32_t u32MetaDataSize = 0;
};

/// Reads PVR containers, whose pixels go to the GPU as they are stored.
class PvrReader final : public AbstractReader
{
public:
    PvrReader() : AbstractReader("pvr") {}

private:
    std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, const std::string& path) const override;
};

} // namespace OrvelEngine::TextureReaders
