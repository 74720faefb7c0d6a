#pragma once

#include "engine/resources/graphics/packed_resource_helper.h"
#include "engine/resources/textures/abstract_reader.h"
#include "platform/core/callback.h"
#include "platform/routines/routine.h"
#include "platform/types/result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{
class Material;
class Texture;
} // namespace Platform

namespace OrvelEngine::ResourceSystem
{

/// One atlas on its way from a pack to sprites: first its bytes, then its textures and materials.
struct TextureAtlasData
{
    std::string textureName;
    /// "pack path/entry", which the error lines name.
    std::string textureSource;
    std::vector<std::uint8_t> textureBytes;
    /// The bytes are the picture's halved copy, which the pack keeps beside double-density art for lower displays.
    bool halved = false;
    /// The pack of the picture's whole and halved copies, to read it again finer when the picture grows.
    std::string packName;
    std::string wholeEntry;
    std::string halvedEntry;
    /// Formats without an alpha channel may bring it as a second texture.
    std::string alphaTextureName;
    std::string alphaTextureSource;
    std::vector<std::uint8_t> alphaTextureBytes;
    GraphResourcesFormats textureFormat = GraphResourcesFormats::none;
    /// The sprite list's first line, if it begins with a brace.
    std::string textureParams;
    std::vector<std::string> spritesRawData;
    std::string langCode;

    std::shared_ptr<Texture> texture;
    std::shared_ptr<Texture> alphaTexture;
    std::shared_ptr<Material> materialSprite;
    std::shared_ptr<Material> materialUI;
};

/// Reads the atlases of one resource and hands each, with its textures made, to the resource's sprite builder. An
/// atlas that cannot be read is logged and skipped. Each atlas is built once, by whichever way reaches it first.
class PackedResourceProcessor
{
public:
    using SpriteBuilder = Callback<void(const TextureAtlasData&)>;

    PackedResourceProcessor(std::vector<ZipPackedAtlas> atlases, SpriteBuilder createSprites);

    /// Builds the atlases not built yet.
    void ProcessPackedResources();
    /// Builds the atlases one after another, each decoded over frames, and reports the share done after each. The
    /// processor must outlive the routine.
    Routine<> ProcessPackedResourcesAsync(Callback<void(float)> progressAction);
    /// Builds what is left at once, the atlas being decoded over frames included, and has the routine above hand
    /// nothing more to the builder.
    void FinishNow();
    /// The routine above hands nothing more to the builder.
    void Abandon() { abandoned = true; }

    /// Reads the archive and nothing else.
    static Result<TextureAtlasData> GetTextureData(const ZipPackedAtlas& atlas);

    /// How an atlas's picture is decoded into its texture, as the window's picture stands now.
    struct PictureDecoding
    {
        TextureReaders::TextureDecoding decoding = TextureReaders::TextureDecoding::Whole;
        /// The share of the art's size a side that the texture holds.
        float heldScale = 1;

        bool operator==(const PictureDecoding&) const = default;
    };
    static PictureDecoding DecodingOf(const TextureAtlasData& data);

private:
    bool Process(const ZipPackedAtlas& atlas) const;
    Routine<bool> ProcessOverFrames(const ZipPackedAtlas& atlas) const;

    std::vector<ZipPackedAtlas> atlases;
    SpriteBuilder createSprites;
    /// The first atlas not yet built.
    std::size_t next = 0;
    bool abandoned = false;
};

namespace GraphResourceHelper
{

/// Turns the atlas's bytes into its textures and its two materials. False when the main texture does not decode.
bool ApplyTextureData(TextureAtlasData& atlasData);
/// The same with the main texture decoded over frames. The data must outlive the routine.
Routine<bool> ApplyTextureDataOverFrames(TextureAtlasData& atlasData);

/// Copies of the built-in materials "Sprites" and "UI" that draw these textures. The alpha texture may be null.
std::shared_ptr<Material> GetSpriteMaterialCopy(std::shared_ptr<Texture> mainTexture,
                                                std::shared_ptr<Texture> alphaTexture);
std::shared_ptr<Material> GetUiMaterialCopy(std::shared_ptr<Texture> mainTexture,
                                            std::shared_ptr<Texture> alphaTexture);

} // namespace GraphResourceHelper

} // namespace OrvelEngine::ResourceSystem
