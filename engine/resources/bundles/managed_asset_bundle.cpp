/*
 * Opens a bundle's ZIP file, counts its references and turns its entries into assets of the type
 * asked for. A load must succeed first; after that the type tag picks a Decode overload, and each
 * one but the streamed form starts from the raw bytes that the TextAsset overload reads. Templates
 * and sounds can also be decoded on a worker, with the routine taking up the result afterwards.
 * The state moves one way: `pack` is set while the bundle is open, and once `destroyed` is set no
 * load succeeds again.
 */
#include "engine/resources/bundles/managed_asset_bundle.h"

#include "engine/core/logger.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/catalogue/resource_files_utils.h"
#include "engine/resources/textures/texture_loader.h"
#include "engine/resources/zip/zip_pack.h"
#include "platform/audio/audio_clip.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/text/font.h"
#include "platform/objects/template.h"
#include "platform/objects/waits.h"
#include "platform/routines/workers.h"

#include <filesystem>

namespace OrvelEngine::ResourceSystem
{

namespace
{

const ConsoleLogger Logger("ManagedAssetBundle");

// Selects the overload that yields raw bytes, on which the other decoders build.
constexpr std::type_identity<TextAsset> AsText;

/// Keeps a bundle's loading flag up for as long as a routine lives, however that ends.
class LoadingScope
{
public:
    LoadingScope(const Object* bundle, bool& loading) : bundle(bundle), loading(loading) { loading = true; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

    ~LoadingScope()
    {
        // The flag is a member of the bundle, so it is written only if the Ref still finds the
        // bundle there.
        if (bundle)
        {
            loading = false;
        }
    }

private:
    Ref<const Object> bundle;
    bool& loading;
};

// The file name without folders and extension: "Assets/GameData/tips.txt" gives "tips".
std::string AssetName(const std::string& assetPath)
{
    return std::filesystem::path(assetPath).stem().string();
}

} // namespace

ManagedAssetBundle::ManagedAssetBundle(std::string name, std::string pathName, std::vector<std::string> dependencies,
                                       Callback<bool()> canUnload, Callback<void(ManagedAssetBundle&)> onUnload)
    : name(std::move(name)), pathName(std::move(pathName)), dependencies(std::move(dependencies)),
      canUnload(std::move(canUnload)), onUnload(std::move(onUnload))
{
}

bool ManagedAssetBundle::Load()
{
    if (!CheckAlive())
    {
        return false;
    }
    // This call cannot suspend, so while an asynchronous load is pending it fails instead of
    // waiting and adds no reference.
    if (loading)
    {
        Logger.ErrorFormat("Bundle '{0}' is loading now!", name);
        return false;
    }
    return OpenAndCount();
}

Routine<bool> ManagedAssetBundle::LoadAsync()
{
    if (loading)
    {
        Logger.WarningFormat("Bundle '{0}' is loading now. Waiting for end of load..", name);
        // Once the other load is over the pack is normally open, so the block below is skipped and
        // this call only adds its reference.
        co_await WaitUntil([this] { return !loading; });
    }
    if (!pack && !destroyed)
    {
        // Puts the opening off by a frame with the flag up. Nothing suspends between the flag's
        // fall at the end of this block and the opening below, so a waiting load finds the outcome
        // settled.
        const LoadingScope scope(this, loading);
        co_await NextFrame();
    }
    // The bundle may have been closed during the waits, hence the check here and not only at the
    // start.
    co_return CheckAlive() && OpenAndCount();
}

// The count rises only once the pack is there. A failed opening changes nothing, and a later call
// tries again.
bool ManagedAssetBundle::OpenAndCount()
{
    if (!pack)
    {
        pack = ResourceFilesUtils::OpenArchive(pathName);
    }
    if (!pack)
    {
        Logger.ErrorFormat("Can't load asset bundle at path '{0}'!", pathName);
        return false;
    }
    ++refsCount;
    return true;
}

// After one Load the count is 1: the first Unload makes it 0 and answers false, the second finds
// 0, asks `canUnload` and closes. If that refuses, the bundle stays open at zero for a later call
// to close.
bool ManagedAssetBundle::Unload()
{
    if (destroyed)
    {
        return false;
    }
    if (!pack)
    {
        Logger.ErrorFormat("Can't unload bundle '{0}'. It's not loaded!", name);
        return false;
    }
    if (refsCount > 0)
    {
        --refsCount;
        return false;
    }
    if (!canUnload())
    {
        return false;
    }

    // The callback lets go of the manager's hold on this object.
    const auto self = SharedFrom(this);
    Close();
    // Emptying the member before the call means the callback cannot run twice. It receives a
    // bundle already closed but with its dependencies still listed, which is why they are cleared
    // only afterwards.
    std::exchange(onUnload, nullptr)(*this);
    dependencies.clear();
    return true;
}

void ManagedAssetBundle::ForceUnload()
{
    Close();
    onUnload = nullptr;
    dependencies.clear();
}

// Drops the cache, not the templates themselves: those handed out live on through their shared
// pointers. Setting `destroyed` also tells a template parse still on a worker not to refill the
// cache.
void ManagedAssetBundle::Close()
{
    destroyed = true;
    refsCount = 0;
    pack.reset();
    templates.clear();
}

bool ManagedAssetBundle::CheckAlive() const
{
    if (destroyed)
    {
        Logger.ErrorFormat("Bundle '{0}' was destroyed!", name);
    }
    return !destroyed;
}

// Also false for a closed bundle, since closing resets the pack.
bool ManagedAssetBundle::CheckOpen() const
{
    if (!pack)
    {
        Logger.ErrorFormat("Bundle '{0}' is not loaded!", name);
    }
    return pack != nullptr;
}

// Needs an open pack, which the callers ensure through CheckOpen. A missing entry gives null
// without a log line. Each call makes a new TextAsset, so callers may move its bytes away.
std::shared_ptr<TextAsset> ManagedAssetBundle::Decode(const std::string& assetPath, std::type_identity<TextAsset>) const
{
    auto bytes = pack->TryGetEntryData(assetPath);
    return bytes ? std::make_shared<TextAsset>(TextAsset{std::move(*bytes)}) : nullptr;
}

std::shared_ptr<const StreamedEntry> ManagedAssetBundle::Decode(const std::string& assetPath,
                                                                std::type_identity<StreamedEntry>) const
{
    return pack->TryGetEntryStream(assetPath);
}

namespace
{

// Goes through the manager, because the other template may lie in a different bundle.
std::shared_ptr<Template> FindOtherTemplate(const std::string& other)
{
    return AssetBundlesManager::Instance().FindTemplate(other);
}

} // namespace

std::shared_ptr<Template> ManagedAssetBundle::Decode(const std::string& assetPath, std::type_identity<Template>)
{
    // This creates an empty slot even if the asset turns out missing or damaged. An empty slot
    // counts as not parsed, so the next call tries again.
    std::shared_ptr<Template>& parsed = templates[assetPath];
    if (const auto asset = parsed ? nullptr : Decode(assetPath, AsText))
    {
        parsed = Template::Parse(AssetName(assetPath), asset->Text(), FindOtherTemplate);
        if (!parsed)
        {
            Logger.ErrorFormat("Asset '{0}' of bundle '{1}' is not a template", assetPath, name);
        }
    }
    return parsed;
}

Routine<std::shared_ptr<Template>> ManagedAssetBundle::DecodeTemplateAsync(std::string assetPath)
{
    if (!CheckOpen())
    {
        co_return nullptr;
    }
    // The pointer is tested as well as the key, since a failed load at once leaves an empty slot
    // behind.
    if (const auto found = templates.find(assetPath); found != templates.end() && found->second)
    {
        co_return found->second;
    }
    const auto asset = Decode(assetPath, AsText);
    if (!asset)
    {
        co_return nullptr;
    }
    // The template finds the others only when it is built, on the main thread; the parse needs nothing but its text.
    std::shared_ptr<Template> parsed = co_await RunOnWorker([templateName = AssetName(assetPath),
                                                             text = std::move(asset->Bytes)] {
        return Template::Parse(templateName, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                               FindOtherTemplate);
    });
    // Closing cleared the cache, so the result goes to the caller alone. Members are read after
    // the wait, so the caller must hold the bundle until the routine ends, as LoadResourceAsync of
    // the manager does.
    if (destroyed)
    {
        co_return parsed;
    }
    // A load at once may have parsed it in the meantime: that one is kept.
    std::shared_ptr<Template>& kept = templates[assetPath];
    if (!kept)
    {
        kept = std::move(parsed);
    }
    if (!kept)
    {
        Logger.ErrorFormat("Asset '{0}' of bundle '{1}' is not a template", assetPath, name);
    }
    co_return kept;
}

std::shared_ptr<AudioClip> ManagedAssetBundle::Decode(const std::string& assetPath, std::type_identity<AudioClip>) const
{
    const auto asset = Decode(assetPath, AsText);
    if (!asset)
    {
        return nullptr;
    }
    const auto clip = AudioClip::FromOgg(AssetName(assetPath), std::move(asset->Bytes));
    if (!clip)
    {
        Logger.ErrorFormat("Asset '{0}' of bundle '{1}' is not a sound: {2}", assetPath, name, clip.Error());
    }
    return clip.ValueOr(nullptr);
}

Routine<std::shared_ptr<AudioClip>> ManagedAssetBundle::DecodeSoundAsync(std::string assetPath) const
{
    const auto asset = CheckOpen() ? Decode(assetPath, AsText) : nullptr;
    if (!asset)
    {
        co_return nullptr;
    }
    // Carries the error text back from the worker, so that it is logged after the wait.
    struct Read
    {
        std::shared_ptr<AudioClip> clip;
        std::string error;
    };
    // The bundle may go before the worker is done: the job has the bytes and the names to itself.
    const std::string bundleName = name;
    Read read = co_await RunOnWorker([clipName = AssetName(assetPath), bytes = std::move(asset->Bytes)]() mutable {
        auto clip = AudioClip::FromOgg(std::move(clipName), std::move(bytes));
        return clip ? Read{*clip, {}} : Read{nullptr, clip.Error()};
    });
    if (!read.clip)
    {
        Logger.ErrorFormat("Asset '{0}' of bundle '{1}' is not a sound: {2}", assetPath, bundleName, read.error);
    }
    co_return read.clip;
}

std::shared_ptr<Font> ManagedAssetBundle::Decode(const std::string& assetPath, std::type_identity<Font>) const
{
    const auto asset = Decode(assetPath, AsText);
    auto font = asset ? Font::Load(std::move(asset->Bytes)) : nullptr;
    // Only bytes that are no font are logged; a missing asset stays silent.
    if (asset && !font)
    {
        Logger.ErrorFormat("Asset '{0}' of bundle '{1}' is not a font", assetPath, name);
    }
    return font;
}

// An existing asset gives a Shader whatever its text, which is not checked here.
std::shared_ptr<Shader> ManagedAssetBundle::Decode(const std::string& assetPath, std::type_identity<Shader>) const
{
    const auto asset = Decode(assetPath, AsText);
    return asset ? std::make_shared<Shader>(std::string(asset->Text())) : nullptr;
}

std::shared_ptr<Texture> ManagedAssetBundle::Decode(const std::string& assetPath, std::type_identity<Texture>) const
{
    const auto asset = Decode(assetPath, AsText);
    // Decoded as PNG whatever the extension. The last argument joins bundle and path: "ui" and
    // "Assets/a.png" give "ui/Assets/a.png".
    return asset ? TextureReaders::TextureLoader::LoadTexture(asset->Bytes, GraphResourcesFormats::png,
                                                              name + '/' + assetPath)
                 : nullptr;
}

} // namespace OrvelEngine::ResourceSystem
