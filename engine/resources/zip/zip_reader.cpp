/*
 * Reads archives through libzip, from a window on a file or from memory, and unpacks entries to
 * memory, to files or as a stream. An Open call first closes what was open; later calls use that
 * archive and address entries by their index in it. ReadEntryToMemory and the saving methods share
 * Extract, which checks size and checksum, while OpenEntryReader hands out a reader that leaves
 * both to its user. Failures are stored in lastError by Fail, and LogFailure then prints that
 * code, so the two must run in this order. One libzip archive must not be used by several threads
 * at once.
 */
#include "engine/resources/zip/zip_reader.h"

#include "engine/resources/zip/file_window.h"
#include "platform/os/files.h"
#include "platform/os/write_steps.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <limits>

namespace DovaDiz
{

using Models::Entry;
using Models::ExtEntry;

namespace
{

constexpr std::string_view ClassName = "ZipReader";
// The most that is held in memory while saving: an entry of 150,000 bytes is written as 65,536,
// 65,536 and 18,928.
constexpr std::size_t FileChunkSize = 64 * 1024;

using OpenEntry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

/// Takes the source over, whether or not it holds an archive.
zip_t* OpenSource(zip_source_t* source, zip_error_t& error)
{
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive)
    {
        // An archive that opened owns its source and frees it when closed. After a failure the
        // source is still ours, and freeing a null one does nothing.
        zip_source_free(source);
    }
    return archive;
}

MzError TakeError(zip_error_t& error)
{
    // The code must be read before zip_error_fini clears the error. The callers do this on success
    // too, which replaces the code of an earlier failure.
    const MzError code = ErrorFromLibrary(zip_error_code_zip(&error));
    zip_error_fini(&error);
    return code;
}

bool IsDirectoryName(std::string_view name)
{
    return name.ends_with('/');
}

bool IsSupported(const zip_stat_t& stat)
{
    // Entry keeps sizes as signed 64-bit numbers, so anything larger would turn negative in
    // DescribeEntry.
    constexpr auto MaxSize = static_cast<zip_uint64_t>(std::numeric_limits<std::int64_t>::max());
    return stat.encryption_method == ZIP_EM_NONE && zip_compression_method_supported(stat.comp_method, 0) &&
           stat.size <= MaxSize && stat.comp_size <= MaxSize;
}

/// libzip tells an entry's general-purpose flags only as attributes of a source over it.
std::uint16_t GeneralFlags(zip_t* archive, std::uint32_t entryId)
{
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> source(
        zip_source_zip(archive, archive, entryId, 0, 0, -1), zip_source_free);
    zip_file_attributes_t attributes;
    if (!source || zip_source_get_file_attributes(source.get(), &attributes) != 0)
    {
        return 0;
    }
    return attributes.general_purpose_bit_flags;
}

} // namespace

ZipEntryReader::~ZipEntryReader()
{
    // Closing goes through libzip, so this object must be destroyed before the ZipReader that
    // opened it.
    zip_fclose(file);
}

