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

namespace Game::Helpers
{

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
    const auto patch = Files::IsFile(databaseFile)
                           ? ResourceSystem::BuiltinAssets::LoadBytes(Utils::PathCombine(ResourceFolder, playerId))
                           : std::nullopt;
    const std::string digest = patch ? BuildFileHash(*patch) : "";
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
    // The old database stays whole until the new one is safely on disk. Its log must not be replayed over the patch.
    const std::string temporary = databaseFile + ".patch";
    Result<> result = Files::WriteAtomically(temporary, {reinterpret_cast<const char*>(patch.data()), patch.size()});
    result = result ? Files::Remove(databaseFile + "-wal") : result;
    result = result ? Files::Remove(databaseFile + "-shm") : result;
    return result ? Files::Move(temporary, databaseFile) : result;
}

bool DbFilePatcher::CheckPatchVersion()
{
    return Utils::CompareVersions(AppInfo::Version(), Settings::GetString(VersionKey, "0.0.0")) != 0;
}

void DbFilePatcher::UpdateDbFilePatherVersionKey(const std::string& md5Hash)
{
    Settings::SetString(VersionKey, AppInfo::Version());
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
