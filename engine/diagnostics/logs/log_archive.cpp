#include "engine/diagnostics/logs/log_archive.h"

#include "engine/core/logger.h"
#include "engine/diagnostics/logs/log_folder.h"
#include "engine/resources/zip/zip_reader.h"
#include "engine/resources/zip/zip_writer.h"
#include "platform/os/files.h"

#include <algorithm>
#include <stdexcept>

namespace OrvelEngine
{
namespace
{

namespace fs = std::filesystem;

const ConsoleLogger Logger("LogArchive");

fs::path WithExtension(fs::path path, const char* extension)
{
    return path.replace_extension(extension);
}

/// Throws what the file operation reports.
void Check(const Platform::Result<>& done)
{
    if (!done)
    {
        throw std::runtime_error(done.Error());
    }
}

/// The writer deflates only as it closes, too late to tell when an archive is full.
std::uintmax_t MeasurePacked(const std::vector<std::uint8_t>& bytes)
{
    DovaDiz::ZipWriter probe;
    probe.AddBuffer("probe", bytes);
    const auto packed = probe.FinalizeArchiveInMemory();
    return packed ? packed->size() : bytes.size();
}

} // namespace

LogArchive::LogArchive(fs::path path) : path(std::move(path))
{
    if (fs::exists(this->path) && !CopyEntries(this->path, std::nullopt))
    {
        Check(Files::Move(this->path, WithExtension(this->path, ".damaged")));
    }
}

void LogArchive::MoveFileIn(const fs::path& file, const std::string& entryName)
{
    auto bytes = Files::ReadBytes(file);
    if (!bytes)
    {
        throw std::runtime_error("Can't read '" + file.string() + "'.");
    }
    const std::uintmax_t packed = MeasurePacked(*bytes);
    if (Add(entryName, std::move(*bytes)))
    {
        packedSize += packed;
    }
    sources.push_back(file);
}

bool LogArchive::MoveEntriesIn(const fs::path& archive, const std::string& entryName)
{
    if (!CopyEntries(archive, entryName))
    {
        return false;
    }
    sources.push_back(archive);
    return true;
}

bool LogArchive::CopyEntries(const fs::path& archive, const std::optional<std::string>& entryName)
{
    DovaDiz::ZipReader reader;
    if (!reader.OpenFile(archive.string()))
    {
        return false;
    }

    std::vector<Entry> copies;
    const std::uint64_t archiveSize = fs::file_size(archive);
    for (const DovaDiz::Models::Entry& entry : reader.GetFiles())
    {
        // A damaged archive's header could otherwise have gigabytes taken for an entry of a few bytes.
        const auto packed = std::min(static_cast<std::uint64_t>(entry.CompressedSize), archiveSize);
        if (!DovaDiz::Models::IsPlausibleSize(packed, static_cast<std::uint64_t>(entry.UnCompressedSize)))
        {
            Logger.ErrorFormat("Entry '{0}' of '{1}' is too large: {2} bytes!", entry.FileName, archive.string(),
                               entry.UnCompressedSize);
            return false;
        }
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(entry.UnCompressedSize));
        if (!reader.ReadEntryToMemory(entry, bytes))
        {
            return false;
        }
        copies.push_back({entryName.value_or(entry.FileName), std::move(bytes)});
    }

    for (Entry& copy : copies)
    {
        Add(copy.name, std::move(copy.bytes));
    }
    packedSize += archiveSize;
    return true;
}

bool LogArchive::Add(const fs::path& entryName, std::vector<std::uint8_t> bytes)
{
    // Two database copies, or two legacy logs of the same second, would otherwise share a name. The same bytes under
    // the name, or a numbered copy of it, are already in: a run that wrote the archive ended before it could delete
    // its sources, which the next run finds again.
    std::string name = entryName.string();
    for (int copy = 2;; ++copy)
    {
        const auto held = std::ranges::find(entries, name, &Entry::name);
        if (held == entries.end())
        {
            break;
        }
        if (held->bytes == bytes)
        {
            return false;
        }
        name = entryName.stem().string() + "_" + std::to_string(copy) + entryName.extension().string();
    }
    entries.push_back({std::move(name), std::move(bytes)});
    return true;
}

bool LogArchive::IsFull() const
{
    return entries.size() >= LogFolder::MaxFilesInArchive || packedSize > LogFolder::MaxArchiveSize;
}

void LogArchive::Close()
{
    if (sources.empty())
    {
        return;
    }

    // Packed in memory and written through the file operations, so that each of its steps is one of the game's.
    DovaDiz::ZipWriter writer;
    writer.SetCompressLevel(DovaDiz::ZipWriter::BestLevel);
    const bool added =
        std::ranges::all_of(entries, [&](const Entry& entry) { return writer.AddBuffer(entry.name, entry.bytes); });
    const auto bytes = added ? writer.FinalizeArchiveInMemory() : std::nullopt;
    if (!bytes)
    {
        throw std::runtime_error("Can't pack '" + path.string() + "'.");
    }
    // On the device, and under its name, before any source goes: a loss of power must not leave the sources deleted
    // and the archive still empty.
    Check(Files::WriteAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
    for (const fs::path& source : std::exchange(sources, {}))
    {
        Check(Files::Remove(source));
    }
}

} // namespace OrvelEngine
