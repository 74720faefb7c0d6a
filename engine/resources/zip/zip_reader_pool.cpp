/*
 * Lends out readers of one archive and takes them back for reuse. The factories capture what is
 * needed to open one more reader; Get prefers an idle reader, falls back on that opener, and wraps
 * the result in a shared pointer whose deleter hands it to Release. The mutex guards the idle list
 * alone.
 */
#include "engine/resources/zip/zip_reader_pool.h"

#include "platform/os/files.h"

namespace OrvelEngine::ResourceSystem
{

using DovaDiz::ZipReader;

std::shared_ptr<ZipReaderPool> ZipReaderPool::ForFile(std::string path)
{
    const auto size = static_cast<std::uint64_t>(Platform::Files::Size(path).value_or(0));
    return std::make_shared<ZipReaderPool>(size, [path = std::move(path)] {
        auto reader = std::make_unique<ZipReader>();
        return reader->OpenFile(path) ? std::move(reader) : nullptr;
    });
}

std::shared_ptr<ZipReaderPool> ZipReaderPool::ForMemory(std::vector<std::uint8_t> bytes)
{
    const std::uint64_t size = bytes.size();
    return std::make_shared<ZipReaderPool>(size, [bytes = std::move(bytes)] {
        auto reader = std::make_unique<ZipReader>();
        // The reader works on these bytes in place. They live in the opener, and so in the pool,
        // which a lent reader keeps alive through its deleter.
        return reader->OpenBuffer(bytes.data(), bytes.size()) ? std::move(reader) : nullptr;
    });
}

std::shared_ptr<ZipReaderPool> ZipReaderPool::ForStoredEntry(std::shared_ptr<ZipReaderPool> outer,
                                                             std::uint32_t entryId)
{
    // Taken before outer is moved into the lambda. A stored entry is not compressed, so the
    // archive around it bounds its size.
    const std::uint64_t outerSize = outer->SizeBound();
    return std::make_shared<ZipReaderPool>(outerSize, [outer = std::move(outer), entryId] {
        const auto outerReader = outer->Get();
        return outerReader ? outerReader->CreateReaderFromStoredZipFile(entryId) : nullptr;
    });
}

ZipReaderPool::ZipReaderPool(std::uint64_t sizeBound, Opener open) : sizeBound(sizeBound), open(std::move(open)) {}

std::shared_ptr<ZipReader> ZipReaderPool::Get()
{
    auto reader = TakeIdle();
    if (!reader)
    {
        // Runs without the lock, so a slow open does not hold up other threads.
        reader = open();
    }
    if (!reader)
    {
        return nullptr;
    }
    return {reader.release(),
            [pool = shared_from_this()](ZipReader* used) { pool->Release(std::unique_ptr<ZipReader>(used)); }};
}

void ZipReaderPool::DisposeAllReaders()
{
    // Readers on loan are not touched; they join the idle list when their users let go.
    const std::scoped_lock lock(mutex);
    idleReaders.clear();
}

std::unique_ptr<ZipReader> ZipReaderPool::TakeIdle()
{
    const std::scoped_lock lock(mutex);
    if (idleReaders.empty())
    {
        return nullptr;
    }
    auto reader = std::move(idleReaders.back());
    idleReaders.pop_back();
    return reader;
}

void ZipReaderPool::Release(std::unique_ptr<ZipReader> reader)
{
    const std::scoped_lock lock(mutex);
    idleReaders.push_back(std::move(reader));
}

} // namespace OrvelEngine::ResourceSystem
