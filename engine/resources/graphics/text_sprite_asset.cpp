/*
 * Builds inline text icons from sprite groups that may load at any time. Load reads the JSON,
 * loads the fallback first and then calls Init, which fills the groups already loaded and
 * subscribes to the rest. FillGroup sorts a group's icons into one TextSpriteAsset per material,
 * and these become the fallbacks that hold the actual icons. A fallback asset's icons are copied
 * into the same list, at Init and again after each of its groups is filled. The holder ends the
 * registered assets on Dispose.
 */
#include "engine/resources/graphics/text_sprite_asset.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/resources/builtin_assets.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/json/json_mapper.h"

#include <algorithm>
#include <set>

namespace OrvelEngine::ResourceSystem
{

namespace
{

const ConsoleLogger Logger("Orvel_TextSpriteAsset");

/// A longer chain of fallbacks is taken to be a loop.
constexpr int MaxFallbackDepth = 8;

struct AssetFile
{
    Orvel_TextSpriteAsset::GlyphDataDictionary glyphsData;
    std::string fallbackAsset;

    void MapJson(JsonMapper& json) { json.Member("glyphsData", glyphsData).Member("fallbackAsset", fallbackAsset); }
};

Result<AssetFile> ReadAssetFile(const std::string& builtinPath)
{
    const auto text = BuiltinAssets::LoadText(builtinPath);
    return text ? FromJsonText<AssetFile>(*text) : Failure{"there is no such built-in asset"};
}

// The key is looked up first, so GetResource is called only for a group that the manager lists. A
// listed group must also report itself loaded.
bool IsLoaded(const IResManager<IGraphGroupResource>& manager, const std::string& group)
{
    const std::vector<std::string> keys = manager.GetLoadedKeys();
    return std::ranges::find(keys, group) != keys.end() && manager.GetResource(group)->Loaded();
}

} // namespace

void Orvel_TextSpriteAsset::GlyphData::MapJson(JsonMapper& json)
{
    json.Member("group", group).Member("resType", resType).Member("scale", scale);
    json.Member("horizontalBearingX", horizontalBearingX).Member("horizontalBearingY", horizontalBearingY);
    json.Member("horizontalAdvance", horizontalAdvance);
}

std::shared_ptr<Orvel_TextSpriteAsset> Orvel_TextSpriteAsset::Load(const std::string& builtinPath)
{
    return Load(builtinPath, 0);
}

std::shared_ptr<Orvel_TextSpriteAsset> Orvel_TextSpriteAsset::Load(const std::string& builtinPath, int depth)
{
    // The first asset has depth 0, so depths 0 to 7 are read and depth 8 fails. Two assets that
    // name each other therefore stop here instead of recursing without end.
    Result<AssetFile> file =
        depth < MaxFallbackDepth ? ReadAssetFile(builtinPath) : Failure{"its fallbacks form a loop"};
    if (!file)
    {
        Logger.ErrorFormat("Can't load '{0}': {1}", builtinPath, file.Error());
        return nullptr;
    }
    // A fallback that fails to load gives null, and this asset still loads without it. On success
    // the fallback has already run its own Init, so its filled groups are ready to adopt below.
    auto fallback = file->fallbackAsset.empty() ? nullptr : Load(file->fallbackAsset, depth + 1);
    auto asset = std::make_shared<Orvel_TextSpriteAsset>(std::move(file->glyphsData), std::move(fallback));
    asset->Init();
    return asset;
}

Orvel_TextSpriteAsset::Orvel_TextSpriteAsset(GlyphDataDictionary glyphsData,
                                             std::shared_ptr<Orvel_TextSpriteAsset> fallbackAsset)
    : glyphsData(std::move(glyphsData)), fallbackAsset(std::move(fallbackAsset))
{
}

void Orvel_TextSpriteAsset::Init()
{
    if (auto* holder = Container::TryGet<ITextSpriteAssetsHolder>())
    {
        holder->Register(this);
    }
    // Init can run again through OnBegin, so earlier icons are dropped before the groups are
    // filled anew.
    OnEnd();
    if (fallbackAsset)
    {
        // Takes what the fallback has now; the callback on the next line brings in the groups that
        // it fills later.
        AdoptFallbacksOf(*fallbackAsset);
        fallbackAsset->OnFillSpriteAssetComplete = {this, &Orvel_TextSpriteAsset::AdoptFallbacksOf};
    }

    // The set reduces many glyphs to their distinct groups: three UI glyphs from "common" give one
    // entry, so the group is filled or awaited once.
    std::set<std::pair<ResourceType, std::string>> groups;
    for (const auto& [name, glyph] : glyphsData)
    {
        if (glyph.resType == ResourceType::UISprite || glyph.resType == ResourceType::SceneSprite)
        {
            groups.emplace(glyph.resType, glyph.group);
        }
    }
    for (const auto& [type, group] : groups)
    {
        if (IsLoaded(*ResManagerProvider::Get<IGraphGroupResource>(type), group))
        {
            FillGroup(type, group);
        }
        else if (!loadWaitActionsByGroup.contains(group))
        {
            WaitForGroup(type, group);
        }
    }
}

// Waits for groups are kept. That is why Init checks loadWaitActionsByGroup before it subscribes:
// a second Init must not add a second wait for the same group.
void Orvel_TextSpriteAsset::OnEnd()
{
    SetFallbacks({});
    spriteAssetByMaterial.clear();
}

void Orvel_TextSpriteAsset::WaitForGroup(ResourceType type, const std::string& group)
{
    // Runs once: it unsubscribes with the stored action and forgets it before filling, so later
    // loads of the group do not trigger it again.
    const IResManager<IResource>::LoadEndAction fill(this, [this, type](const std::string& loaded) {
        ResManagerProvider::Get(type)->UnsubscribeFromResourceLoadEnd(loaded, loadWaitActionsByGroup[loaded]);
        loadWaitActionsByGroup.erase(loaded);
        FillGroup(type, loaded);
    });
    // Stored before subscribing, because the action looks itself up in the map when it runs.
    loadWaitActionsByGroup[group] = fill;
    ResManagerProvider::Get(type)->SubscribeToResourceLoadEnd(group, fill);
}

void Orvel_TextSpriteAsset::FillGroup(ResourceType type, const std::string& group)
{
    const auto sprites = ResManagerProvider::Get<IGraphGroupResource>(type)->GetResource(group);
    for (const auto& [name, glyph] : glyphsData)
    {
        if (glyph.resType != type || glyph.group != group)
        {
            continue;
        }
        // A group that gives no resource is treated like a missing sprite: each of its glyphs is
        // logged, and the others still get their turn.
        if (const auto sprite = sprites ? sprites->TryGetLoadedSprite(name) : nullptr)
        {
            FillSpriteAsset(*sprite, glyph);
        }
        else
        {
            Logger.ErrorFormat("Can't load sprite with name '{0}' from group '{1}'!", name, group);
        }
    }
    // Reported even if some sprites were missing, so that an asset using this one as its fallback
    // adopts whatever was filled.
    OnFillSpriteAssetComplete(*this);
}

void Orvel_TextSpriteAsset::FillSpriteAsset(const LoadedSprite& sprite, const GlyphData& glyph)
{
    // Sprites with the same material share one asset. The reference points into the map, so
    // assigning to it below also stores the new asset there.
    std::shared_ptr<TextSpriteAsset>& atlasAsset = spriteAssetByMaterial[sprite.UiMaterial];
    if (!atlasAsset)
    {
        atlasAsset = std::make_shared<TextSpriteAsset>();
        auto assets = Fallbacks();
        // Goes to the front, ahead of the icons adopted from the fallback asset.
        assets.insert(assets.begin(), atlasAsset);
        SetFallbacks(std::move(assets));
    }
    // The vertical bearing and the advance are given in 1x pixels and are scaled to the profile's
    // density: an advance of 10 at a Ppu of 2 becomes 20. The horizontal bearing is already in the
    // sprite's pixels and stays as it is.
    const auto ppu = static_cast<float>(AppGlobal::GraphResProfile().Ppu);
    atlasAsset->AddSprite(sprite.Name, {.sprite = sprite.Sprite,
                                        .material = sprite.UiMaterial,
                                        .bearingX = glyph.horizontalBearingX,
                                        .bearingY = glyph.horizontalBearingY * ppu,
                                        .advance = glyph.horizontalAdvance * ppu,
                                        .scale = glyph.scale});
}

// Appends only what is not there yet. The fallback calls this after each group with its whole
// list, so without the check its earlier atlases would be added again.
void Orvel_TextSpriteAsset::AdoptFallbacksOf(Orvel_TextSpriteAsset& other)
{
    auto assets = Fallbacks();
    for (const auto& asset : other.Fallbacks())
    {
        if (std::ranges::find(assets, asset) == assets.end())
        {
            assets.push_back(asset);
        }
    }
    SetFallbacks(std::move(assets));
}

void TextSpriteAssetsHolder::Dispose()
{
    if (std::exchange(disposed, true))
    {
        return;
    }
    // The list is moved out first, so the holder is already empty while the assets end. A Ref that
    // no longer points to an asset is skipped.
    for (const Ref<Orvel_TextSpriteAsset>& asset : std::exchange(assets, {}))
    {
        if (asset)
        {
            asset->OnEnd();
        }
    }
}

} // namespace OrvelEngine::ResourceSystem
