/*
 * Fills in the steps that differ between a sprite group and a single sprite within the load run by
 * `GraphResourceAbstract`. During a load `ReadGroupFiles` comes first, then `ListAtlases` for each
 * pack opened, then `AddSprite` for each sprite built, and `OnAtlasesBuilt` at the end. The
 * getters that may not miss a sprite call `DemandLoad` first, so a load over frames can be
 * completed before they look.
 */
#include "engine/resources/graphics/graph_resource.h"

#include "engine/core/app_langs.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "engine/resources/graphics/layout_data_manager.h"

namespace OrvelEngine::ResourceSystem
{

// A group is its own group, so its key, the manager's key and the group name are one and the same.
GraphResource::GraphResource(const CompositeKey& key, ResourceType type)
    : GraphResourceAbstract(type, key.FullKey(), key.FullKey(), key.FullKey())
{
}

std::shared_ptr<LoadedSprite> GraphResource::GetLoadedSprite(std::string_view spriteName, bool showLog) const
{
    // This has to come before `Loaded` is checked, since it may finish the load and so change the
    // answer.
    DemandLoad();
    auto sprite = Loaded() ? TryGetLoadedSprite(spriteName) : nullptr;
    if (sprite || !showLog)
    {
        return sprite;
    }
    if (Loaded())
    {
        Logger().ErrorFormat("Can't get sprite '{0}' for resource '{1}'", spriteName, Key());
    }
    else
    {
        Logger().ErrorFormat("Can't get sprites for resource '{0}'{1}", Key(),
                             AsyncMode() ? " because it is still loading" : "");
    }
    return nullptr;
}

std::shared_ptr<LoadedSprite> GraphResource::TryGetLoadedSprite(std::string_view spriteName) const
{
    const auto* sprite = FindValue(loadedSprites, spriteName);
    return sprite ? *sprite : nullptr;
}

std::shared_ptr<Sprite> GraphResource::TryGetSprite(std::string_view spriteName) const
{
    const auto loaded = TryGetLoadedSprite(spriteName);
    return loaded ? loaded->Sprite : nullptr;
}

std::string GraphResource::QualifiedName() const
{
    return Format("{0}:{1}", Type(), Key());
}

bool GraphResource::ReadGroupFiles()
{
    const auto pack = PackedResourceHelper::TryLoadResourceMainZipPack(GroupName(), this);
    if (!pack)
    {
        // A missing main pack does not fail the load here: layout and borders stay empty, and
        // whether anything can be built is settled when the atlases are listed.
        return true;
    }
    const int ppu = LoadedProfile()->Ppu;
    if (Type() != ResourceType::ParticleSprite)
    {
        layout = LayoutDataManager::TryGetResourceLayoutData(GroupName(), pack.get(), ppu);
    }
    const Result<BordersData> allBorders = BordersData::LoadBordersData(*pack);
    // Copied before the pack is given up, because the error message below still needs it.
    const std::string packPath = pack->Path();
    ZipPacksManager::TryUnLoadZipPack(pack, this);
    if (!allBorders)
    {
        Logger().ErrorFormat("Can't read the borders of resource '{0}' from '{1}/borders.json': {2}", Key(), packPath,
                             allBorders.Error());
        // Fails the whole load before any atlas is listed, so no sprite is built with missing
        // borders.
        return false;
    }
    borders = allBorders->GetBordersDataForPpu(ppu);
    return true;
}

std::vector<ZipPackedAtlas> GraphResource::ListAtlases(const std::shared_ptr<ZipPack>& pack,
                                                       const std::string& locale) const
{
    return PackedResourceHelper::GetZipPackAtlases(pack, locale, LoadedProfile()->Format);
}

void GraphResource::AddSprite(std::shared_ptr<LoadedSprite> sprite)
{
    loadedSprites[sprite->Name] = sprite;
}

void GraphResource::OnAtlasesBuilt(bool showLog)
{
    ReleasePacks();
    // If the current language is "de" and only the main pack gave atlases, the loaded locale is
    // the internal language, say "en", and the warning names both. An empty result is left out,
    // since `FinishLoad` reports that itself.
    if (showLog && !loadedSprites.empty() && LoadedLocale() != AppLangs::LangCode())
    {
        Logger().WarningFormat("'{0}' profile with '{1}' locale was loaded instead of '{2}' locale for resource '{3}'",
                               LoadedProfile()->Name, LoadedLocale(), AppLangs::LangCode(), Key());
    }
}

// For "props:lamp" the resource's key is "lamp", the manager's key is "props:lamp" and the group
// is "props". Packs and layout are found by the group, the atlas by the name.
SpriteResource::SpriteResource(const CompositeKey& key)
    : GraphResourceAbstract(ResourceType::Sprite, key.ResourceName(), key.FullKey(), key.GroupName())
{
}

std::shared_ptr<LoadedSprite> SpriteResource::GetLoadedSprite() const
{
    DemandLoad();
    // The map has at most one entry, because `AddSprite` stores under a single fixed name.
    return loadedSprites.empty() ? nullptr : loadedSprites.begin()->second;
}

std::optional<Vector2> SpriteResource::Position() const
{
    // The layout covers the whole group and is searched by the name alone. The position is
    // returned as a copy, so it stays valid after an unload drops the layout.
    const Vector2* position = layout ? FindValue(*layout, Key()) : nullptr;
    return position ? std::optional(*position) : std::nullopt;
}

bool SpriteResource::ReadGroupFiles()
{
    // Only the layout is read, so `borders` stays empty for single sprites.
    layout = LayoutDataManager::TryGetResourceLayoutData(GroupName(), nullptr, LoadedProfile()->Ppu);
    return true;
}

std::vector<ZipPackedAtlas> SpriteResource::ListAtlases(const std::shared_ptr<ZipPack>& pack,
                                                        const std::string& locale) const
{
    const auto atlas = PackedResourceHelper::GetZipPackAtlas(pack, Key(), locale, LoadedProfile()->Format);
    // No atlas gives an empty list, which makes `AppendAtlases` let go of the pack at once.
    return atlas ? std::vector{*atlas} : std::vector<ZipPackedAtlas>();
}

void SpriteResource::AddSprite(std::shared_ptr<LoadedSprite> sprite)
{
    // The last one built is the sprite, which lets a language pack replace it.
    loadedSprites[""] = std::move(sprite);
}

} // namespace OrvelEngine::ResourceSystem
