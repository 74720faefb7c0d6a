/*
 * Serves the files of one archive by name. The ways of opening a pack meet in Open, where
 * BuildIndex notes each file's id and sizes once; after that the index is only read, so lookups by
 * several threads don't disturb each other. A whole read looks the name up, checks the claimed
 * size, then borrows a reader from the shared pool and unpacks by id, and the text forms decode
 * those bytes. A streamed entry keeps the pool instead, and each EntryStream it opens holds its
 * own reference to a reader.
 */
#include "engine/resources/zip/zip_pack.h"

#include "engine/core/logger.h"
#include "engine/resources/zip/zip_reader_pool.h"
#include "platform/objects/waits.h"
#include "platform/os/files.h"
#include "platform/routines/workers.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

#include <algorithm>
#include <filesystem>

namespace OrvelEngine::ResourceSystem
{

using namespace std::string_view_literals;

namespace
{

const ConsoleLogger Logger("ZipPack");

std::string FileNameOf(std::string_view path)
{
    return std::filesystem::path(path).filename().string();
}

std::string_view AsText(const std::vector<std::uint8_t>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string DecodeAscii(std::string_view bytes)
{
    std::string text(bytes);
    std::ranges::replace_if(text, [](unsigned char byte) { return byte > 127; }, '?');
    return text;
}

/// UTF-16 or UTF-32, by the size of a code unit.
std::string DecodeWide(std::string_view bytes, std::size_t unitSize, bool bigEndian)
{
    // The range tests below subtract in unsigned arithmetic: a unit under the start of a range
    // wraps to a huge number and fails the same single comparison as one above it.
    constexpr char32_t HighSurrogates = 0xd800;
    constexpr char32_t LowSurrogates = 0xdc00;
    constexpr char32_t SurrogateCount = 0x400;
    constexpr char32_t FirstPairedCodePoint = 0x10000;

    std::u32string codePoints;
    for (; bytes.size() >= unitSize; bytes.remove_prefix(unitSize))
    {
        char32_t unit = 0;
        for (std::size_t i = 0; i < unitSize; ++i)
        {
            // The most significant byte goes in first, whichever end it is stored at: the
            // little-endian bytes 3d d8 give 0xd83d. A tail shorter than one unit is dropped by
            // the outer loop.
            unit = unit << 8 | static_cast<unsigned char>(bytes[bigEndian ? i : unitSize - 1 - i]);
        }
        const bool endsPair = unit - LowSurrogates < SurrogateCount && !codePoints.empty() &&
                              codePoints.back() - HighSurrogates < SurrogateCount;
        if (endsPair)
        {
            char32_t& high = codePoints.back();
            // Rewrites the high half already stored: 0xd83d then 0xde00 gives 0x10000 + 0x3d *
            // 0x400 + 0x200 = 0x1f600. The result is no longer in the high range, so another low
            // half can't join it. A half without a partner is passed on to the encoder as it came.
            high = FirstPairedCodePoint + (high - HighSurrogates) * SurrogateCount + (unit - LowSurrogates);
        }
        else
        {
            codePoints.push_back(unit);
        }
    }
    return Utf8::Encode(codePoints);
}

std::string DecodeByByteOrderMark(std::string_view bytes)
{
    if (const std::string_view text = Utf8::SkipByteOrderMark(bytes); text.size() != bytes.size())
    {
        return std::string(text);
    }
    // The UTF-32 marks come first, since one of them begins like a UTF-16 mark.
    for (const std::string_view mark : {"\xff\xfe\0\0"sv, "\0\0\xfe\xff"sv, "\xff\xfe"sv, "\xfe\xff"sv})
    {
        if (bytes.starts_with(mark))
        {
            // The mark is as long as one code unit, 4 or 2 bytes, so its length serves as the unit
            // size; only the big-endian marks end in 0xff. The marks need the sv suffix, since a
            // plain literal would be cut at its first zero byte.
            return DecodeWide(bytes.substr(mark.size()), mark.size(), mark.back() == '\xff');
        }
    }
    return DecodeAscii(bytes);
}

// Hands the value through unchanged, so that a Get form is its TryGet form plus one log line.
template <class T>
std::optional<T> LogIfUnread(std::optional<T> value, std::string_view what, std::string_view entryName,
                             const std::string& path)
{
    if (!value)
    {
        Logger.ErrorFormat("Can't get {0} for entry '{1}' from zip: '{2}'!", what, entryName, path);
    }
    return value;
}

} // namespace

EntryStream::EntryStream(std::shared_ptr<DovaDiz::ZipReader> reader, std::unique_ptr<DovaDiz::ZipEntryReader> entry,
                         std::uint64_t size)
    : reader(std::move(reader)), entry(std::move(entry)), remaining(size)
{
}

// The entry goes before the reader that it reads through.
EntryStream::~EntryStream()
{
    // Has to be defined here, where ZipEntryReader is a complete type: the header only declares
    // it, and the unique_ptr needs the full type to delete it.
    entry.reset();
}

std::optional<std::size_t> EntryStream::Read(std::span<std::uint8_t> buffer)
{
    if (ended)
    {
        return 0;
    }
    // Never asks for more than the entry has left. A 10-byte entry read with a 4-byte buffer gives
    // 4, 4 and 2, and that last call also checks the end. With a 5-byte buffer it gives 5 and 5,
    // and only a third call checks the end and gives 0. So a caller must go on until a read comes
    // back short of its buffer, or the checksum is never compared.
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), remaining));
    const auto read = entry->Read(buffer.first(wanted));
    if (!read)
    {
        return std::nullopt;
    }
    remaining -= *read;
    if (*read < wanted)
    {
        // Shorter than it said it was.
        return std::nullopt;
    }
    if (remaining == 0 && wanted < buffer.size())
    {
        // The checksum is compared only by the read that meets the end, which must find nothing more.
        std::uint8_t pastTheEnd = 0;
        const auto beyond = entry->Read({&pastTheEnd, 1});
        if (!beyond || *beyond != 0)
        {
            return std::nullopt;
        }
        ended = true;
    }
    return read;
}

