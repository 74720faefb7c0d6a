/*
 * Describes ZIP entries: translates the raw method and flag fields into enums, formats entries as
 * text, and judges whether a claimed size is believable.
 */
#include "engine/resources/zip/zip_entry.h"

#include "platform/text/enum_names.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <limits>

namespace DovaDiz::Models
{

namespace
{

constexpr std::uint16_t EncryptedFlag = 1;

CompressionMethod MethodOf(std::uint16_t method)
{
    switch (method)
    {
    case ZIP_CM_STORE:
        return CompressionMethod::Store;
    case ZIP_CM_DEFLATE:
        return CompressionMethod::Deflate;
    case ZIP_CM_BZIP2:
        return CompressionMethod::BZip2;
    case ZIP_CM_LZMA:
        return CompressionMethod::Lzma;
    default:
        return CompressionMethod::Unknown;
    }
}

/// Bits 1 and 2 of a deflated entry's flags tell how hard its writer tried.
DeflateCompressLevel LevelOf(std::uint16_t flags)
{
    constexpr std::array Levels = {DeflateCompressLevel::Normal, DeflateCompressLevel::Best, DeflateCompressLevel::Fast,
                                   DeflateCompressLevel::SuperFast};
    // Dropping bit 0 and keeping the next two gives the index: flags 0 is Normal, 2 is Best, 4 is
    // Fast and 6 is SuperFast.
    return Levels[(flags >> 1) % Levels.size()];
}

} // namespace

std::string Entry::ToString() const
{
    return IsDirectory ? FileName : fmt::format("{} [{}/{}]", FileName, CompressedSize, UnCompressedSize);
}

// DeflateLevel reads Compression, so Compression must stay declared before it in the struct:
// members are initialised in the order of declaration.
ExtEntry::ExtEntry(Entry entry, std::string comment, std::uint32_t crc, std::uint16_t method, std::uint16_t flags)
    : Entry(std::move(entry)), Comment(std::move(comment)), Crc(crc), Compression(MethodOf(method)),
      DeflateLevel(Compression == CompressionMethod::Deflate ? LevelOf(flags) : DeflateCompressLevel::Undefined),
      Encrypted((flags & EncryptedFlag) != 0)
{
}

// Hides the base version rather than overriding it, so a call through an Entry reference gives the
// shorter text.
std::string ExtEntry::ToString() const
{
    if (IsDirectory)
    {
        return FileName;
    }
    return fmt::format("{} {} {}", Entry::ToString(), Platform::EnumName(Compression),
                       Platform::EnumName(DeflateLevel));
}

bool IsPlausibleSize(std::uint64_t packed, std::uint64_t size)
{
    constexpr std::uint64_t BestCompression = 1032;
    // Ten packed bytes allow up to 10320, and zero packed bytes allow only an empty entry. The 2
    // GiB cap takes over for large ones.
    return size <= std::min<std::uint64_t>(std::numeric_limits<std::int32_t>::max(), packed * BestCompression);
}

} // namespace DovaDiz::Models
