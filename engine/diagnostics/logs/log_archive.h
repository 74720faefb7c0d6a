#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine
{

/// A ZIP archive that files are being moved into. It is written whole to a temporary copy, put on the device, and takes
/// the archive's name, and only then are the sources deleted: an interruption, a loss of power or a full disk loses
/// nothing.
/// Failures are thrown.
class LogArchive
{
public:
    /// An archive already at `path` keeps its entries. One that cannot be read is set aside as ".damaged".
    explicit LogArchive(std::filesystem::path path);

    void MoveFileIn(const std::filesystem::path& file, const std::string& entryName);
    /// Moves the entries of another archive in, each under `entryName`. False when it cannot be read.
    bool MoveEntriesIn(const std::filesystem::path& archive, const std::string& entryName);

    bool IsFull() const;
    /// Writes the archive; until then nothing has been moved.
    void Close();

private:
    struct Entry
    {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };

    bool CopyEntries(const std::filesystem::path& archive, const std::optional<std::string>& entryName);
    /// False when the archive holds these bytes under that name already.
    bool Add(const std::filesystem::path& entryName, std::vector<std::uint8_t> bytes);

    std::filesystem::path path;
    std::vector<std::filesystem::path> sources;
    std::vector<Entry> entries;
    std::uintmax_t packedSize = 0;
};

} // namespace OrvelEngine
