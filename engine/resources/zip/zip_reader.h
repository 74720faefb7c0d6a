#pragma once

#include "engine/resources/zip/zip_entry.h"
#include "engine/resources/zip/zip_error.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_file;

namespace DovaDiz
{

class FileWindow;

/// One entry of an open archive, read front to back a part at a time. Its reader must outlive it and serve nothing
/// else meanwhile.
class ZipEntryReader
{
public:
    explicit ZipEntryReader(zip_file* file) : file(file) {}
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;

    /// Fills the buffer with the next bytes and tells how many it took, fewer only at the end. Nothing for a failure,
    /// such as bytes that do not unpack or whose checksum does not match once the end is reached.
    std::optional<std::size_t> Read(std::span<std::uint8_t> buffer);

private:
    zip_file* file;
};

/// Reads a ZIP archive held in a file, in memory, or stored uncompressed inside another archive file.
/// Nothing throws: a failure is one error line and a false or empty result. One reader serves one thread at a time.
class ZipReader
{
public:
    static constexpr std::uint64_t NoSizeLimit = std::numeric_limits<std::uint64_t>::max();

    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    /// Every open first lets go of the archive that was open before.
    bool OpenFile(const std::string& path);
    /// Keeps the bytes for as long as the archive is open.
    bool OpenBuffer(std::vector<std::uint8_t> bytes);
    /// Reads the memory in place; the caller keeps it valid.
    bool OpenBuffer(const void* memory, std::size_t length);

    /// Opens an entry that is itself an archive, stored without compression, in place. This reader must have been
    /// opened from a file; the new one is independent of it.
    std::unique_ptr<ZipReader> CreateReaderFromStoredZipFile(std::uint32_t entryId);
    std::unique_ptr<ZipReader> CreateReaderFromStoredZipFile(const Models::Entry& entry);

    /// The listings are in archive order. Entries that cannot be extracted are logged and left out, and the "Files"
    /// forms leave out directories too.
    std::vector<Models::Entry> GetEntries();
    std::vector<Models::Entry> GetFiles();
    std::vector<Models::ExtEntry> GetExtEntries();
    std::vector<Models::ExtEntry> GetExtFiles();
    std::uint64_t GetNumberEntries();
    std::uint64_t GetNumberFiles();

    /// A name that is not in the archive gives nothing, without a log line.
    std::optional<Models::ExtEntry> LocateEntry(const std::string& name, bool ignoreCase = true);
    std::optional<Models::ExtEntry> LocateEntry(std::uint32_t entryId);

    /// Null, with one error line, when the entry cannot be opened.
    std::unique_ptr<ZipEntryReader> OpenEntryReader(std::uint32_t entryId);

    /// The buffer must be at least as long as the entry; what lies beyond is left alone.
    bool ReadEntryToMemory(std::uint32_t entryId, std::span<std::uint8_t> buffer);
    bool ReadEntryToMemory(const Models::Entry& entry, std::span<std::uint8_t> buffer);
    /// An entry that says it unpacks to more than `sizeLimit` bytes is refused before the file is touched; one that
    /// unpacks to more than it says is stopped there, and what was written of it removed.
    bool SaveEntryToFile(const Models::Entry& entry, const std::string& path, std::uint64_t sizeLimit = NoSizeLimit);

    /// Extracts everything under the folder. Stops at the first entry that fails or whose name leads out of it.
    bool SaveAll(const std::string& folder, bool withProgress = false);
    /// Files extracted by the running or last `SaveAll` with progress. Any thread may ask.
    int Progress() const;

    void Dispose();

private:
    using ChunkSink = std::function<bool(std::span<const std::uint8_t>)>;

    bool OpenWindow(std::unique_ptr<FileWindow> newWindow);
    bool OpenMemory(const void* memory, std::size_t length);
    void Close();
    bool CheckCreated() const;
    bool CheckEntryId(std::uint32_t entryId);
    bool Fail(MzError error);
    void LogFailure(const std::string& message) const;

    std::uint32_t EntryCount() const;
    std::optional<Models::Entry> DescribeEntry(std::uint32_t entryId);
    std::optional<Models::ExtEntry> Extend(const Models::Entry& entry);
    std::vector<Models::ExtEntry> Extend(const std::vector<Models::Entry>& entries);
    std::optional<std::uint64_t> FindDataOffset(std::uint32_t entryId);
    bool Extract(std::uint32_t entryId, std::span<std::uint8_t> buffer, const ChunkSink& sink);
    bool ExtractToFile(std::uint32_t entryId, const std::filesystem::path& path, std::uint64_t sizeLimit = NoSizeLimit);
    bool ExtractUnder(std::uint32_t entryId, std::string_view name, const std::filesystem::path& folder);

    zip* archive = nullptr;
    std::unique_ptr<FileWindow> window;
    std::vector<std::uint8_t> heldBytes;
    MzError lastError = MzError::NoError;
    std::atomic<int> progress = 0;
    bool disposed = false;
};

} // namespace DovaDiz
