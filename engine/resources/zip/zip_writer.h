#pragma once

#include "engine/resources/zip/zip_error.h"

#include <cstdint>
#include <deque>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_source;

namespace DovaDiz
{

/// Builds a ZIP archive in memory or in a file. Nothing throws: a failure is one error line and a false or empty
/// result. What is added is copied at once, so its source may go away before the archive is complete.
class ZipWriter
{
public:
    static constexpr int StoreLevel = 0;
    static constexpr int DefaultLevel = -1;
    static constexpr int BestLevel = 9;

    /// An archive in memory, completed by `FinalizeArchiveInMemory`.
    ZipWriter();
    /// An archive file, completed by `Dispose` or by the destructor.
    explicit ZipWriter(const std::string& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    /// Applies to the entries added afterwards: 0 stores them, 1 to 9 deflate.
    void SetCompressLevel(int level);

    bool AddBuffer(const std::string& nameInArchive, std::span<const std::uint8_t> bytes);
    bool AddBuffer(const std::string& nameInArchive, std::string_view text);
    bool AddFile(const std::string& sourcePath, const std::string& nameInArchive);

    std::optional<std::vector<std::uint8_t>> FinalizeArchiveInMemory();

    /// True when this call completed a file archive.
    bool Dispose();

private:
    bool Begin();
    bool CheckCreated() const;
    MzError Add(const std::string& name, std::string contents);
    std::optional<std::vector<std::uint8_t>> Finish();
    bool FinishFile();

    zip* archive = nullptr;
    zip_source* output = nullptr;
    /// libzip reads its sources only when the archive is closed.
    std::deque<std::string> pendingContents;
    /// The archive file's; empty in memory.
    std::string path;
    std::ofstream file;
    int compressLevel = DefaultLevel;
    MzError lastError = MzError::NoError;
    bool inMemory = false;
    bool finalized = false;
    bool disposed = false;
};

} // namespace DovaDiz
