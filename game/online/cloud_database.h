#pragma once

#include <optional>
#include <string>

/// The file work of the cloud save, which runs off the main thread: copying the progress database, packing it,
/// unpacking a downloaded copy, binding it to this device's player, and putting it in place.
namespace Game::Helpers::CloudDatabase
{

/// A consistent copy of a database that may be in use; it waits a little while the source is busy.
bool Backup(const std::string& database, const std::string& copy);
/// Packs `file` under its own name, at the best compression, into `archive`, and gives the archive's bytes.
std::optional<std::string> Zip(const std::string& file, const std::string& archive);
/// Extracts the entry named `entry`, in any letter case, from the archive's bytes into `target`. An entry too large
/// for a save is refused, and leaves no file.
bool Unzip(const std::string& archiveBytes, const std::string& entry, const std::string& target);
/// Makes a downloaded progress database this device's: it must pass a quick check and hold the global values; then,
/// in one transaction, "user_id" becomes `playerId` and the other device's leaderboard registration is dropped.
bool BindToPlayer(const std::string& database, const std::string& playerId);
/// Puts `source` in the place of `target`: a copy beside it, the stale journals removed, then one atomic rename, so
/// that a failure or a kill leaves the old database or the new one whole. `source` is removed afterwards.
bool Replace(const std::string& source, const std::string& target);

} // namespace Game::Helpers::CloudDatabase
