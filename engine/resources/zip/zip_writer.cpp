/*
 * Collects entries in a libzip archive that is built in a memory buffer, whether the result is
 * wanted as bytes or as a file. Begin sets up the buffer, Add queues contents, and Finish closes
 * the archive and reads the finished bytes back. FinalizeArchiveInMemory hands these bytes to the
 * caller, while Dispose writes them to the file through FinishFile. The queued contents must stay
 * in place until the archive is closed or discarded, because libzip reads them only then.
 */
#include "engine/resources/zip/zip_writer.h"

#include "platform/os/files.h"
#include "platform/os/write_steps.h"

#include <zip.h>

#include <algorithm>
#include <utility>

namespace DovaDiz
{

namespace
{

constexpr std::string_view ClassName = "ZipWriter";

/// libzip writes nothing for an archive without entries, where other programs expect the closing record.
std::vector<std::uint8_t> EmptyArchive()
{
    // The 4 signature bytes are followed by 18 zero bytes: no entries, no directory and no
    // comment.
    constexpr std::size_t ClosingRecordSize = 22;
    std::vector<std::uint8_t> record = {'P', 'K', 5, 6};
    record.resize(ClosingRecordSize);
    return record;
}

std::optional<std::vector<std::uint8_t>> ReadSource(zip_source_t* source)
{
    zip_stat_t stat;
    if (zip_source_stat(source, &stat) != 0 || zip_source_open(source) != 0)
    {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(stat.size);
    // A failed read gives -1 and a short one gives fewer bytes, so both count as not whole.
    const bool whole = zip_source_read(source, bytes.data(), bytes.size()) == std::ssize(bytes);
    zip_source_close(source);
    return whole ? std::optional(std::move(bytes)) : std::nullopt;
}

} // namespace

ZipWriter::ZipWriter() : inMemory(true)
{
    if (!Begin())
    {
        // Keeps Dispose from completing or complaining about an archive that never began. Add is
        // refused through the null archive.
        finalized = true;
        LogCodedError(ClassName, MzError::AllocFailed, "Can't create zip in memory!");
    }
}

ZipWriter::ZipWriter(const std::string& path) : path(path)
{
    {
        const Platform::WriteSteps::Step step(Platform::WriteSteps::Kind::Truncate, path);
        // Truncates at once: an existing file loses its contents here, before any entry is added.
        file.open(path, std::ios::binary | std::ios::trunc);
    }
    if (!file || !Begin())
    {
        finalized = true;
        LogCodedError(ClassName, MzError::FileOpenFailed, "Can't open file '" + path + "'!");
    }
}

ZipWriter::~ZipWriter()
{
    Dispose();
}

// On success the buffer has two references, the archive's and this writer's. On failure the
// archive has taken none, and Dispose releases the writer's own.
bool ZipWriter::Begin()
{
    output = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    archive = output ? zip_open_from_source(output, ZIP_TRUNCATE, nullptr) : nullptr;
    if (archive)
    {
        // Closing the archive frees its source, and the finished bytes are read from it afterwards.
        zip_source_keep(output);
    }
    return archive != nullptr;
}

void ZipWriter::SetCompressLevel(int level)
{
    if (CheckCreated())
    {
        // Out of range levels are pulled to the nearest end: 12 becomes 9, and -5 becomes -1, the
        // default.
        compressLevel = std::clamp(level, DefaultLevel, BestLevel);
    }
}

bool ZipWriter::AddBuffer(const std::string& nameInArchive, std::span<const std::uint8_t> bytes)
{
    return AddBuffer(nameInArchive, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool ZipWriter::AddBuffer(const std::string& nameInArchive, std::string_view text)
{
    if (!CheckCreated())
    {
        return false;
    }
    const MzError error = Add(nameInArchive, std::string(text));
    if (error != MzError::NoError)
    {
        LogCodedError(ClassName, error, "Can't add buffer to archive!");
    }
    return error == MzError::NoError;
}

bool ZipWriter::AddFile(const std::string& sourcePath, const std::string& nameInArchive)
{
    if (!CheckCreated())
    {
        return false;
    }
    auto contents = Platform::Files::ReadText(sourcePath);
    const MzError error = contents ? Add(nameInArchive, std::move(*contents)) : MzError::FileOpenFailed;
    if (error != MzError::NoError)
    {
        LogCodedError(ClassName, error, "Can't add file to archive '" + sourcePath + "'!");
    }
    return error == MzError::NoError;
}

MzError ZipWriter::Add(const std::string& name, std::string contents)
{
    if (!archive)
    {
        return MzError::InvalidParameter;
    }
    if (name.empty() || name.starts_with('/'))
    {
        return MzError::InvalidFilename;
    }

    // A deque leaves its other elements where they are when one is added or removed at the end. In
    // a vector, growth would move short strings along with their characters, and earlier sources
    // would point at freed memory.
    const std::string& held = pendingContents.emplace_back(std::move(contents));
    // The final 0 tells libzip not to free the bytes, which belong to pendingContents.
    zip_source_t* source = zip_source_buffer(archive, held.data(), held.size(), 0);
    const zip_int64_t id = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_GUESS) : -1;
    // A name already in the archive ends up here too, since overwriting was not asked for. The
    // source still belongs to the caller after a failed add, and goes before the bytes it points
    // to.
    if (id < 0)
    {
        zip_source_free(source);
        pendingContents.pop_back();
        return ErrorFromLibrary(zip_error_code_zip(zip_get_error(archive)));
    }

    constexpr int NormalLevel = 6;
    // The default -1 becomes 6, 0 selects storing, and 1 to 9 go to deflate unchanged.
    const int level = compressLevel == DefaultLevel ? NormalLevel : compressLevel;
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(id),
                             level == StoreLevel ? ZIP_CM_STORE : ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level));
    return MzError::NoError;
}

std::optional<std::vector<std::uint8_t>> ZipWriter::FinalizeArchiveInMemory()
{
    if (!CheckCreated())
    {
        return std::nullopt;
    }
    if (finalized)
    {
        LogPlainError(ClassName, "Memory archive is already finalized!");
        return std::nullopt;
    }
    // Stands when Finish is not run, as for a file archive, or returns early because there is no
    // archive. Finish replaces it for later failures.
    lastError = MzError::InvalidParameter;
    auto bytes = inMemory ? Finish() : std::nullopt;
    if (!bytes)
    {
        LogCodedError(ClassName, lastError, "Can't finalize archive in memory!");
    }
    finalized = bytes.has_value();
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ZipWriter::Finish()
{
    if (!archive)
    {
        return std::nullopt;
    }
    // A failed close leaves the archive open, so the pointer is kept for Dispose to discard. A
    // successful one frees it, and the pointer must be cleared.
    if (zip_close(archive) != 0)
    {
        lastError = ErrorFromLibrary(zip_error_code_zip(zip_get_error(archive)));
        return std::nullopt;
    }
    archive = nullptr;
    // The error to report if the closed archive cannot be read back.
    lastError = MzError::InternalError;
    return pendingContents.empty() ? EmptyArchive() : ReadSource(output);
}

bool ZipWriter::FinishFile()
{
    if (const auto bytes = Finish())
    {
        {
            const Platform::WriteSteps::Step step(Platform::WriteSteps::Kind::Write, path);
            file.write(reinterpret_cast<const char*>(bytes->data()), std::ssize(*bytes));
            // Closing flushes what is still buffered, so the stream is tested only afterwards; a
            // full disk may show up no earlier.
            file.close();
        }
        if (file)
        {
            return true;
        }
        lastError = MzError::FileWriteFailed;
    }
    LogCodedError(ClassName, lastError, "Can't finalize file archive!");
    return false;
}

bool ZipWriter::Dispose()
{
    // Makes a second call harmless, such as the destructor's after an explicit Dispose.
    if (std::exchange(disposed, true))
    {
        return false;
    }
    if (!finalized && inMemory)
    {
        LogPlainError(ClassName, "Memory archive is not finalized!");
    }
    const bool completed = !finalized && !inMemory && FinishFile();

    if (archive)
    {
        // Discarding drops the queued entries without writing them. It comes before
        // pendingContents is cleared, because their sources point into those strings.
        zip_discard(std::exchange(archive, nullptr));
    }
    zip_source_free(std::exchange(output, nullptr));
    pendingContents.clear();
    return completed;
}

bool ZipWriter::CheckCreated() const
{
    if (disposed)
    {
        LogPlainError(ClassName, "Writer is not created!");
    }
    return !disposed;
}

} // namespace DovaDiz
