/*
 * Keeps the application package and a cache of opened zip packs, both in variables private to this
 * file. A load looks in the cache first, then goes through the installed catalogue and
 * `ZipLoader`, and adds the holder to the entry's reference count. An unload takes the holder off
 * and closes the pack once the count reaches zero. `Init` comes before loads that read from the
 * package, and it empties the cache each time it is called.
 */
#include "engine/resources/catalogue/zip_packs_manager.h"

#include "engine/core/logger.h"
#include "engine/resources/catalogue/installed_content.h"
#include "engine/resources/catalogue/resource_files_utils.h"
#include "engine/resources/catalogue/zip_loader.h"
#include "engine/resources/ref_counter.h"
#include "platform/os/folders.h"
#include "platform/text/strings.h"

#include <algorithm>

namespace OrvelEngine::ResourceSystem
{

namespace
{

const ConsoleLogger Logger("ZipPacksManager");

struct CachedPack
{
    std::shared_ptr<ZipPack> pack;
    RefCounter refs;
};

/// By file name in lower case.
StringMap<CachedPack> cachedZipPacks;
std::shared_ptr<ZipPack> package;

void ClearZipPackCache()
{
    for (auto& [key, cached] : cachedZipPacks)
    {
        // Closed explicitly, because holders may still have shared pointers that would otherwise
        // keep the pack open. Unloading such a pack later returns false, since its entry is gone.
        cached.pack->Dispose();
    }
    cachedZipPacks.clear();
}

} // namespace

bool ZipPacksManager::Init()
{
    ClearZipPackCache();
    if (ResourceFilesUtils::ActiveAssetPack())
    {
        return true;
    }

    const std::string path = (Folders::Content() / PackageFileName).string();
    if (package)
    {
        Logger.InfoFormat("{0} was already opened at path: '{1}'", ApkZipPackExt(), path);
        return true;
    }
    package = ZipPack::OpenFromPath(path);
    if (!package)
    {
        Logger.ErrorFormat("Fatal error. Can't open {0} at path: '{1}'", ApkZipPackExt(), path);
        return false;
    }
    Logger.InfoFormat("{0} was opened at path: '{1}'", ApkZipPackExt(), path);
    return true;
}

void ZipPacksManager::Destroy()
{
    // Cached packs may have been opened from inside the package, so they are closed before it.
    ClearZipPackCache();
    if (package)
    {
        package->Dispose();
    }
}

void ZipPacksManager::Reset()
{
    Destroy();
    package.reset();
}

std::shared_ptr<ZipPack> ZipPacksManager::TryLoadZipPack(std::string_view zipPackFileName, const Recipient& holder)
{
    if (zipPackFileName.empty())
    {
        Logger.ErrorFormat("{0} parameter is null or empty", "zipPackFileName");
        return nullptr;
    }
    if (!Strings::EndsWithIgnoreCase(zipPackFileName, ".zip"))
    {
        Logger.Error("Please add .zip extension to method parameter");
    }

    // "UI.zip" and "ui.zip" both become "ui.zip", so they share one entry and one count.
    const std::string key = Strings::ToLower(zipPackFileName);
    CachedPack* cached = FindValue(cachedZipPacks, key);
    if (!cached)
    {
        const auto catalogue = InstalledContent::Catalogue();
        auto pack = ZipLoader().Load(key, catalogue ? catalogue->GetFileInfo(key) : nullptr);
        // A failure leaves no entry behind, so the next call tries again and the cache never holds
        // a null pack, which `ClearZipPackCache` relies on when it calls `Dispose`.
        if (!pack)
        {
            return nullptr;
        }
        cached = &cachedZipPacks[key];
        cached->pack = std::move(pack);
    }
    cached->refs.AddReference(holder);
    return cached->pack;
}

bool ZipPacksManager::TryUnLoadZipPack(const std::shared_ptr<ZipPack>& pack, const Recipient& holder)
{
    // Searched by pointer because callers return the pack, not its name. A null pack, or the
    // application package itself, matches no entry and gives false.
    const auto found = std::ranges::find(cachedZipPacks, pack, [](const auto& entry) { return entry.second.pack; });
    if (found == cachedZipPacks.end())
    {
        return false;
    }
    CachedPack& cached = found->second;
    cached.refs.RemoveReference(holder);
    if (cached.refs.Count() == 0)
    {
        cached.pack->Dispose();
        cachedZipPacks.erase(found);
    }
    // True means that the pack was in the cache, not that it was closed: others may still hold it.
    return true;
}

std::size_t ZipPacksManager::OpenPackCount()
{
    return cachedZipPacks.size();
}

std::shared_ptr<ZipPack> ZipPacksManager::ApkZipPack()
{
    return package;
}

std::string ZipPacksManager::ApkZipPackExt()
{
    // "application.zip" has its last dot at 11, so the text from 12 on, "zip", becomes "ZIP".
    return Strings::ToUpper(PackageFileName.substr(PackageFileName.rfind('.') + 1));
}

} // namespace OrvelEngine::ResourceSystem
