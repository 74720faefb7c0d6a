/*
 * Runs the life of a graphic resource: finds its packs and atlases, builds sprites from them at
 * once or over frames, and drops everything on unload. Each way of loading starts with
 * `LoadZipPackedAtlases`, passes the list to a `PackedResourceProcessor`, which hands atlases back
 * to `CreateSpritesFromAtlasData`, and ends in `FinishLoad`. The `building` pointer tells whether
 * a load over frames is under way; whoever takes it away is the one to end that load.
 */
#include "engine/resources/graphics/graph_resource_abstract.h"

#include "engine/core/app_langs.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "engine/resources/graphics/packed_resource_processor.h"

namespace OrvelEngine::ResourceSystem
{

GraphResourceAbstract::GraphResourceAbstract(ResourceType type, std::string key, std::string managerKey,
                                             std::string groupName)
    : ResourceBase(type, std::move(key)), managerKey(std::move(managerKey)), groupName(std::move(groupName))
{
}

void GraphResourceAbstract::Load(bool showLog)
{
    MarkLoadStarted(false);
    if (!LoadZipPackedAtlases(showLog))
    {
        return;
    }
    PackedResourceProcessor(zipPackedAtlases, {this, &GraphResourceAbstract::CreateSpritesFromAtlasData})
        .ProcessPackedResources();
    FinishLoad(showLog);
}

Routine<> GraphResourceAbstract::LoadAsync(Callback<void(float)> onProgress, bool showLog)
{
    MarkLoadStarted(true);
    finishedOnDemand = false;
    if (!LoadZipPackedAtlases(showLog))
    {
        co_return;
    }
    // Held here too, so that an unload from a progress listener leaves it alive until the routine ends.
    const auto processor = building = std::make_shared<PackedResourceProcessor>(
        zipPackedAtlases,
        PackedResourceProcessor::SpriteBuilder{this, &GraphResourceAbstract::CreateSpritesFromAtlasData});
    co_await processor->ProcessPackedResourcesAsync(onProgress);
    // While the routine was suspended, `FinishLoadNow` or `Unload` may have taken the processor.
    // The load has then been ended elsewhere, and going on would finish it a second time or mark
    // an unloaded resource as loaded.
    if (building != processor)
    {
        co_return;
    }
    // Cleared before the finish, so that a request for sprites made from here on does not demand a
    // load that is already done. Full progress is reported last, when listeners can already find
    // the sprites.
    building.reset();
    FinishLoad(showLog);
    onProgress(1);
}

bool GraphResourceAbstract::FinishLoadNow(bool showLog)
{
    // Taken out first, so that requests for sprites made while the rest is built do not demand the
    // load again.
    const auto processor = std::exchange(building, nullptr);
    if (!processor)
    {
        return false;
    }
    processor->FinishNow();
    finishedOnDemand = true;
    FinishLoad(showLog);
    return true;
}

void GraphResourceAbstract::DemandLoad() const
{
    if (building && loadDemanded)
    {
        // The handler is called through a copy, because it may lead to `Unload`, which clears the
        // member while the call is still running.
        const Callback<void()> demand = loadDemanded;
        demand();
    }
}

void GraphResourceAbstract::Unload()
{
    // Emptying `building` also tells a suspended `LoadAsync` to leave without finishing.
    if (const auto processor = std::exchange(building, nullptr))
    {
        processor->Abandon();
    }
    loadDemanded = nullptr;
    // Whoever still holds a record must not keep the atlas in memory through it.
    for (const auto& [name, sprite] : loadedSprites)
    {
        sprite->Sprite.reset();
        sprite->SpriteMaterial.reset();
        sprite->UiMaterial.reset();
    }
    loadedSprites.clear();
    ReleasePacks();
    layout.reset();
    borders.clear();
    MarkUnloaded();
}

std::vector<ZipPackedAtlas> GraphResourceAbstract::FindAtlases()
{
    // An existing list is reused, because `LoadZipPackedAtlases` appends and would enter the same
    // atlases twice.
    if (zipPackedAtlases.empty() && !LoadZipPackedAtlases(false))
    {
        return {};
    }
    return zipPackedAtlases;
}

void GraphResourceAbstract::ReleasePacks()
{
    PackedResourceHelper::UnloadPackedResources(zipPackedAtlases, this);
}

bool GraphResourceAbstract::LoadZipPackedAtlases(bool showLog)
{
    const auto packs = PackedResourceHelper::GetPackedGraphResourcesNames(groupName);
    if (!packs)
    {
        if (showLog)
        {
            Logger().ErrorFormat("Can't determine appropriate graph profile for resource '{0}'", QualifiedName());
        }
        return false;
    }
    // Must be set before `ReadGroupFiles`, which takes the pixel density from the profile.
    loadedProfile = packs->profile;
    if (!ReadGroupFiles())
    {
        return false;
    }

    const std::string internalLanguage = AppLangs::InternalLangCode();
    const bool hasLanguagePack = !packs->localePack.empty();
    // The main pack goes first, so that sprites from the language pack are added later and can
    // take the place of earlier ones.
    AppendAtlases(packs->mainPack, hasLanguagePack ? "" : internalLanguage, internalLanguage);
    if (hasLanguagePack)
    {
        AppendAtlases(packs->localePack, loadedLocale, AppLangs::LangCode());
    }
    return true;
}

void GraphResourceAbstract::AppendAtlases(const std::string& packName, const std::string& listedLocale,
                                          const std::string& packLocale)
{
    const auto pack = ZipPacksManager::TryLoadZipPack(packName, this);
    if (!pack)
    {
        return;
    }
    const std::vector<ZipPackedAtlas> atlases = ListAtlases(pack, listedLocale);
    if (atlases.empty())
    {
        // `ReleasePacks` works from the listed atlases, so a pack that gave none would not be
        // covered by it and has to be let go here.
        ZipPacksManager::TryUnLoadZipPack(pack, this);
        return;
    }
    zipPackedAtlases.insert(zipPackedAtlases.end(), atlases.begin(), atlases.end());
    // Set only by a pack that gave atlases: if the language pack gives none, the main pack's
    // language stays.
    loadedLocale = packLocale;
}

void GraphResourceAbstract::CreateSpritesFromAtlasData(const TextureAtlasData& atlas)
{
    for (const SpriteData& data : GraphResourceHelper::GetSpriteDataFromStrings(atlas, borders))
    {
        // Sprite data from which no sprite can be made is skipped, and the rest of the atlas is
        // still used.
        if (auto sprite = LoadedSprite::Create(atlas, data, groupName, loadedProfile, Type()))
        {
            AddSprite(std::move(sprite));
        }
    }
}

void GraphResourceAbstract::FinishLoad(bool showLog)
{
    OnAtlasesBuilt(showLog);
    // One sprite is enough to count as loaded. With none the resource stays not loaded, which is
    // how callers of `Load` learn of the failure.
    if (!loadedSprites.empty())
    {
        MarkLoaded();
    }
    else if (showLog)
    {
        Logger().ErrorFormat("Nothing was loaded for resource '{0}'. Please update resources", managerKey);
    }
}

} // namespace OrvelEngine::ResourceSystem
