#pragma once

#include "engine/core/vocabulary.h"
#include "engine/resources/zip/zip_reader.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

/// The readers of one archive. Each user takes a reader of its own, so several threads can read at once.
class ZipReaderPool : public std::enable_shared_from_this<ZipReaderPool>
{
public:
    /// Opens one more reader, or gives null. Called on any thread.
    using Opener = std::function<std::unique_ptr<DovaDiz::ZipReader>()>;

    static std::shared_ptr<ZipReaderPool> ForFile(std::string path);
    static std::shared_ptr<ZipReaderPool> ForMemory(std::vector<std::uint8_t> bytes);
    static std::shared_ptr<ZipReaderPool> ForStoredEntry(std::shared_ptr<ZipReaderPool> outer, std::uint32_t entryId);

    ZipReaderPool(std::uint64_t sizeBound, Opener open);

    /// The archive is no longer than this many bytes.
    std::uint64_t SizeBound() const { return sizeBound; }

    /// An idle reader or a new one; null when none can be opened. Letting go of it gives it back to the pool.
    std::shared_ptr<DovaDiz::ZipReader> Get();

    /// Closes the idle readers. The pool stays usable and opens new ones as they are needed.
    void DisposeAllReaders();

private:
    std::unique_ptr<DovaDiz::ZipReader> TakeIdle();
    void Release(std::unique_ptr<DovaDiz::ZipReader> reader);

    std::uint64_t sizeBound;
    Opener open;
    std::mutex mutex;
    std::vector<std::unique_ptr<DovaDiz::ZipReader>> idleReaders;
};

} // namespace OrvelEngine::ResourceSystem
