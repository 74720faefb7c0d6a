#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/routines/routine.h"
#include "platform/text/maps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace DovaDiz
{
class ZipEntryReader;
class ZipReader;
} // namespace DovaDiz

namespace OrvelEngine::ResourceSystem
{

class ZipReaderPool;

/// An entry's bytes read front to back, a part at a time, with a reader of its archive to itself.
class EntryStream
{
public:
    EntryStream(std::shared_ptr<DovaDiz::ZipReader> reader, std::unique_ptr<DovaDiz::ZipEntryReader> entry,
                std::uint64_t size);
    ~EntryStream();
    EntryStream(const EntryStream&) = delete;
    EntryStream& operator=(const EntryStream&) = delete;

    /// Fills the buffer with the next bytes and tells how many it took, fewer only at the end. Nothing for a failure:
    /// bytes that cannot be read, that do not match their checksum, or that run on past the entry's size.
    std::optional<std::size_t> Read(std::span<std::uint8_t> buffer);

private:
    std::shared_ptr<DovaDiz::ZipReader> reader;
    std::unique_ptr<DovaDiz::ZipEntryReader> entry;
    std::uint64_t remaining;
    bool ended = false;
};

/// An entry to be read as it is used rather than whole, as a video is while it plays: it holds none of its bytes.
/// It keeps its archive readable for as long as it lives, also once the pack has gone.
class StreamedEntry
{
public:
    StreamedEntry(std::shared_ptr<ZipReaderPool> readers, std::uint32_t id, std::uint64_t size)
        : readers(std::move(readers)), id(id), size(size)
    {
    }

    /// Its bytes, as the archive says.
    std::uint64_t Size() const { return size; }
    /// A stream from the first byte, or null, with one error line, when the archive can no longer be read.
    std::unique_ptr<EntryStream> Open() const;

private:
    std::shared_ptr<ZipReaderPool> readers;
    std::uint32_t id;
    std::uint64_t size;
};

/// An open archive with an index of its files. Entries may be read from several threads at once.
/// The `Get` forms log an entry that cannot be read; the `TryGet` forms are silent about a missing one.
class ZipPack
{
public:
    /// Both log why they give null.
    static std::shared_ptr<ZipPack> OpenFromPath(const std::string& path, bool ignoreCase = true);
    static std::shared_ptr<ZipPack> OpenFromMemory(std::string name, std::vector<std::uint8_t> bytes,
                                                   bool ignoreCase = true);

    /// Opens an entry that is itself an archive, stored without compression, in place. A name that is not in this
    /// pack gives null without a log line.
    std::shared_ptr<ZipPack> OpenFromUncompressedZipPack(std::string_view entryName) const;

    const std::string& Name() const { return name; }
    /// The archive's file, or its entry name in the outer archive; empty for a pack in memory.
    const std::string& Path() const { return path; }

    /// The files, in archive order.
    const std::vector<std::string>& EntriesNames() const { return entriesNames; }
    bool HasEntry(std::string_view entryName) const;

    std::optional<std::vector<std::uint8_t>> GetEntryData(std::string_view entryName) const;
    std::optional<std::vector<std::uint8_t>> TryGetEntryData(std::string_view entryName) const;
    /// The entry, to be read a part at a time. Null for a name that is not in this pack, without a log line, and for
    /// one that claims more bytes than the archive could hold, with one.
    std::shared_ptr<const StreamedEntry> TryGetEntryStream(std::string_view entryName) const;

    /// ASCII only: every other byte becomes "?". Read UTF-8 texts as data.
    std::optional<std::string> GetEntryString(std::string_view entryName) const;
    std::optional<std::string> TryGetEntryString(std::string_view entryName) const;

    /// The lines that are not empty, untrimmed. ASCII, unless the entry begins with a byte-order mark.
    std::optional<std::vector<std::string>> GetEntryStrings(std::string_view entryName) const;
    std::optional<std::vector<std::string>> TryGetEntryStrings(std::string_view entryName) const;

    /// Extracts every file on a worker, reporting the share done once a frame. Tells whether all were extracted.
    Routine<bool> ExtractAll(std::string destination, Callback<void(float)> onProgress = {}) const;

    /// Closes the archive's idle readers. The pack stays usable.
    void Dispose();

private:
    struct EntryInfo
    {
        std::uint32_t id = 0;
        std::int64_t size = 0;
        std::int64_t compressedSize = 0;
    };

    static std::shared_ptr<ZipPack> Open(std::string name, std::string path, std::shared_ptr<ZipReaderPool> readers,
                                         bool ignoreCase);
    bool BuildIndex();
    /// The entry of that name, unless it claims a size that the archive cannot hold, which is logged.
    const EntryInfo* FindPlausible(std::string_view entryName) const;
    std::string IndexKey(std::string_view entryName) const;

    std::string name;
    std::string path;
    bool ignoreNameCase = true;
    std::shared_ptr<ZipReaderPool> readers;
    StringMap<EntryInfo> entries;
    std::vector<std::string> entriesNames;
};

} // namespace OrvelEngine::ResourceSystem
