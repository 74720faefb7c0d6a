/*
 * Reads a PVR file into a texture without decoding its pixels. Decode parses the fixed header,
 * maps its pixel format to one of the engine's, and only then lets Unpack check the sizes and copy
 * the pixels out. Each step gives nothing on bad input, and Decode turns that into a logged
 * failure and a null texture.
 */
#include "engine/resources/textures/pvr_reader.h"

namespace OrvelEngine::TextureReaders
{

namespace
{

/// Fills each field in turn with the little-endian number that comes next in the bytes, which must be enough.
template <class... Fields>
void ReadFields(std::span<const std::uint8_t> bytes, Fields&... fields)
{
    // Goes from the field's last byte to its first, so 50 56 52 03 gives 0x03525650. The view is
    // captured by reference and shrinks after each field, and the fold runs left to right, so the
    // order of the arguments is the order in the file.
    const auto read = [&bytes](auto& field) {
        for (std::size_t i = sizeof(field); i-- > 0;)
        {
            field = field << 8 | bytes[i];
        }
        bytes = bytes.subspan(sizeof(field));
    };
    (read(fields), ...);
}

/// Nothing when the header promises more than the file holds, or an impossible size.
std::optional<TextureRawDataInfo> Unpack(std::span<const std::uint8_t> bytes, const PvrHeader& header,
                                         TextureFormat format)
{
    const auto isSide = [](std::uint32_t side) { return side >= 1 && side <= MaxImageSide; };
    // Must come before the casts to int and before RawSize, which both rely on sides within range.
    if (!isSide(header.u32Width) || !isSide(header.u32Height))
    {
        return std::nullopt;
    }
    const auto width = static_cast<int>(header.u32Width);
    const auto height = static_cast<int>(header.u32Height);
    // Added in 64 bits, because a metadata size near the 32-bit limit would wrap. With 15 bytes of
    // metadata the pixels start at 52 + 15 = 67.
    const std::uint64_t start = std::uint64_t{PvrHeader::PvrHeaderSize} + header.u32MetaDataSize;
    const std::size_t size = Texture::RawSize(width, height, format);
    if (start + size > bytes.size())
    {
        return std::nullopt;
    }
    const auto pixels = bytes.subspan(start, size);
    return TextureRawDataInfo{width, height, format, {pixels.begin(), pixels.end()}};
}

} // namespace

std::optional<PvrHeader> PvrHeader::Read(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < PvrHeaderSize)
    {
        return std::nullopt;
    }
    PvrHeader header;
    // Height comes before width here, as it does in the file.
    ReadFields(bytes, header.u32Version, header.u32Flags, header.u64PixelFormat, header.u32ColourSpace,
               header.u32ChannelType, header.u32Height, header.u32Width, header.u32Depth, header.u32NumSurfaces,
               header.u32NumFaces, header.u32MipMapCount, header.u32MetaDataSize);
    return header.u32Version == PvrSignature ? std::optional(header) : std::nullopt;
}

std::optional<TextureFormat> PvrHeader::EngineTextureFormat() const
{
    switch (u64PixelFormat)
    {
    // Zero is a real format, so a zeroed field is not taken as missing.
    case 0:
        return TextureFormat::PvrtcRgb2;
    case 1:
        return TextureFormat::PvrtcRgba2;
    case 2:
        return TextureFormat::PvrtcRgb4;
    case 3:
        return TextureFormat::PvrtcRgba4;
    case 6:
        return TextureFormat::Etc1;
    case 11:
        return TextureFormat::Dxt5;
    case 0x0808080861626772: // The channels "rgba", eight bits each.
        return TextureFormat::Rgba32;
    default:
        return std::nullopt;
    }
}

std::shared_ptr<Texture> PvrReader::Decode(std::span<const std::uint8_t> bytes, const std::string& path) const
{
    const auto header = PvrHeader::Read(bytes);
    const auto format = header ? header->EngineTextureFormat() : std::nullopt;
    // A missing header skips this branch and is reported below, together with sizes that Unpack
    // refuses.
    if (header && (!format || !Texture::Supports(*format)))
    {
        LogFailure(path, "Unsupported texture format for texture: '{0}'!", "Unsupported texture format!");
        return nullptr;
    }
    const auto data = header ? Unpack(bytes, *header, *format) : std::nullopt;
    if (!data)
    {
        LogFailure(path, "Wrong pvr header for texture: '{0}'!", "Wrong pvr header!");
        return nullptr;
    }
    return CreateTextureFromTextureData(*data);
}

} // namespace OrvelEngine::TextureReaders
