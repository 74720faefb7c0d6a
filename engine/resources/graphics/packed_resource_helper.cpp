/*
 * Works out which zip packs belong to a graphic group and which entries in them are sprite lists.
 * Pack names come from the catalogue or are built from the group's name and the current language
 * code. Packs are borrowed from ZipPacksManager under an owner, and the atlas records made here
 * share the pack objects until UnloadPackedResources gives them back for that owner.
 */
#include "engine/resources/graphics/packed_resource_helper.h"

#include "engine/core/app_langs.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "platform/text/strings.h"

#include <algorithm>
#include <array>
#include <set>

namespace OrvelEngine::ResourceSystem::PackedResourceHelper
{

namespace
{

/// In order of preference.
constexpr std::array SpriteListExtensions = {".sprites", ".txt"};

std::string LocalePackName(std::string_view baseName)
{
    // With the base name "menu" and the language code "fr" this gives "menu.fr.zip".
    return std::string(baseName) + '.' + AppLangs::LangCode() + ".zip";
}

bool IsSpriteList(const std::string& entryName)
{
    return std::ranges::any_of(
        SpriteListExtensions, [&](const char* extension) { return Strings::EndsWithIgnoreCase(entryName, extension); });
}

} // namespace

std::optional<GraphPackNames> GetPackedGraphResourcesNames(std::string_view group)
{
    const auto catalogue = AssetBundlesManager::ResFilesInfo();
    const auto* found = catalogue ? FindValue(catalogue->GraphZipInfoByResourceName(), group) : nullptr;
    if (!found)
    {
        return std::nullopt;
    }
    const ResourceFilesInfo::Info& file = **found;
    const bool isInternal = AppLangs::LangCode() == AppLangsDefault::InternalLangCode;
    // The catalogue's name loses its extension before the language is added: "menu.zip" is cut to
    // "menu". A name without a dot is kept whole, as rfind then gives npos.
    return GraphPackNames{file.GraphProfile, file.Name,
                          isInternal ? "" : LocalePackName(file.Name.substr(0, file.Name.rfind('.')))};
}

std::shared_ptr<ZipPack> TryLoadResourceMainZipPack(const std::string& group, const Recipient& owner)
{
    auto pack = AppLangs::IsLangInternal() ? nullptr : ZipPacksManager::TryLoadZipPack(LocalePackName(group), owner);
    // The plain pack is the fallback both in the internal language and when the language's own
    // pack does not load.
    return pack ? pack : ZipPacksManager::TryLoadZipPack(group + ".zip", owner);
}

std::optional<ZipPackedAtlas> GetZipPackAtlas(const std::shared_ptr<ZipPack>& pack, const std::string& entryName,
                                              const std::string& locale, GraphResourcesFormats format)
{
    for (const char* extension : SpriteListExtensions)
    {
        if (pack->HasEntry(entryName + extension))
        {
            return ZipPackedAtlas{pack, entryName + extension, locale, format};
        }
    }
    return std::nullopt;
}

std::vector<ZipPackedAtlas> GetZipPackAtlases(const std::shared_ptr<ZipPack>& pack, const std::string& locale,
                                              GraphResourcesFormats format)
{
    std::vector<ZipPackedAtlas> atlases;
    for (const std::string& entryName : pack->EntriesNames())
    {
        // An empty locale lets through only names shorter than 18 characters: "atlas_0.sprites"
        // has 15 and is taken, "atlas_locale_0.txt" has 18 and is left to the language pack.
        if (IsSpriteList(entryName) && (!locale.empty() || entryName.size() < LocalizedSpriteListNameLength))
        {
            atlases.push_back({pack, entryName, locale.empty() ? AppLangs::InternalLangCode() : locale, format});
        }
    }
    return atlases;
}

void UnloadPackedResources(std::vector<ZipPackedAtlas>& atlases, const Recipient& owner)
{
    std::set<const ZipPack*> released;
    for (const ZipPackedAtlas& atlas : atlases)
    {
        // Atlases of one pack share its pointer, and insert reports true just for the first of
        // them. The raw pointers stay valid because the list holds the packs until it is cleared
        // below.
        if (released.insert(atlas.zipPack.get()).second)
        {
            ZipPacksManager::TryUnLoadZipPack(atlas.zipPack, owner);
        }
    }
    atlases.clear();
}

} // namespace OrvelEngine::ResourceSystem::PackedResourceHelper
