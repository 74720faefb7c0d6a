#include "engine/resources/textures/pvr_reader.h"

namespace OrvelEngine::TextureReaders
{

namespace
{

constexpr std::size_t PixelFormatOffset = 8;
constexpr std::size_t HeightOffset = 24;
constexpr std::size_t WidthOffset = 28;
constexpr std::size_t MetaDataSizeOffset = 48;

template <class T>
T ReadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    T value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
    {
        value = value << 8 | bytes[offset + i];
    }
    return value;
}

/// Nothing when the header promises more than the file holds, or an impossible size.
std::optional<TextureRawDataInfo> Unpack(std::span<const std::uint8_t> bytes, const PvrHeader& header,
                                         TextureFormat format)
{
    const auto isSide = [](std::uint32_t side) { return side >= 1 && side <= MaxImageSide; };
    if (!isSide(header.u32Width) || !isSide(header.u32Height))
    {
        return std::nullopt;
    }
    const auto width = static_cast<int>(header.u32Width);
    const auto height = static_cast<int>(header.u32Height);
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
    if (bytes.size() < PvrHeaderSize || ReadLittleEndian<std::uint32_t>(bytes, 0) != PvrSignature)
    {
        return std::nullopt;
    }
    return PvrHeader{.u64PixelFormat = ReadLittleEndian<std::uint64_t>(bytes, PixelFormatOffset),
                     .u32Height = ReadLittleEndian<std::uint32_t>(bytes, HeightOffset),
                     .u32Width = ReadLittleEndian<std::uint32_t>(bytes, WidthOffset),
                     .u32MetaDataSize = ReadLittleEndian<std::uint32_t>(bytes, MetaDataSizeOffset)};
}

std::optional<TextureFormat> PvrHeader::EngineTextureFormat() const
{
    switch (u64PixelFormat)
    {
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