std::optional<std::size_t> ZipEntryReader::Read(std::span<std::uint8_t> buffer)
{
    std::size_t filled = 0;
    while (filled < buffer.size())
    {
        // One call may return less than asked, so it repeats until the buffer is full or the data
        // ends. Fewer bytes than asked therefore means the end, and an error discards the count of
        // what was already filled.
        const zip_int64_t count = zip_fread(file, buffer.data() + filled, buffer.size() - filled);
        if (count < 0)
        {
            return std::nullopt;
        }
        if (count == 0)
        {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    return filled;
}

ZipReader::ZipReader() = default;

ZipReader::~ZipReader()
{
    Close();
}

bool ZipReader::OpenFile(const std::string& path)
{
    if (!CheckCreated())
    {
        return false;
    }
    // The earlier archive is gone even if the new one can't be opened.
    Close();
    if (!OpenWindow(FileWindow::Open(path)))
    {
        LogFailure("Unable open zip file '" + path + "'");
        return false;
    }
    return true;
}

bool ZipReader::OpenBuffer(std::vector<std::uint8_t> bytes)
{
    if (!OpenBuffer(bytes.data(), bytes.size()))
    {
        return false;
    }
    // Moving a vector leaves its elements where they are, so the address libzip was given stays
    // valid. It has to come after the call above, whose Close empties heldBytes.
    heldBytes = std::move(bytes);
    return true;
}

// Borrows the memory without copying it: the caller must keep it in place until this reader is
// closed.
bool ZipReader::OpenBuffer(const void* memory, std::size_t length)
{
    if (!CheckCreated())
    {
        return false;
    }
    Close();
    if (!OpenMemory(memory, length))
    {
        LogFailure("Unable open buffer");
        return false;
    }
    return true;
}

bool ZipReader::OpenWindow(std::unique_ptr<FileWindow> newWindow)
{
    if (!newWindow)
    {
        return Fail(MzError::FileOpenFailed);
    }
    // libzip would take no bytes at all for an empty archive.
    if (newWindow->Length() == 0)
    {
        return Fail(MzError::NotAnArchive);
    }
    zip_error_t error;
    zip_error_init(&error);
    // The same error object serves both steps. If no source could be made, OpenSource leaves it
    // alone, and it still tells why.
    archive = OpenSource(newWindow->CreateSource(error), error);
    lastError = TakeError(error);
    if (archive)
    {
        // Kept as long as the archive: libzip reads through it, and FindDataOffset asks it where a
        // read took place.
        window = std::move(newWindow);
    }
    return archive != nullptr;
}

bool ZipReader::OpenMemory(const void* memory, std::size_t length)
{
    if (length == 0)
    {
        return Fail(MzError::NotAnArchive);
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the memory, which belongs to the caller or to heldBytes.
    archive = OpenSource(zip_source_buffer_create(memory, length, 0, &error), error);
    lastError = TakeError(error);
    return archive != nullptr;
}

std::unique_ptr<ZipReader> ZipReader::CreateReaderFromStoredZipFile(const Entry& entry)
{
    return CreateReaderFromStoredZipFile(entry.Id);
}

std::unique_ptr<ZipReader> ZipReader::CreateReaderFromStoredZipFile(std::uint32_t entryId)
{
    if (!CheckCreated())
    {
        return nullptr;
    }
    // Only an archive opened from a file has a window. The new reader gets one as well, so
    // archives can be nested further.
    if (!window)
    {
        LogPlainError(ClassName, "Parent zip file path is null or empty");
        return nullptr;
    }
    if (!CheckEntryId(entryId))
    {
        return nullptr;
    }

    zip_stat_t stat;
    // Only a stored entry lies in the file byte for byte, so only then can a narrower window show
    // it as an archive: data of 500 bytes found at offset 1000 becomes the window of those 500
    // bytes.
    if (zip_stat_index(archive, entryId, 0, &stat) == 0 && stat.comp_method == ZIP_CM_STORE)
    {
        const auto offset = FindDataOffset(entryId);
        auto reader = std::make_unique<ZipReader>();
        if (offset && reader->OpenWindow(window->Narrow(*offset, stat.size)))
        {
            return reader;
        }
    }
    LogPlainError(ClassName, "Can't create reader from store zip file");
    return nullptr;
}

/// libzip does not say where an entry's data begins, so read its first byte and see where that came from.
std::optional<std::uint64_t> ZipReader::FindDataOffset(std::uint32_t entryId)
{
    const OpenEntry file(zip_fopen_index(archive, entryId, 0), zip_fclose);
    std::uint8_t firstByte = 0;
    // An empty entry has no first byte, so it has no offset either and can't be opened as an
    // archive.
    if (!file || zip_fread(file.get(), &firstByte, 1) != 1)
    {
        return std::nullopt;
    }
    return window->LastReadOffset();
}

std::vector<Entry> ZipReader::GetEntries()
{
    std::vector<Entry> entries;
    if (!CheckCreated())
    {
        return entries;
    }
    if (!archive)
    {
        LogCodedError(ClassName, MzError::InvalidParameter, "Unable goto first entry");
        return entries;
    }
    entries.reserve(EntryCount());
    // An entry that can't be described is logged and skipped, so an Id isn't a position in the
    // result: if entry 1 of three is encrypted, the Ids are 0 and 2.
    for (std::uint32_t id = 0; id < EntryCount(); ++id)
    {
        if (auto entry = DescribeEntry(id))
        {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

std::vector<Entry> ZipReader::GetFiles()
{
    auto entries = GetEntries();
    std::erase_if(entries, [](const Entry& entry) { return entry.IsDirectory; });
    return entries;
}

std::vector<ExtEntry> ZipReader::GetExtEntries()
{
    return Extend(GetEntries());
}

std::vector<ExtEntry> ZipReader::GetExtFiles()
{
    return Extend(GetFiles());
}

std::uint64_t ZipReader::GetNumberEntries()
{
    // CheckCreated logs a disposed reader itself, so either state gives one line, and the count is
    // then 0.
    if (CheckCreated() && !archive)
    {
        LogPlainError(ClassName, "Can't get entry count");
    }
    return EntryCount();
}

std::uint64_t ZipReader::GetNumberFiles()
{
    if (CheckCreated() && !archive)
    {
        LogPlainError(ClassName, "Can't get files count");
    }
    std::uint64_t files = 0;
    for (std::uint32_t id = 0; id < EntryCount(); ++id)
    {
        // The raw name is enough to look for the closing slash and saves converting its encoding.
        // Unsupported entries are counted here, though GetFiles drops them, so the two can differ.
        const char* name = zip_get_name(archive, id, ZIP_FL_ENC_RAW);
        files += name && !IsDirectoryName(name) ? 1 : 0;
    }
    return files;
}

std::optional<ExtEntry> ZipReader::LocateEntry(const std::string& name, bool ignoreCase)
{
    if (!CheckCreated() || !archive)
    {
        return std::nullopt;
    }
    // A negative index means that no entry has this name, which isn't logged.
    const zip_int64_t id = zip_name_locate(archive, name.c_str(), ignoreCase ? ZIP_FL_NOCASE : 0);
    return id < 0 ? std::nullopt : LocateEntry(static_cast<std::uint32_t>(id));
}

std::optional<ExtEntry> ZipReader::LocateEntry(std::uint32_t entryId)
{
    const auto entry = CheckEntryId(entryId) ? DescribeEntry(entryId) : std::nullopt;
    return entry ? Extend(*entry) : std::nullopt;
}

std::optional<Entry> ZipReader::DescribeEntry(std::uint32_t entryId)
{
    zip_stat_t stat;
    if (zip_stat_index(archive, entryId, 0, &stat) != 0)
    {
        // Called just to store the code for the next line; its false isn't needed.
        Fail(ErrorFromLibrary(zip_error_code_zip(zip_get_error(archive))));
        LogFailure("Unable get file info");
        return std::nullopt;
    }
    if (!IsSupported(stat))
    {
        LogPlainError(ClassName, std::string("Unsupported entry ") + stat.name);
        return std::nullopt;
    }
    return Entry{.Id = entryId,
                 .FileName = stat.name,
                 .CompressedSize = static_cast<std::int64_t>(stat.comp_size),
                 .UnCompressedSize = static_cast<std::int64_t>(stat.size),
                 .IsDirectory = IsDirectoryName(stat.name)};
}

std::optional<ExtEntry> ZipReader::Extend(const Entry& entry)
{
    zip_stat_t stat;
    zip_uint32_t commentLength = 0;
    const char* comment = zip_file_get_comment(archive, entry.Id, &commentLength, 0);
    if (!comment || zip_stat_index(archive, entry.Id, 0, &stat) != 0)
    {
        Fail(ErrorFromLibrary(zip_error_code_zip(zip_get_error(archive))));
        LogFailure("Unable get ext entry info");
        return std::nullopt;
    }
    return ExtEntry(entry, std::string(comment, commentLength), stat.crc, stat.comp_method,
                    GeneralFlags(archive, entry.Id));
}

std::vector<ExtEntry> ZipReader::Extend(const std::vector<Entry>& entries)
{
    std::vector<ExtEntry> extended;
    for (const Entry& entry : entries)
    {
        auto description = Extend(entry);
        if (!description)
        {
            // Stops at the first entry that fails, so the result holds the entries before it, not
            // those after it. GetEntries skips and goes on instead.
            break;
        }
        extended.push_back(std::move(*description));
    }
    return extended;
}

std::unique_ptr<ZipEntryReader> ZipReader::OpenEntryReader(std::uint32_t entryId)
{
    if (!CheckEntryId(entryId))
    {
        return nullptr;
    }
    zip_file_t* file = zip_fopen_index(archive, entryId, 0);
    if (!file)
    {
        Fail(ErrorFromLibrary(zip_error_code_zip(zip_get_error(archive))));
        LogFailure("Unable open entry");
        return nullptr;
    }
    return std::make_unique<ZipEntryReader>(file);
}

bool ZipReader::ReadEntryToMemory(const Entry& entry, std::span<std::uint8_t> buffer)
{
    return ReadEntryToMemory(entry.Id, buffer);
}

// The buffer must hold the whole entry or the read fails with BufTooSmall. If it is larger, the
// bytes past the entry are left alone.
bool ZipReader::ReadEntryToMemory(std::uint32_t entryId, std::span<std::uint8_t> buffer)
{
    if (!CheckEntryId(entryId))
    {
        return false;
    }
    if (!Extract(entryId, buffer, nullptr))
    {
        LogFailure("Unable read entry to memory");
        return false;
    }
    return true;
}

bool ZipReader::SaveEntryToFile(const Entry& entry, const std::string& path, std::uint64_t sizeLimit)
{
    // Checked here rather than by CheckEntryId so that the log line can name the entry.
    if (entry.Id >= EntryCount())
    {
        LogCodedError(ClassName, MzError::DzIncorrectEntryId,
                      fmt::format("Can't locate entry {} by [{}]'", entry.FileName, entry.Id));
        return false;
    }
    if (!ExtractToFile(entry.Id, path, sizeLimit))
    {
        if (lastError == MzError::FileTooLarge)
        {
            LogCodedError(ClassName, lastError,
                          fmt::format("Entry {} unpacks to more than {} bytes", entry.FileName, sizeLimit));
        }
        LogPlainError(ClassName, "Can't save entry to file " + entry.FileName + " -> " + path);
        return false;
    }
    return true;
}

bool ZipReader::SaveAll(const std::string& folder, bool withProgress)
{
    if (withProgress)
    {
        // Counts files but not directories, as the caller compares it with a number of files.
        // Without withProgress the old count stays.
        progress = 0;
    }
    bool saved = archive || Fail(MzError::InvalidParameter);
    // The first failure ends the loop. Files saved before it stay in the folder.
    for (std::uint32_t id = 0; saved && id < EntryCount(); ++id)
    {
        const char* name = zip_get_name(archive, id, 0);
        saved = ExtractUnder(id, name ? name : "", folder);
        if (saved && withProgress && !IsDirectoryName(name))
        {
            ++progress;
        }
    }
    if (!saved)
    {
        LogFailure("Unable save all files with progress to: " + folder);
    }
    return saved;
}

int ZipReader::Progress() const
{
    return progress;
}

/// Without a sink the entry must fit the buffer; with one, the buffer is filled and handed over again and again.
bool ZipReader::Extract(std::uint32_t entryId, std::span<std::uint8_t> buffer, const ChunkSink& sink)
{
    zip_stat_t stat;
    const OpenEntry file(zip_fopen_index(archive, entryId, 0), zip_fclose);
    if (!file || zip_stat_index(archive, entryId, 0, &stat) != 0)
    {
        return Fail(ErrorFromLibrary(zip_error_code_zip(zip_get_error(archive))));
    }
    // This is what lets the loop below finish in one round when there is no sink. With a sink the
    // buffer must not be empty, or the remaining count would never shrink.
    if (!sink && stat.size > buffer.size())
    {
        return Fail(MzError::BufTooSmall);
    }

    // Demands the exact count. Less than expected means the data ended early; for the last read,
    // which expects 0, a single byte means that it runs past its declared size.
    const auto read = [&](std::span<std::uint8_t> target, std::size_t expected) {
        const zip_int64_t count = zip_fread(file.get(), target.data(), target.size());
        if (count < 0)
        {
            return Fail(ErrorFromLibrary(zip_error_code_zip(zip_file_get_error(file.get()))));
        }
        return static_cast<std::size_t>(count) == expected || Fail(MzError::UnexpectedDecompressedSize);
    };

    for (std::uint64_t remaining = stat.size; remaining > 0;)
    {
        const auto chunk = buffer.first(std::min<std::uint64_t>(remaining, buffer.size()));
        if (!read(chunk, chunk.size()))
        {
            return false;
        }
        if (sink && !sink(chunk))
        {
            return Fail(MzError::FileWriteFailed);
        }
        remaining -= chunk.size();
    }

    // The checksum is compared only by the read that meets the end of the entry.
    std::uint8_t pastTheEnd = 0;
    return read({&pastTheEnd, 1}, 0);
}

bool ZipReader::ExtractToFile(std::uint32_t entryId, const std::filesystem::path& path, std::uint64_t sizeLimit)
{
    // The size an entry declares is checked before the file is opened, so that a file already there stays whole.
    zip_stat_t stat;
    if (zip_stat_index(archive, entryId, 0, &stat) != 0)
    {
        return Fail(ErrorFromLibrary(zip_error_code_zip(zip_get_error(archive))));
    }
    // An entry of exactly the limit is allowed.
    if (stat.size > sizeLimit)
    {
        return Fail(MzError::FileTooLarge);
    }
    std::optional<Platform::WriteSteps::Step> opening(std::in_place, Platform::WriteSteps::Kind::Truncate,
                                                      path.native());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    opening.reset();
    if (!file)
    {
        return Fail(MzError::FileOpenFailed);
    }
    const auto write = [&file, &path](std::span<const std::uint8_t> chunk) {
        const Platform::WriteSteps::Step step(Platform::WriteSteps::Kind::Write, path.native());
        return file.write(reinterpret_cast<const char*>(chunk.data()), std::ssize(chunk)).good();
    };

    // No more than the declared size is ever written: an entry that inflates past it fails at the read after it.
    std::vector<std::uint8_t> buffer(FileChunkSize);
    const bool extracted = Extract(entryId, buffer, write);
    // Closing writes out what the stream still buffers, so a full disk may show only here; that is
    // why the stream is tested afterwards. If extraction already failed, the test is skipped and
    // lastError keeps the first cause.
    file.close();
    if (extracted && (file || Fail(MzError::FileCloseFailed)))
    {
        return true;
    }
    const Platform::WriteSteps::Step step(Platform::WriteSteps::Kind::Remove, path.native());
    std::error_code ignored;
    // Removes the incomplete file, so no partly written one is left under the final name. A failed
    // removal is ignored, so that the caller still sees why the extraction failed.
    std::filesystem::remove(path, ignored);
    return false;
}

bool ZipReader::ExtractUnder(std::uint32_t entryId, std::string_view name, const std::filesystem::path& folder)
{
    // Must come before the join: appending an absolute path would replace the folder instead of
    // extending it.
    if (!Platform::Files::IsSafeRelativePath(name))
    {
        return Fail(MzError::InvalidFilename);
    }
    // Creating the parent suits both kinds of entry. "a/b/c.txt" needs a/b and is then written;
    // the parent of "a/b/" is a/b itself, so a directory entry is finished once that exists.
    const auto target = folder / std::filesystem::path(name).lexically_normal();
    if (!Platform::Files::CreateFolder(target.parent_path()))
    {
        return Fail(MzError::DzUnableCreateDir);
    }
    return IsDirectoryName(name) || ExtractToFile(entryId, target);
}

void ZipReader::Dispose()
{
    Close();
    // Final, unlike Close: the Open calls refuse a disposed reader.
    disposed = true;
}

void ZipReader::Close()
{
    if (archive)
    {
        // Ends the archive without writing anything. It comes first because libzip may still use
        // the window or the bytes until then.
        zip_discard(archive);
        archive = nullptr;
    }
    window.reset();
    heldBytes = {};
}

std::uint32_t ZipReader::EntryCount() const
{
    // Gives 0 when nothing is open, so loops over the entries do nothing and CheckEntryId turns
    // down every id before libzip is handed a null archive.
    return archive ? static_cast<std::uint32_t>(zip_get_num_entries(archive, 0)) : 0;
}

bool ZipReader::CheckCreated() const
{
    if (disposed)
    {
        LogPlainError(ClassName, "Reader not created");
    }
    return !disposed;
}

bool ZipReader::CheckEntryId(std::uint32_t entryId)
{
    if (entryId >= EntryCount())
    {
        LogCodedError(ClassName, MzError::DzIncorrectEntryId, fmt::format("Can't locate entry by id [{}]'", entryId));
        return false;
    }
    return true;
}

// Returns false so that a check can be written as "condition || Fail(code)", which stores the code
// only when the condition doesn't hold.
bool ZipReader::Fail(MzError error)
{
    lastError = error;
    return false;
}

void ZipReader::LogFailure(const std::string& message) const
{
    LogCodedError(ClassName, lastError, message);
}

} // namespace DovaDiz
