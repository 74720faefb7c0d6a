#pragma once

#include "engine/persistence/schema_updater.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The file work of the cloud save, which runs off the main thread: copying the progress database, packing it,
/// unpacking a downloaded copy, binding it to this device's player, and putting it in place.
namespace Game::Helpers::CloudDatabase
{

/// The most bytes of a downloaded archive that are read. A save unpacks to at most 1 MiB, and its archive is smaller.
constexpr std::int64_t MaxArchiveBytes = 2 * 1024 * 1024;

/// A consistent copy of a database that may be in use; it waits a little while the source is busy.
bool Backup(const std::string& database, const std::string& copy);
/// Packs `file` under its own name, at the best compression, into `archive`, and gives the archive's bytes.
std::optional<std::string> Zip(const std::string& file, const std::string& archive);
/// Extracts the entry named `entry`, in any letter case, from the archive's bytes into `target`. An entry too large
/// for a save is refused, and leaves no file.
bool Unzip(const std::string& archiveBytes, const std::string& entry, const std::string& target);
/// The game's own schema: the scripts of the engine's profile and of the game's, as the schema updater runs them.
struct SaveSchema
{
    std::vector<OrvelEngine::Database::Schema::SchemaScript> engine;
    std::vector<OrvelEngine::Database::Schema::SchemaScript> game;

    /// The built-in scripts. Main thread only.
    static SaveSchema BuiltIn();
};

/// Builds a new progress database at `target` from the rows of a downloaded one, which is read through a confined,
/// read-only connection and never adopted: its own schema, triggers and queries are not carried over. The download
/// must pass a quick check, hold only the game's own tables and indexes (no trigger, view or virtual table), and
/// record schema versions that `schema` knows; the new database gets the game's own schema at those versions, and
/// the start after the restore brings it up to date. A refusal is logged, and leaves no `target`.
bool Rebuild(const std::string& download, const std::string& target, const SaveSchema& schema);
/// Makes a downloaded progress database this device's: it must pass a quick check and hold the global values; then,
/// in one transaction, "user_id" becomes `playerId` and the other device's leaderboard registration is dropped.
bool BindToPlayer(const std::string& database, const std::string& playerId);
/// The whole number that a progress database holds as the global value `name`; none when it holds none, or cannot
/// be read.
std::optional<int> GlobalInteger(const std::string& database, const std::string& name);
/// Puts `source` in the place of `target`: a copy beside it, the stale journals removed, then one atomic rename, so
/// that a failure or a kill leaves the old database or the new one whole. `source` is removed afterwards.
bool Replace(const std::string& source, const std::string& target);

} // namespace Game::Helpers::CloudDatabase
