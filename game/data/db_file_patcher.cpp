/*
 * Replaces the player's database file with one shipped in the build for that player's id.
 * `Execute` compares the application version with the recorded one, loads the patch, and skips it
 * when its digest matches the last one written. A new patch must pass `IsSoundSave` before
 * `ReplaceDatabase` touches the disk. The version is recorded last, so a failed replacement is
 * tried again on the next run.
 */
#include "game/data/db_file_patcher.h"

#include "engine/core/app_info.h"
#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/core/player_id_holder.h"
#include "engine/resources/builtin_assets.h"
#include "engine/resources/md5_utils.h"
#include "platform/os/files.h"
#include "platform/os/settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Game::Helpers
{

namespace
{

/// Whether the bytes are a whole database of this game that SQLite's quick check finds sound: anything else written
/// over the player's progress would cost it all.
bool IsSoundSave(std::span<const std::uint8_t> bytes)
{
    // The length is given because the header's 16th byte is a zero, at which a plain C string
    // would end.
    constexpr std::string_view Header{"SQLite format 3\0", 16};
    constexpr std::size_t HeaderBytes = 100;
    // The size test comes first: it also covers the header comparison and the write to bytes 18
    // and 19 below.
    if (bytes.size() < HeaderBytes || !std::equal(Header.begin(), Header.end(), bytes.begin()))
    {
        return false;
    }
    sqlite3* database = nullptr;
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    // A failed open can still leave a handle to close, and both cleanup calls accept null.
    if (copy == nullptr || sqlite3_open_v2(":memory:", &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    {
        sqlite3_free(copy);
        sqlite3_close(database);
        return false;
    }
    std::memcpy(copy, bytes.data(), bytes.size());
    // Held in memory, the copy has no log to read: one in write-ahead-log mode is read as one without.
    constexpr std::size_t WriteVersionAt = 18;
    copy[WriteVersionAt] = copy[WriteVersionAt + 1] = 1;
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    // From here SQLite owns the copy and frees it, even when this call fails, so it must come from
    // SQLite's allocator and must not be freed again here.
    bool sound = sqlite3_deserialize(database, "main", copy, size, size,
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK;
    // The schema updater's table is the first of every save of the game.
    for (const char* query :
         {"PRAGMA quick_check", "SELECT 'ok' FROM sqlite_schema WHERE type = 'table' AND name = 'schema'"})
    {
        sqlite3_stmt* statement = nullptr;
        // Each query must give "ok" in its first row. Without the `schema` table the second gives
        // no row, which fails the check. After one failure the rest is skipped and `statement`
        // stays null, which finalizing allows.
        sound = sound && sqlite3_prepare_v2(database, query, -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr &&
                std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return sound;
}

} // namespace

DbFilePatcher::DbFilePatcher()
    : playerId(Ref<IPlayerIdHolder>(Container::Get<IPlayerIdHolder>())->Id()), databaseFile(AppPaths::DatabaseFile())
{
}

void DbFilePatcher::Execute() const
{
    if (!CheckPatchVersion())
    {
        return;
    }
    if (databaseFile.empty())
    {
        EngineLog.Error("DbFilePatcher. Db file path is null or empty.");
        return;
    }
    // With no database file there is nothing to replace, so no patch is loaded, but the version is
    // still recorded.
    const auto patch = Files::IsFile(databaseFile)
                           ? ResourceSystem::BuiltinAssets::LoadBytes(Utils::PathCombine(ResourceFolder, playerId))
                           : std::nullopt;
    const std::string digest = patch ? BuildFileHash(*patch) : "";
    // If two versions ship the same patch, the second finds its digest stored and leaves the
    // progress made since then alone.
    if (patch && digest != Settings::GetString(Md5Key))
    {
        if (const Result<> replaced = ReplaceDatabase(*patch); !replaced)
        {
            EngineLog.Error("DbFilePatcher. Can't update db file. " + replaced.Error());
            return;
        }
    }
    UpdateDbFilePatherVersionKey(digest);
}

Result<> DbFilePatcher::ReplaceDatabase(std::span<const std::uint8_t> patch) const
{
    if (!IsSoundSave(patch))
    {
        return Failure{"the patch is no sound save of the game"};
    }
    // The old database stays whole until the new one is safely on disk. Its log must not be replayed over the patch.
    const std::string temporary = databaseFile + ".patch";
    Result<> result = Files::WriteAtomically(temporary, {reinterpret_cast<const char*>(patch.data()), patch.size()});
    // Each step runs only if the one before succeeded, and the first failure is what the caller
    // gets. The move comes last, so the old database file stays in place until then.
    result = result ? Files::Remove(databaseFile + "-wal") : result;
    result = result ? Files::Remove(databaseFile + "-shm") : result;
    return result ? Files::Move(temporary, databaseFile) : result;
}

bool DbFilePatcher::CheckPatchVersion()
{
    // Any difference counts, so going back to an older version runs the patcher too.
    return Utils::CompareVersions(AppInfo::Version(), Settings::GetString(VersionKey, "0.0.0")) != 0;
}

void DbFilePatcher::UpdateDbFilePatherVersionKey(const std::string& md5Hash)
{
    Settings::SetString(VersionKey, AppInfo::Version());
    // An empty digest leaves the stored one alone, so a patch written earlier is still recognised
    // if a later version ships it again.
    if (!md5Hash.empty())
    {
        Settings::SetString(Md5Key, md5Hash);
    }
    Settings::Flush();
    EngineLog.Info("DbFilePatcher. Db file patch finished.");
}

std::string DbFilePatcher::BuildFileHash(std::span<const std::uint8_t> data)
{
    return ResourceSystem::Md5Utils::GetMd5HashString(data);
}

} // namespace Game::Helpers
