/*
 * Turns single sound files from the asset bundles into resources for the shared media manager,
 * which handles keys, groups and references. That manager calls one of the two loaders for each
 * name, one blocking and one that waits. Both wrap the clip's asset and give null when there is
 * none, which leaves the name out of its group.
 */
#include "engine/resources/media/audio_res_manager.h"

#include "engine/resources/bundles/asset_bundles_manager.h"

namespace OrvelEngine::ResourceSystem
{

namespace
{

class AudioResource final : public MediaResource, public IAudioResource
{
public:
    using Asset = std::shared_ptr<AssetBundleResource<AudioClip>>;

    AudioResource(std::string name, bool async) : MediaResource(ResourceType::Audio, std::move(name))
    {
        MarkLoadStarted(async);
    }

    /// False when there is no asset.
    bool Init(Asset loaded)
    {
        asset = std::move(loaded);
        MarkLoaded();
        return asset != nullptr;
    }

    std::shared_ptr<AudioClip> Clip() const override { return asset ? asset->Resource() : nullptr; }
    void Unload() override { asset.reset(); }

private:
    Asset asset;
};

std::string ClipPath(const std::string& folder, const std::string& name)
{
    // Nothing is put between the parts, so the folder has to end with its own separator: "sfx/"
    // and "click" give "sfx/click.ogg".
    return folder + name + ".ogg";
}

} // namespace

AudioResManager::AudioResManager()
    : TypedMediaResManager(ResourceType::Audio, "audiolist.txt", "Resource \"{0}\" is not exists.")
{
}

bool AudioResManager::HasResource(const std::string& key, const Recipient& recipient) const
{
    const RefCounter* refs = FindRefs(key);
    // The empty recipient is sorted out first, as HasReference would log an error for it and
    // answer false.
    return refs && (!recipient || refs->HasReference(recipient));
}

std::shared_ptr<MediaResource> AudioResManager::LoadItem(const std::string& folder, const std::string& name)
{
    const auto audio = std::make_shared<AudioResource>(name, false);
    if (!audio->Init(AssetBundlesManager::Instance().LoadResource<AudioClip>(ClipPath(folder, name))))
    {
        LogMissingAsset(name);
        return nullptr;
    }
    return audio;
}

Routine<std::shared_ptr<MediaResource>> AudioResManager::LoadItemAsync(std::string folder, std::string name)
{
    const std::string path = ClipPath(folder, name);
    // Made before the wait, so that the start of the load is marked before the asset is asked for.
    const auto audio = std::make_shared<AudioResource>(name, true);
    if (!audio->Init(co_await AssetBundlesManager::Instance().LoadResourceAsync<AudioClip>(path)))
    {
        LogMissingAsset(path);
        co_return nullptr;
    }
    co_return audio;
}

} // namespace OrvelEngine::ResourceSystem
