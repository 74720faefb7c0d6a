#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/routines/routine.h"
#include "platform/text/maps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

class ZipReaderPool;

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
    };

    static std::shared_ptr<ZipPack> Open(std::string name, std::string path, std::shared_ptr<ZipReaderPool> readers,
                                         bool ignoreCase);
    bool BuildIndex();
    std::string IndexKey(std::string_view entryName) const;

    std::string name;
    std::string path;
    bool ignoreNameCase = true;
    std::shared_ptr<ZipReaderPool> readers;
    StringMap<EntryInfo> entries;
    std::vector<std::string> entriesNames;
};

} // namespace OrvelEngine::ResourceSystem
