#pragma once

#include "engine/core/disposable.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "platform/json/json_fwd.h"
#include "platform/ui/text/text_sprite_asset.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

/// Inline icons for texts, taken from sprite groups. The asset itself only says where each icon is and how it sits in
/// a line. The icons of a group appear when that group is loaded, as one fallback asset for each of its atlases.
class Orvel_TextSpriteAsset final : public TextSpriteAsset
{
public:
    struct GlyphData
    {
        std::string group;
        /// Only UI and scene sprites are filled in.
        ResourceType resType = ResourceType::UISprite;
        /// In the sprite's own pixels.
        float horizontalBearingX = 0;
        /// These two are in 1x pixels. Zero centres the icon, and advances by its width.
        float horizontalBearingY = 0;
        float horizontalAdvance = 0;
        float scale = 1;

        void MapJson(JsonMapper& json);
    };

    /// By sprite name, which is also the name that texts use.
    using GlyphDataDictionary = OrderedMap<std::string, GlyphData>;

    /// Reads a built-in asset and initialises it. Logs an error and gives null when that fails. The format is
    /// `{"glyphsData": {"coin": {"group": "common", "scale": 1.2}}, "fallbackAsset": "another/path"}`.
    static std::shared_ptr<Orvel_TextSpriteAsset> Load(const std::string& builtinPath);

    /// The icons of `fallbackAsset` are found through this asset too. Call `Init` next.
    explicit Orvel_TextSpriteAsset(GlyphDataDictionary glyphsData,
                                   std::shared_ptr<Orvel_TextSpriteAsset> fallbackAsset = nullptr);

    const GlyphDataDictionary& GlyphsData() const { return glyphsData; }

    /// Fills in the groups that are loaded and waits for the first load of each of the others.
    void Init();
    void OnBegin() { Init(); }
    /// Lets go of every icon.
    void OnEnd();

    /// Called after each group has been filled in.
    Callback<void(Orvel_TextSpriteAsset&)> OnFillSpriteAssetComplete;

private:
    static std::shared_ptr<Orvel_TextSpriteAsset> Load(const std::string& builtinPath, int depth);

    void WaitForGroup(ResourceType type, const std::string& group);
    void FillGroup(ResourceType type, const std::string& group);
    void FillSpriteAsset(const LoadedSprite& sprite, const GlyphData& glyph);
    void AdoptFallbacksOf(Orvel_TextSpriteAsset& other);

    GlyphDataDictionary glyphsData;
    std::shared_ptr<Orvel_TextSpriteAsset> fallbackAsset;
    std::map<std::string, IResManager<IResource>::LoadEndAction> loadWaitActionsByGroup;
    std::map<std::shared_ptr<Material>, std::shared_ptr<TextSpriteAsset>> spriteAssetByMaterial;
};

/// Knows the text sprite assets in use, so that they let go of their atlases when the engine stops.
class ITextSpriteAssetsHolder : public virtual Object
{
public:
    virtual void Register(Orvel_TextSpriteAsset* asset) = 0;
};

class TextSpriteAssetsHolder final : public ITextSpriteAssetsHolder, public IDisposable
{
public:
    void Register(Orvel_TextSpriteAsset* asset) override { assets.emplace_back(asset); }
    /// Ends every asset. Only the first call does anything.
    void Dispose() override;

    const std::vector<Ref<Orvel_TextSpriteAsset>>& OrvelTextSpriteAssets() const { return assets; }

private:
    std::vector<Ref<Orvel_TextSpriteAsset>> assets;
    bool disposed = false;
};

} // namespace OrvelEngine::ResourceSystem