std::unique_ptr<EntryStream> StreamedEntry::Open() const
{
    auto reader = readers->Get();
    // Opens by id, with no new lookup by name, so the pack and its index aren't needed any more.
    auto entry = reader ? reader->OpenEntryReader(id) : nullptr;
    if (!entry)
    {
        Logger.ErrorFormat("Can't open entry {0} to read it", id);
        return nullptr;
    }
    return std::make_unique<EntryStream>(std::move(reader), std::move(entry), size);
}

std::shared_ptr<ZipPack> ZipPack::OpenFromPath(const std::string& path, bool ignoreCase)
{
    if (!Files::IsFile(path))
    {
        Logger.ErrorFormat("Can't find zip archive at path: '{0}'!", path);
        return nullptr;
    }
    return Open(FileNameOf(path), path, ZipReaderPool::ForFile(path), ignoreCase);
}

std::shared_ptr<ZipPack> ZipPack::OpenFromMemory(std::string name, std::vector<std::uint8_t> bytes, bool ignoreCase)
{
    return Open(std::move(name), {}, ZipReaderPool::ForMemory(std::move(bytes)), ignoreCase);
}

std::shared_ptr<ZipPack> ZipPack::OpenFromUncompressedZipPack(std::string_view entryName) const
{
    // Nested packs take their case rule from this one. The entry's name becomes the path of the
    // new pack, and its last part the name.
    const EntryInfo* entry = FindValue(entries, IndexKey(entryName));
    if (!entry)
    {
        return nullptr;
    }
    return Open(FileNameOf(entryName), std::string(entryName), ZipReaderPool::ForStoredEntry(readers, entry->id),
                ignoreNameCase);
}

std::shared_ptr<ZipPack> ZipPack::Open(std::string name, std::string path, std::shared_ptr<ZipReaderPool> readers,
                                       bool ignoreCase)
{
    auto pack = std::make_shared<ZipPack>();
    pack->name = std::move(name);
    pack->path = std::move(path);
    pack->readers = std::move(readers);
    pack->ignoreNameCase = ignoreCase;
    // A pack whose index can't be completed is dropped here, so callers never hold a partly
    // indexed one.
    return pack->BuildIndex() ? pack : nullptr;
}

bool ZipPack::BuildIndex()
{
    const auto reader = readers->Get();
    if (!reader)
    {
        return false;
    }
    // GetFiles leaves out directories and entries the reader doesn't support, so HasEntry is false
    // for those.
    for (DovaDiz::Models::Entry& file : reader->GetFiles())
    {
        const EntryInfo info{.id = file.Id, .size = file.UnCompressedSize, .compressedSize = file.CompressedSize};
        // With case ignored, "A.txt" and "a.txt" share a key, and the whole pack is refused rather
        // than one file hiding the other. The name is moved away only below, after the key and the
        // log line have used it.
        if (!entries.try_emplace(IndexKey(file.FileName), info).second)
        {
            Logger.ErrorFormat("Zip '{0}' has two entries named '{1}'!", name, file.FileName);
            return false;
        }
        entriesNames.push_back(std::move(file.FileName));
    }
    return true;
}

