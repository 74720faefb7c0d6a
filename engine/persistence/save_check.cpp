#include "engine/persistence/save_check.h"

#include "engine/persistence/sqlite/sqlite_connection.h"
#include "platform/os/files.h"
#include "platform/time/clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <unistd.h>

namespace OrvelEngine::Database
{
namespace
{

using Outcome = SaveCheck::Outcome;

/// The files that make up one save, the database first.
constexpr std::array<const char*, 4> SaveFileSuffixes = {"", "-wal", "-shm", "-journal"};

/// Beside the save while it is being set aside: the name that its files go to, then the problem found. A start that
/// finds it moves what is left there, so that an end between the renames never parts the save from its log.
constexpr std::string_view SetAsideTail = "-aside";

Outcome Failed(StorageFailure failure, std::string problem)
{
    return {failure, std::move(problem), {}};
}

bool IsWritable(const std::filesystem::path& path)
{
    return access(path.c_str(), W_OK) == 0;
}

/// The first cell of the query, as text; nothing when the query fails or has no row.
std::optional<std::string> ReadText(SQLite::SqliteConnection& connection, const std::string& query)
{
    auto reading = connection.TryRead<std::string>(query);
    return reading.result == ResultCode::Ok ? reading.value : std::nullopt;
}

/// A read that failed: the storage may be at fault rather than the save, or another program may hold the save locked,
/// which says nothing of what it holds: it may not be written now, and is left where it is.
Outcome ReadFailed(SQLite::SqliteConnection& connection, const char* what, ResultCode result)
{
    const auto primary = static_cast<ResultCode>(static_cast<int>(result) & 0xff);
    const bool locked = primary == ResultCode::Busy || primary == ResultCode::Locked;
    return Failed(locked ? StorageFailure::Unwritable
                         : connection.StorageFailureOf(result).value_or(StorageFailure::Damaged),
                  fmt::format("{}: {}", what, connection.GetErrorString(result)));
}

Outcome CheckTables(SQLite::SqliteConnection& connection)
{
    // Nothing here is reported through the connection: the check says itself what it found.
    const auto check = connection.TryRead<std::string>("PRAGMA quick_check");
    if (check.result != ResultCode::Ok)
    {
        return ReadFailed(connection, "PRAGMA quick_check", check.result);
    }
    if (check.value != "ok")
    {
        return Failed(StorageFailure::Damaged, "the quick check found " + check.value.value_or("nothing"));
    }

    // The schema updater makes its table before anything else, so a file that holds something but not that table is
    // another program's database, which the game would otherwise fill with its own tables.
    const auto objects = connection.TryRead<std::int64_t>("SELECT COUNT(*) FROM sqlite_schema");
    const auto versions =
        connection.TryRead<std::int64_t>("SELECT COUNT(*) FROM sqlite_schema WHERE type='table' AND name='schema'");
    if (objects.result != ResultCode::Ok || versions.result != ResultCode::Ok)
    {
        return ReadFailed(connection, "the schema",
                          objects.result != ResultCode::Ok ? objects.result : versions.result);
    }
    if (objects.value.value_or(0) > 0 && versions.value.value_or(0) == 0)
    {
        return Failed(StorageFailure::Damaged, "it is no save of this game");
    }

    // A first start that was cut short leaves the engine's tables without their version, and is run again.
    const auto version = ReadText(connection, "SELECT value FROM schema WHERE key='engine_version'");
    if (!version || version->empty() || version == "0")
    {
        return {};
    }
    for (const char* query : {"SELECT COUNT(*) FROM g_values", "SELECT COUNT(*) FROM querys"})
    {
        const auto count = connection.TryRead<std::int64_t>(query);
        if (count.result != ResultCode::Ok || !count.value)
        {
            return ReadFailed(connection, query, count.result);
        }
        if (*count.value == 0 && std::string_view(query).ends_with("querys"))
        {
            return Failed(StorageFailure::Damaged, "the save has lost its queries");
        }
    }
    return {};
}

/// A log left by another copy of the save would mix two games. See `SqliteConnection`.
Outcome CheckLog(SQLite::SqliteConnection& connection, const std::filesystem::path& file)
{
    constexpr std::int64_t LogHeaderBytes = 32;
    if (Files::Size(file.string() + "-wal").value_or(0) <= LogHeaderBytes)
    {
        return {};
    }
    const auto stamp = connection.TryRead<std::int64_t>("PRAGMA user_version");
    const auto previous = connection.TryRead<std::int64_t>("PRAGMA application_id");
    const std::optional<std::int64_t> own = SQLite::SqliteConnection::FileStamp(file.string());
    if (own && stamp.value && previous.value && *own != *stamp.value && *own != *previous.value)
    {
        return Failed(StorageFailure::Damaged, "its log was written on another copy of the save");
    }
    return {};
}

/// A journal that SQLite would play back into the file holds a write that was never finished, of this database or of
/// another one named as it is: the read-only check may not undo it, and a writer would put whatever pages it holds into
/// the save. Only the save's own name pairs them, so both are set aside together as they are.
Outcome CheckJournal(SQLite::SqliteConnection& connection, const std::filesystem::path& file)
{
    if (Files::Size(file.string() + "-journal").value_or(0) == 0)
    {
        return {};
    }
    const auto read = connection.TryRead<std::int64_t>("PRAGMA user_version");
    if ((static_cast<int>(read.result) & 0xff) == static_cast<int>(ResultCode::Readonly))
    {
        return Failed(StorageFailure::Damaged, "a journal of an unfinished write lies beside it");
    }
    return {};
}

/// Whether any file of a save lies under the name.
bool HasParts(const std::string& databaseFile)
{
    return std::ranges::any_of(SaveFileSuffixes,
                               [&](const char* suffix) { return Files::IsFile(databaseFile + suffix); });
}

} // namespace

StorageAlert SaveCheck::Outcome::Alert(const std::string& databaseFile) const
{
    const StorageFailure kind = failure.value_or(StorageFailure::Damaged);
    if (kind == StorageFailure::Unwritable)
    {
        return StorageAlert::For(kind, std::filesystem::path(databaseFile).parent_path().string());
    }
    return StorageAlert::For(kind, databaseFile, keptAs.empty() ? databaseFile : keptAs);
}

SaveCheck::Outcome SaveCheck::Check(const std::string& databaseFile)
{
    const std::filesystem::path file(databaseFile);
    const std::filesystem::path log = databaseFile + "-wal";
    const bool hasFile = Files::IsFile(file);
    std::error_code unknown;
    if (!hasFile && std::filesystem::exists(std::filesystem::symlink_status(file, unknown)))
    {
        return Failed(StorageFailure::NotAFile, "it is not a file");
    }
    if (!hasFile && !Files::IsFile(log))
    {
        return {};
    }
    if (!IsWritable(file.parent_path()) || (hasFile && !IsWritable(file)))
    {
        return Failed(StorageFailure::Unwritable, "the data folder or the save may not be written");
    }
    if (!hasFile)
    {
        return Failed(StorageFailure::Damaged, "a log is left without its save");
    }

    // A read-only connection never merges the log into the file.
    SQLite::SqliteConnection connection(SQLite::OpenFlags::OpenReadonly);
    if (const ResultCode opened = connection.TryOpen(databaseFile); opened != ResultCode::Ok)
    {
        return Failed(connection.StorageFailureOf(opened).value_or(StorageFailure::Damaged),
                      "the save cannot be opened: " + OrvelEngine::SQLite::SqliteNative::ResultName(opened));
    }
    Outcome outcome = CheckJournal(connection, file);
    if (outcome)
    {
        outcome = CheckLog(connection, file);
    }
    if (outcome)
    {
        outcome = CheckTables(connection);
    }
    connection.Close(false);
    return outcome;
}

SaveCheck::Outcome SaveCheck::CheckAndKeep(const std::string& databaseFile)
{
    if (std::optional<Outcome> resumed = FinishSetAside(databaseFile))
    {
        return *std::move(resumed);
    }
    Outcome outcome = Check(databaseFile);
    if (outcome.failure != StorageFailure::Damaged)
    {
        return outcome;
    }

    const std::filesystem::path file(databaseFile);
    const std::string stamp = file.stem().string() + "-" + Clock::UtcNow().ToString("yyyy-MM-dd-HHmmss");
    std::string datedName = stamp + file.extension().string();
    // A save set aside within the same second keeps its name: this one takes the next number that no file has.
    for (int copy = 2; HasParts((file.parent_path() / datedName).string()); ++copy)
    {
        datedName = fmt::format("{}-{}{}", stamp, copy, file.extension().string());
    }
    const std::string marker = databaseFile + std::string(SetAsideTail);
    // Without the note the files are still moved, as they were before there was one.
    const bool noted = static_cast<bool>(Files::WriteAtomically(marker, datedName + "\n" + outcome.problem));
    outcome.keptAs = MoveParts(databaseFile, (file.parent_path() / datedName).string());
    if (noted && !outcome.keptAs.empty())
    {
        (void)Files::Remove(marker);
    }
    return outcome;
}

std::string SaveCheck::MoveParts(const std::string& databaseFile, const std::string& dated)
{
    bool moved = true;
    for (const char* suffix : SaveFileSuffixes)
    {
        const std::string from = databaseFile + suffix;
        if (Files::IsFile(from))
        {
            moved = static_cast<bool>(Files::Move(from, dated + suffix)) && moved;
        }
    }
    return moved ? (Files::IsFile(dated) ? dated : dated + "-wal") : std::string();
}

std::optional<SaveCheck::Outcome> SaveCheck::FinishSetAside(const std::string& databaseFile)
{
    const std::string marker = databaseFile + std::string(SetAsideTail);
    if (!Files::IsFile(marker))
    {
        return std::nullopt;
    }
    const std::string note = Files::ReadText(marker).ValueOr("");
    const std::size_t end = note.find('\n');
    const std::string datedName = note.substr(0, end);
    const std::filesystem::path dated = std::filesystem::path(databaseFile).parent_path() / datedName;
    // A note that names no file beside the save is none of this game's, and is dropped.
    if (datedName.find('/') != std::string::npos || !Files::IsSafeRelativePath(datedName) ||
        dated.string() == databaseFile)
    {
        (void)Files::Remove(marker);
        return std::nullopt;
    }
    Outcome outcome{StorageFailure::Damaged, end == std::string::npos ? std::string() : note.substr(end + 1),
                    MoveParts(databaseFile, dated.string())};
    if (outcome.problem.empty())
    {
        outcome.problem = "it was being set aside";
    }
    if (!outcome.keptAs.empty())
    {
        (void)Files::Remove(marker);
    }
    return outcome;
}

} // namespace OrvelEngine::Database
