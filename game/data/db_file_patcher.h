#pragma once

#include "engine/core/vocabulary.h"
#include "platform/types/result.h"

#include <cstdint>
#include <span>
#include <string>

namespace Game::Helpers
{

/// Repairs one player's progress: when the build ships a database under "db_file_patcher/<player id>", that file
/// replaces the player's own, once. It looks once for each application version.
class DbFilePatcher
{
public:
    static constexpr const char* VersionKey = "Game.Helpers.DbFilePatcher.Version";
    static constexpr const char* Md5Key = "Game.Helpers.DbFilePatcher.MD5";
    static constexpr const char* ResourceFolder = "db_file_patcher";

    /// Needs the player-id holder to be registered.
    DbFilePatcher();

    /// No connection to the database may be open.
    void Execute() const;

    /// True when this application version has not run the patcher yet.
    static bool CheckPatchVersion();

    /// Records this version as done and, unless it is empty, the digest of the patch that was written.
    static void UpdateDbFilePatherVersionKey(const std::string& md5Hash = {});
    static std::string BuildFileHash(std::span<const std::uint8_t> data);

private:
    Result<> ReplaceDatabase(std::span<const std::uint8_t> patch) const;

    std::string playerId;
    std::string databaseFile;
};

} // namespace Game::Helpers
