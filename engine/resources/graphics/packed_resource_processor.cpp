/*
 * Carries atlases from zip entries to textures, materials and finally sprites. GetTextureData
 * reads the sprite list and the encoded pictures, ApplyTextureData or its over-frames twin decodes
 * them and copies the materials, and the builder callback then receives the filled record. The
 * immediate and the over-frames route share the index of the next atlas and the abandoned flag,
 * which lets FinishNow take over a run in progress. The height of the held picture decides how
 * finely PNG art is decoded, and art held reduced gets a callback that reopens its pack to read it
 * finer.
 */
#include "engine/resources/graphics/packed_resource_processor.h"

#include "engine/core/app_global.h"
#include "engine/core/graph_profile.h"
#include "engine/core/logger.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "engine/resources/graphics/atlas_pictures_ahead.h"
#include "engine/resources/textures/abstract_reader.h"
#include "engine/resources/textures/image_readers.h"
#include "engine/resources/textures/texture_loader.h"
#include "engine/resources/zip/zip_pack.h"
#include "platform/graphics/material.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/texture.h"
#include "platform/objects/waits.h"
#include "platform/ui/canvas/canvas.h"

#include <algorithm>
#include <filesystem>

namespace OrvelEngine::ResourceSystem
{

namespace
{

const ConsoleLogger Logger("PackedResourceProcessor");
/// Names the halved copy of a picture entry, before its extension, as the content builder writes it.
constexpr std::string_view HalvedSuffix = ".half";

std::string SourceOf(const ZipPack& pack, const std::string& entryName)
{
    return pack.Path() + '/' + entryName;
}

Failure Unreadable(std::string_view what, const ZipPack& pack, const std::string& entryName)
{
    return {Format("Can't read {0} data from: '{1}'!", what, SourceOf(pack, entryName))};
}

Result<> ReadTextureEntry(const ZipPack& pack, const std::string& entryName, std::string& name, std::string& source,
                          std::vector<std::uint8_t>& bytes)
{
    auto read = pack.TryGetEntryData(entryName);
    // An entry that is present but empty counts as unreadable too, so success means there are
    // bytes. On failure the output arguments stay as they were.
    if (!read || read->empty())
    {
        return Unreadable("texture", pack, entryName);
    }
    name = pack.Name() + ':' + entryName;
    source = SourceOf(pack, entryName);
    bytes = std::move(*read);
    return {};
}

/// The share of double-density art's size a side that has a texel for each pixel of the picture that art is held for:
/// its whole size has one texel a pixel in a picture of twice the canvas's height.
float HeldScale()
{
    constexpr float WholeDensityHeight = 2 * CanvasScaler::DefaultReference.y;
    // Art is never held coarser than a picture of half the canvas's height needs it.
    constexpr float SmallestScale = 0.25f;
    // A scale of 1 also makes IsFinerThanShown false, so art of this profile is neither halved nor
    // read again.
    if (AppGlobal::GraphResProfile().Ppu < 2)
    {
        return 1;
    }
    // A held picture as tall as the canvas gives 0.5, one and a half times as tall gives 0.75, and
    // anything over twice as tall is capped at 1. A quarter of the canvas's height would give
    // 0.125 and is raised to 0.25.
    return std::clamp(static_cast<float>(Screen::HeldPictureHeight()) / WholeDensityHeight, SmallestScale, 1.0f);
}

/// Such art is then held without its finest level, and at the scale it needs below that.
bool IsFinerThanShown()
{
    // Dropping the finest level halves each side, which at 0.5 still leaves exactly the texels
    // needed; at 0.6 it would leave too few.
    return HeldScale() <= 0.5f;
}

/// Reads a picture of double-density art again into its texture, as the picture held now needs it.
bool ReadFiner(Texture& texture, const ZipPack& pack, const std::string& wholeEntry, const std::string& halvedEntry)
{
    const float scale = HeldScale();
    // At a scale of 0.7 the whole entry is read in full. At 0.4 the halved copy is read if there
    // is one, otherwise the whole entry without its finest level.
    const bool whole = scale > 0.5f || halvedEntry.empty();
    const std::optional<std::vector<std::uint8_t>> bytes = pack.TryGetEntryData(whole ? wholeEntry : halvedEntry);
    if (!bytes)
    {
        return false;
    }
    if (scale > 0.5f)
    {
        return texture.LoadImage(*bytes);
    }
    if (!(whole ? texture.LoadImageWithoutFinestLevel(*bytes) : texture.LoadHalvedImage(*bytes)))
    {
        return false;
    }
    texture.HoldReduced(scale);
    return true;
}

/// Names a texture made of an atlas's picture and sets its wrap; double-density art held reduced is read again when
/// the picture grows taller than it was held for.
void Finish(Texture& texture, const TextureAtlasData& atlas, const std::string& name)
{
    texture.SetName(name);
    texture.SetWrap(Strings::ContainsIgnoreCase(atlas.textureParams, "wrap") ? WrapMode::Repeat : WrapMode::Clamp);
    // At the tallest possible picture there is nothing finer to come back for, and art above half
    // scale has been read whole already.
    if (atlas.textureFormat != GraphResourcesFormats::png || !IsFinerThanShown() ||
        Screen::HeldPictureHeight() >= Screen::MaxPictureHeight())
    {
        return;
    }
    // The pack is let go once the atlases are built, and opened again for this.
    texture.SetFinerSource([pack = atlas.packName, whole = atlas.wholeEntry,
                            halved = atlas.halved ? atlas.halvedEntry : std::string(),
                            source = atlas.textureSource](Texture& held) {
        // The lambda works on its own copies of the names, as the atlas record need not exist any
        // more when it runs. The source doubles as the recipient, so the pack is borrowed and
        // given back under the same name.
        const Recipient reader(source);
        const std::shared_ptr<ZipPack> open = ZipPacksManager::TryLoadZipPack(pack, reader);
        const bool read = open && ReadFiner(held, *open, whole, halved);
        ZipPacksManager::TryUnLoadZipPack(open, reader);
        if (!read)
        {
            Logger.Error(Format("Can't read the picture again for a taller window: '{0}'!", source));
            return false;
        }
        // True while the picture can still grow beyond what was just read for; a failed reading
        // gives false as well.
        return Screen::HeldPictureHeight() < Screen::MaxPictureHeight();
    });
}

using TextureReaders::TextureDecoding;

// A halved entry stays Halved whatever the height is now, because its bytes were chosen earlier,
// in GetTextureData. It has already lost its finest level, so that must not be dropped a second
// time.
TextureDecoding DecodingOf(bool halved)
{
    return halved               ? TextureDecoding::Halved
           : IsFinerThanShown() ? TextureDecoding::WithoutFinestLevel
                                : TextureDecoding::Whole;
}

/// The texture of a picture that was decoded ahead, if it was.
std::shared_ptr<Texture> FromPictureAhead(const TextureAtlasData& atlas, const std::string& source, bool halved)
{
    using TextureReaders::PngReader;
    const auto* reader =
        dynamic_cast<const PngReader*>(TextureReaders::TextureLoader::GetReaderByFormat(atlas.textureFormat));
    if (!reader || atlas.textureFormat != GraphResourcesFormats::png)
    {
        return nullptr;
    }
    // The request carries the decoding and scale wanted now along with the source, since a picture
    // prepared for another height would not have the right number of texels.
    const PackedResourceProcessor::PictureDecoding decoding{DecodingOf(halved), HeldScale()};
    std::optional<PngReader::DecodedPicture> picture = AtlasPicturesAhead::Take(source, decoding);
    return picture ? reader->FromPicture(std::move(*picture), decoding.decoding, decoding.heldScale, source) : nullptr;
}

std::shared_ptr<Texture> MakeTexture(const TextureAtlasData& atlas, const std::string& name, const std::string& source,
                                     std::vector<std::uint8_t> bytes, bool halved = false)
{
    // No bytes is the ordinary case for an atlas without a separate alpha picture, so null is
    // returned without a log line.
    if (bytes.empty())
    {
        return nullptr;
    }
    using TextureReaders::TextureLoader;
    if (auto ahead = FromPictureAhead(atlas, source, halved))
    {
        Finish(*ahead, atlas, name);
        return ahead;
    }
    const TextureDecoding decoding = DecodingOf(halved);
    auto texture = decoding == TextureDecoding::Halved
                       ? TextureLoader::LoadHalvedTexture(bytes, atlas.textureFormat, source)
                   : decoding == TextureDecoding::WithoutFinestLevel
                       ? TextureLoader::LoadTextureWithoutFinestLevel(bytes, atlas.textureFormat, source)
                       : TextureLoader::LoadTexture(bytes, atlas.textureFormat, source);
    if (texture)
    {
        // These loaders are not told the scale, unlike the ahead and over-frames ways, which take
        // it as an argument; it is therefore applied here.
        texture->HoldReduced(HeldScale());
        Finish(*texture, atlas, name);
    }
    return texture;
}

// The strings and bytes are taken by value so that they live in the coroutine's frame across
// suspensions. The atlas is a reference and has to outlive the routine.
Routine<std::shared_ptr<Texture>> MakeTextureOverFrames(const TextureAtlasData& atlas, std::string name,
                                                        std::string source, std::vector<std::uint8_t> bytes,
                                                        bool halved)
{
    const auto* reader = TextureReaders::TextureLoader::GetReaderByFormat(atlas.textureFormat);
    if (bytes.empty() || !reader)
    {
        co_return MakeTexture(atlas, name, source, std::move(bytes), halved);
    }
    if (auto ahead = FromPictureAhead(atlas, source, halved))
    {
        Finish(*ahead, atlas, name);
        co_return ahead;
    }
    auto texture = co_await reader->LoadTextureOverFrames(std::move(bytes), DecodingOf(halved), source, HeldScale());
    if (texture)
    {
        Finish(*texture, atlas, name);
    }
    co_return texture;
}

std::shared_ptr<Material> GetMaterialCopy(std::string_view materialName, std::shared_ptr<Texture> mainTexture,
                                          std::shared_ptr<Texture> alphaTexture)
{
    const auto base = Material::BuiltIn(materialName);
    if (!base)
    {
        ConsoleLogger("GraphResourceHelper").ErrorFormat("Can't load '{0}' default material!", materialName);
        return nullptr;
    }
    // The textures and the keyword are set on a copy, because the built-in material is shared with
    // whoever else asks for it.
    auto material = base->Copy();
    if (const std::string supportedEffects = base->Tag("SupportedEffects"); !supportedEffects.empty())
    {
        material->SetName("Base Effects - " + supportedEffects);
    }
    material->SetMainTexture(std::move(mainTexture));
    // Without an alpha texture the keyword stays as the base material had it, and the alpha slot
    // is not touched.
    if (alphaTexture)
    {
        material->EnableKeyword(Material::SeparateAlphaKeyword);
        material->SetTexture(Material::AlphaTextureName, std::move(alphaTexture));
    }
    return material;
}

/// What follows the main texture, in one frame: the alpha texture and the two materials that draw them.
void MakeAlphaTextureAndMaterials(TextureAtlasData& atlasData)
{
    // The exchange hands the encoded bytes over and leaves the record's vector empty, so they are
    // not kept while the sprites are built. The halved flag is left at false here, as halved
    // copies are chosen for PNG alone and alpha pictures are read for pvr and etc.
    atlasData.alphaTexture = MakeTexture(atlasData, atlasData.alphaTextureName, atlasData.alphaTextureSource,
                                         std::exchange(atlasData.alphaTextureBytes, {}));
    atlasData.materialSprite = GraphResourceHelper::GetSpriteMaterialCopy(atlasData.texture, atlasData.alphaTexture);
    atlasData.materialUI = GraphResourceHelper::GetUiMaterialCopy(atlasData.texture, atlasData.alphaTexture);
}

} // namespace

PackedResourceProcessor::PackedResourceProcessor(std::vector<ZipPackedAtlas> atlases, SpriteBuilder createSprites)
    : atlases(std::move(atlases)), createSprites(std::move(createSprites))
{
}

void PackedResourceProcessor::ProcessPackedResources()
{
    while (next < atlases.size())
    {
        // The index moves on before the atlas is built, so one that fails is logged and not tried
        // again.
        Process(atlases[next++]);
    }
}

Routine<> PackedResourceProcessor::ProcessPackedResourcesAsync(Callback<void(float)> progressAction)
{
    float built = 0;
    while (!abandoned && next < atlases.size())
    {
        // The index still points at this atlas while it is being decoded, which is how FinishNow
        // comes to build it again from the start. The vector does not change size after
        // construction, so the reference holds across the suspension.
        const bool processed = co_await ProcessOverFrames(atlases[next]);
        // FinishNow may have run during the wait and moved the index to the end already; advancing
        // it again would push it past the end.
        if (abandoned)
        {
            co_return;
        }
        ++next;
        // With four atlases the reports are 0.25, 0.5, 0.75 and 1. An atlas that fails adds
        // nothing to the count and does not wait for the next frame.
        if (processed)
        {
            progressAction(++built / static_cast<float>(atlases.size()));
            co_await NextFrame();
        }
    }
}

void PackedResourceProcessor::FinishNow()
{
    // The flag has to be up before the suspended routine resumes, or it would hand its atlas to
    // the builder a second time. The immediate loop does not look at the flag, so it still builds
    // everything left.
    abandoned = true;
    ProcessPackedResources();
}

bool PackedResourceProcessor::Process(const ZipPackedAtlas& atlas) const
{
    Result<TextureAtlasData> data = GetTextureData(atlas);
    if (!data)
    {
        Logger.Error(data.Error());
        return false;
    }
    if (!GraphResourceHelper::ApplyTextureData(*data))
    {
        return false;
    }
    createSprites(*data);
    return true;
}

Routine<bool> PackedResourceProcessor::ProcessOverFrames(const ZipPackedAtlas& atlas) const
{
    Result<TextureAtlasData> data = GetTextureData(atlas);
    if (!data)
    {
        Logger.Error(data.Error());
        co_return false;
    }
    // The flag is tested after the wait, since that is when FinishNow or Abandon can have been
    // called. Textures finished too late are dropped with the local record.
    if (!co_await GraphResourceHelper::ApplyTextureDataOverFrames(*data) || abandoned)
    {
        co_return false;
    }
    createSprites(*data);
    co_return true;
}

PackedResourceProcessor::PictureDecoding PackedResourceProcessor::DecodingOf(const TextureAtlasData& data)
{
    // The qualifier selects the free function above; the bare name would find this member instead.
    return {ResourceSystem::DecodingOf(data.halved), HeldScale()};
}

Result<TextureAtlasData> PackedResourceProcessor::GetTextureData(const ZipPackedAtlas& atlas)
{
    if (!atlas.zipPack)
    {
        return Failure{"zipPackedAtlas is null!"};
    }
    const ZipPack& pack = *atlas.zipPack;
    auto lines = pack.TryGetEntryStrings(atlas.spriteListName);
    if (!lines)
    {
        return Unreadable("sprite", pack, atlas.spriteListName);
    }

    TextureAtlasData data;
    data.textureFormat = atlas.atlasFormat;
    data.langCode = atlas.atlasLocale;
    // The parameter line is taken out so that the raw data holds sprite lines alone. Testing for
    // an empty list first matters, as front() needs an element.
    if (!lines->empty() && lines->front().starts_with('{'))
    {
        data.textureParams = lines->front();
        lines->erase(lines->begin());
    }
    data.spritesRawData = std::move(*lines);

    // For "atlas_0.sprites" in PNG format the entries are "atlas_0.png", "atlas_0.half.png" and
    // "atlas_0_alpha.png".
    const std::string baseName = std::filesystem::path(atlas.spriteListName).stem().string();
    const std::string extension = '.' + EnumName(atlas.atlasFormat);
    const std::string alphaEntry = baseName + "_alpha" + extension;
    const bool lacksAlphaChannel =
        atlas.atlasFormat == GraphResourcesFormats::pvr || atlas.atlasFormat == GraphResourcesFormats::etc;

    // A halved copy spares decoding four times the pixels that are kept.
    data.packName = pack.Name();
    data.wholeEntry = baseName + extension;
    data.halvedEntry = baseName + std::string(HalvedSuffix) + extension;
    // The pack is searched for a halved copy only when the format and the scale call for one;
    // without it the whole picture is read and loses its finest level in decoding.
    data.halved =
        atlas.atlasFormat == GraphResourcesFormats::png && IsFinerThanShown() && pack.HasEntry(data.halvedEntry);
    Result<> read = ReadTextureEntry(pack, data.halved ? data.halvedEntry : data.wholeEntry, data.textureName,
                                     data.textureSource, data.textureBytes);
    if (read && data.halved)
    {
        // The texture is named after the whole picture whichever copy was read, so its name does
        // not depend on the display. The source keeps naming the entry actually read.
        data.textureName = pack.Name() + ':' + baseName + extension;
    }
    // A missing alpha entry is accepted, but one that is present and cannot be read fails the
    // whole atlas. Testing read first keeps an earlier error from being overwritten.
    if (read && lacksAlphaChannel && pack.HasEntry(alphaEntry))
    {
        read =
            ReadTextureEntry(pack, alphaEntry, data.alphaTextureName, data.alphaTextureSource, data.alphaTextureBytes);
    }
    if (!read)
    {
        return Failure{read.Error()};
    }
    return data;
}

bool GraphResourceHelper::ApplyTextureData(TextureAtlasData& atlasData)
{
    atlasData.texture = MakeTexture(atlasData, atlasData.textureName, atlasData.textureSource,
                                    std::exchange(atlasData.textureBytes, {}), atlasData.halved);
    if (!atlasData.texture)
    {
        return false;
    }
    // From here on the result is true: a missing alpha texture or built-in material leaves a null
    // in the record and does not stop the sprites from being built.
    MakeAlphaTextureAndMaterials(atlasData);
    return true;
}

Routine<bool> GraphResourceHelper::ApplyTextureDataOverFrames(TextureAtlasData& atlasData)
{
    atlasData.texture = co_await MakeTextureOverFrames(atlasData, atlasData.textureName, atlasData.textureSource,
                                                       std::exchange(atlasData.textureBytes, {}), atlasData.halved);
    if (!atlasData.texture)
    {
        co_return false;
    }
    MakeAlphaTextureAndMaterials(atlasData);
    co_return true;
}

std::shared_ptr<Material> GraphResourceHelper::GetSpriteMaterialCopy(std::shared_ptr<Texture> mainTexture,
                                                                     std::shared_ptr<Texture> alphaTexture)
{
    return GetMaterialCopy("Sprites", std::move(mainTexture), std::move(alphaTexture));
}

std::shared_ptr<Material> GraphResourceHelper::GetUiMaterialCopy(std::shared_ptr<Texture> mainTexture,
                                                                 std::shared_ptr<Texture> alphaTexture)
{
    return GetMaterialCopy("UI", std::move(mainTexture), std::move(alphaTexture));
}

} // namespace OrvelEngine::ResourceSystem