std::string ZipPack::IndexKey(std::string_view entryName) const
{
    // Building the index and looking names up must both go through here, or keys would stop
    // matching. The names in entriesNames keep their own case.
    return ignoreNameCase ? Strings::ToLower(entryName) : std::string(entryName);
}

bool ZipPack::HasEntry(std::string_view entryName) const
{
    return entries.contains(IndexKey(entryName));
}

std::optional<std::vector<std::uint8_t>> ZipPack::GetEntryData(std::string_view entryName) const
{
    return LogIfUnread(TryGetEntryData(entryName), "data", entryName, path);
}

std::optional<std::vector<std::uint8_t>> ZipPack::TryGetEntryData(std::string_view entryName) const
{
    const EntryInfo* entry = FindPlausible(entryName);
    if (!entry)
    {
        return std::nullopt;
    }

    // An entry that says it is empty is read too: only the read finds the bytes of one whose size was damaged to 0.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(entry->size));
    const auto reader = readers->Get();
    if (!reader || !reader->ReadEntryToMemory(entry->id, bytes))
    {
        return std::nullopt;
    }
    return bytes;
}

const ZipPack::EntryInfo* ZipPack::FindPlausible(std::string_view entryName) const
{
    const EntryInfo* entry = FindValue(entries, IndexKey(entryName));
    if (!entry)
    {
        return nullptr;
    }
    // The compressed size is a claim of the archive too, so it is capped by the pool's bound
    // before the unpacked size is judged against it. This comes before TryGetEntryData allocates a
    // buffer of the claimed size.
    const std::uint64_t packed = std::min(static_cast<std::uint64_t>(entry->compressedSize), readers->SizeBound());
    if (!DovaDiz::Models::IsPlausibleSize(packed, static_cast<std::uint64_t>(entry->size)))
    {
        Logger.ErrorFormat("Entry '{0}' of zip '{1}' is too large: {2} bytes!", entryName, name, entry->size);
        return nullptr;
    }
    return entry;
}

std::shared_ptr<const StreamedEntry> ZipPack::TryGetEntryStream(std::string_view entryName) const
{
    const EntryInfo* entry = FindPlausible(entryName);
    return entry ? std::make_shared<StreamedEntry>(readers, entry->id, static_cast<std::uint64_t>(entry->size))
                 : nullptr;
}

std::optional<std::string> ZipPack::GetEntryString(std::string_view entryName) const
{
    return LogIfUnread(TryGetEntryString(entryName), "string", entryName, path);
}

std::optional<std::string> ZipPack::TryGetEntryString(std::string_view entryName) const
{
    const auto bytes = TryGetEntryData(entryName);
    return bytes ? std::optional(DecodeAscii(AsText(*bytes))) : std::nullopt;
}

std::optional<std::vector<std::string>> ZipPack::GetEntryStrings(std::string_view entryName) const
{
    return LogIfUnread(TryGetEntryStrings(entryName), "strings", entryName, path);
}

std::optional<std::vector<std::string>> ZipPack::TryGetEntryStrings(std::string_view entryName) const
{
    const auto bytes = TryGetEntryData(entryName);
    if (!bytes)
    {
        return std::nullopt;
    }
    // Decoding comes before splitting, since in wide text a line break is a whole code unit and
    // not a single byte. "a\r\n\r\nb" gives "a" and "b".
    return Strings::SplitAny(DecodeByByteOrderMark(AsText(*bytes)), "\r\n", Strings::SplitOptions::RemoveEmpty);
}

Routine<bool> ZipPack::ExtractAll(std::string destination, Callback<void(float)> onProgress) const
{
    // Nothing of the pack itself is used after the first wait, so it may be closed meanwhile.
    const auto fileCount = static_cast<float>(std::max<std::size_t>(entries.size(), 1));
    const auto reader = readers->Get();
    if (!reader)
    {
        co_return false;
    }

    // The worker's task holds its own copies of the reader pointer and the destination, so it
    // doesn't depend on the pack.
    const auto extraction = RunOnWorker([reader, destination] { return reader->SaveAll(destination, true); });
    while (!extraction.IsDone())
    {
        // Reads the count that SaveAll advances on the worker. The count of at least 1 avoids
        // dividing by zero for an archive without files. The loop ends as soon as the work is
        // done, so the last share reported may be below 1.
        onProgress(static_cast<float>(reader->Progress()) / fileCount);
        co_await NextFrame();
    }
    if (!extraction.Result())
    {
        Logger.ErrorFormat("Failed to decompress data to '{0}'! Error: {1}", destination, "decompress task failed!");
    }
    co_return extraction.Result();
}

void ZipPack::Dispose()
{
    readers->DisposeAllReaders();
}

} // namespace OrvelEngine::ResourceSystem
