/*
 * Finds the file of a video that fits the device's density and wraps the bundle's streamed entry
 * for it as a resource. The shared media manager calls one of the two loaders for each name; both
 * first choose a path, then fetch the entry, and give null if either step fails. The video's bytes
 * are not read here.
 */
#include "engine/resources/media/video_res_manager.h"

#include "engine/core/app_global.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/zip/zip_pack.h"
#include "platform/text/format.h"

namespace OrvelEngine::ResourceSystem
{

namespace
{

class VideoResource final : public MediaResource, public IVideoResource
{
public:
    /// Chooses the densest file of the video that suits the device. Null when it has none.
    static std::shared_ptr<VideoResource> Begin(const std::string& folder, const std::string& name, bool async)
    {
        for (const int ppu : {AppGlobal::GraphResProfile().Ppu, 1})
        {
            const std::string density = ppu > 1 ? Format("@{0}x", ppu) : "";
            std::string path = (folder + name + density).append(VideoResManager::VideoFileExtension);
            if (AssetBundlesManager::Instance().FileExistInBundles(path))
            {
                auto video = std::make_shared<VideoResource>(name, std::move(path), ppu);
                video->MarkLoadStarted(async);
                return video;
            }
        }
        // Nothing is logged here, and the loaders pass this null on without a message of their
        // own.
        return nullptr;
    }

    VideoResource(std::string name, std::string path, int ppu)
        : MediaResource(ResourceType::Video, std::move(name)), path(std::move(path)), ppu(ppu)
    {
    }

    /// Keeps the way to the asset's bytes, which are read only as the video plays. False when there is none.
    bool Init(const std::shared_ptr<AssetBundleResource<const StreamedEntry>>& asset)
    {
        if (asset)
        {
            // Set before the mark, so that a resource marked as loaded has its entry.
            file = asset->Resource();
            MarkLoaded();
        }
        return Loaded();
    }

    const std::string& Path() const { return path; }
    std::shared_ptr<const StreamedEntry> File() const override { return file; }
    float Ppu() const override { return static_cast<float>(ppu); }
    void Unload() override { file.reset(); }

private:
    std::string path;
    // The density of the file that was found, not of the device: a device at 2 that had to take
    // the plain file has 1 here.
    int ppu;
    std::shared_ptr<const StreamedEntry> file;
};

} // namespace

VideoResManager::VideoResManager()
    : TypedMediaResManager(ResourceType::Video, "list.txt", "Resource \"{0}\" not exists.")
{
}

bool VideoResManager::HasResource(const std::string& key, const Recipient& recipient) const
{
    const RefCounter* refs = FindRefs(key);
    // An empty recipient gives false for a loaded video too, and HasReference logs an error about
    // it.
    return refs && refs->HasReference(recipient);
}

std::shared_ptr<MediaResource> VideoResManager::LoadItem(const std::string& folder, const std::string& name)
{
    const auto video = VideoResource::Begin(folder, name, false);
    // The error is for a file that the bundles list but could not deliver.
    if (video && !video->Init(AssetBundlesManager::Instance().LoadResource<const StreamedEntry>(video->Path())))
    {
        LogMissingAsset(video->Path());
        return nullptr;
    }
    return video;
}

Routine<std::shared_ptr<MediaResource>> VideoResManager::LoadItemAsync(std::string folder, std::string name)
{
    const auto video = VideoResource::Begin(folder, name, true);
    // The wait takes place only when a file was found; otherwise the coroutine ends with null at
    // once.
    if (video &&
        !video->Init(co_await AssetBundlesManager::Instance().LoadResourceAsync<const StreamedEntry>(video->Path())))
    {
        LogMissingAsset(video->Path());
        co_return nullptr;
    }
    co_return video;
}

} // namespace OrvelEngine::ResourceSystem
