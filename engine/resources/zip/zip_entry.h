#pragma once

#include <cstdint>
#include <string>

namespace DovaDiz::Models
{

enum class CompressionMethod
{
    Unknown,
    Store,
    Deflate,
    BZip2,
    Lzma,
};

enum class DeflateCompressLevel
{
    Undefined,
    Best,
    Fast,
    SuperFast,
    Normal,
};

/// One entry of a ZIP archive.
struct Entry
{
    /// The entry's index in its archive: the fastest way to reach it again.
    std::uint32_t Id = 0;
    /// The path inside the archive, with "/" separators.
    std::string FileName;
    std::int64_t CompressedSize = 0;
    std::int64_t UnCompressedSize = 0;
    bool IsDirectory = false;

    std::string ToString() const;
};

/// An entry together with how it is stored.
struct ExtEntry : Entry
{
    /// `method` and `flags` are the raw fields of the ZIP format.
    ExtEntry(Entry entry, std::string comment, std::uint32_t crc, std::uint16_t method, std::uint16_t flags);

    std::string Comment;
    std::uint32_t Crc = 0;
    CompressionMethod Compression = CompressionMethod::Unknown;
    DeflateCompressLevel DeflateLevel = DeflateCompressLevel::Undefined;
    bool Encrypted = false;

    std::string ToString() const;
};

/// Whether an entry whose packed bytes are `packed` can unpack to `size`: a damaged header can claim any size, but
/// deflate never packs bytes tighter than 1032 to 1, and no entry is read whole past 2 GiB. Bound `packed` by the
/// archive's own length, for its header can lie about that too.
bool IsPlausibleSize(std::uint64_t packed, std::uint64_t size);

} // namespace DovaDiz::Models
