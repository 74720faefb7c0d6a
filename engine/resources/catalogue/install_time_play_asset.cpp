/*
 * Reads content from an asset pack that the platform delivers at install time. A non-empty
 * built-in flag file makes the constructor request the pack; without it the object stays inactive
 * and holds no file. Once the pack is available, the first access opens its archive, and the
 * lookups share it, with paths turned into package entry names.
 */
#include "engine/resources/catalogue/install_time_play_asset.h"

#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/resources/builtin_assets.h"
#include "engine/resources/catalogue/resource_files_utils.h"
#include "engine/resources/zip/zip_pack.h"
#include "platform/objects/waits.h"
#include "platform/services/asset_delivery.h"

namespace OrvelEngine::ResourceSystem
{

namespace
{

const ConsoleLogger Logger("GoogleInstallTimePlayAsset");

} // namespace

GoogleInstallTimePlayAsset::GoogleInstallTimePlayAsset()
{
    if (BuiltinAssets::LoadText(GoogleInstallTimePlayAssetConsts::FlagFileName).value_or("").empty())
    {
        Logger.Warning("Install Time Play Asset flag file is not found");
        return;
    }
    request = RetrieveAssetPack(GoogleInstallTimePlayAssetConsts::TagName);
    Logger.Info("Install Time Play Asset will be used");
}

bool GoogleInstallTimePlayAsset::IsActive() const
{
    return request != nullptr;
}

bool GoogleInstallTimePlayAsset::IsReady() const
{
    return IsActive() && request->Status() == AssetDeliveryStatus::Available;
}

Routine<> GoogleInstallTimePlayAsset::WaitForAsset(Callback<void()> onReadyAction)
{
    if (!IsActive())
    {
        Logger.Error("You shouldn't use this method when Install Time Play Asset is not used");
        co_return;
    }
    // The wait ends when the request is done, which is not tested for success here, so the
    // callback should ask IsReady. This object must outlive the wait.
    co_await WaitUntil([this] { return request->IsDone(); });
    onReadyAction();
}

std::string GoogleInstallTimePlayAsset::GetFullPath(std::string_view path)
{
    if (!Holds(path))
    {
        return {};
    }
    // Holds has just shown that the archive is open, so `value()` is present and not null. The '!'
    // parts the archive's path from the entry's in a jar URL.
    return Utils::PathCombine("jar:file:///", archive.value()->Path() + '!',
                              ResourceFilesUtils::PackageEntryName(path));
}

// Nothing means that the delivered pack could not be opened. An empty string means that the pack
// is not ready or lacks the file.
std::optional<std::string> GoogleInstallTimePlayAsset::ReadString(std::string_view path)
{
    if (IsUnreadable())
    {
        return std::nullopt;
    }
    return Holds(path) ? Archive()->GetEntryString(ResourceFilesUtils::PackageEntryName(path)) : std::string();
}

std::optional<std::vector<std::string>> GoogleInstallTimePlayAsset::ReadStrings(std::string_view path)
{
    if (IsUnreadable())
    {
        return std::nullopt;
    }
    return Holds(path) ? Archive()->GetEntryStrings(ResourceFilesUtils::PackageEntryName(path))
                       : std::vector<std::string>();
}

std::shared_ptr<ZipPack> GoogleInstallTimePlayAsset::CreateStoredZipPack(std::string_view path)
{
    // Opens an archive that lies inside the pack; null while the pack is not ready or when it
    // cannot be opened.
    return Archive() ? Archive()->OpenFromUncompressedZipPack(ResourceFilesUtils::PackageEntryName(path)) : nullptr;
}

const ZipPack* GoogleInstallTimePlayAsset::Archive()
{
    // The first attempt is kept even if it fails, so an archive that cannot be opened is not tried
    // again. Before the pack is ready nothing is stored, and a later call may still open it.
    if (!archive && IsReady())
    {
        archive = ZipPack::OpenFromPath(request->PackFile().string());
    }
    return archive ? archive->get() : nullptr;
}

// Tells a delivered but broken pack from one that is absent or still on its way.
bool GoogleInstallTimePlayAsset::IsUnreadable()
{
    return IsReady() && !Archive();
}

bool GoogleInstallTimePlayAsset::Holds(std::string_view path)
{
    return Archive() && Archive()->HasEntry(ResourceFilesUtils::PackageEntryName(path));
}

} // namespace OrvelEngine::ResourceSystem
