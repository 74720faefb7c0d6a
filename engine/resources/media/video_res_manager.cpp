#include "engine/resources/media/video_res_manager.h"

#include "engine/core/app_global.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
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
        return nullptr;
    }

    VideoResource(std::string name, std::string path, int ppu)
        : MediaResource(ResourceType::Video, std::move(name)), path(std::move(path)), ppu(ppu)
    {
    }

    /// Takes the bytes out of the asset. False when there is none.
    bool Init(const std::shared_ptr<AssetBundleResource<TextAsset>>& asset)
    {
        if (asset)
        {
            rawData = std::move(asset->Resource()->Bytes);
            MarkLoaded();
        }
        return Loaded();
    }

    const std::string& Path() const { return path; }
    std::span<const std::uint8_t> RawData() const override { return rawData; }
    float Ppu() const override { return static_cast<float>(ppu); }
    void Unload() override { rawData = std::vector<std::uint8_t>(); }

private:
    std::string path;
    int ppu;
    std::vector<std::uint8_t> rawData;
};

} // namespace

VideoResManager::VideoResManager()
    : TypedMediaResManager(ResourceType::Video, "list.txt", "Resource \"{0}\" not exists.")
{
}

bool VideoResManager::HasResource(const std::string& key, const Recipient& recipient) const
{
    const RefCounter* refs = FindRefs(key);
    return refs && refs->HasReference(recipient);
}

std::shared_ptr<MediaResource> VideoResManager::LoadItem(const std::string& folder, const std::string& name)
{
    const auto video = VideoResource::Begin(folder, name, false);
    if (video && !video->Init(AssetBundlesManager::Instance().LoadResource<TextAsset>(video->Path())))
    {
        LogMissingAsset(video->Path());
        return nullptr;
    }
    return video;
}

Routine<std::shared_ptr<MediaResource>> VideoResManager::LoadItemAsync(std::string folder, std::string name)
{
    const auto video = VideoResource::Begin(folder, name, true);
    if (video && !video->Init(co_await AssetBundlesManager::Instance().LoadResourceAsync<TextAsset>(video->Path())))
    {
        LogMissingAsset(video->Path());
        co_return nullptr;
    }
    co_return video;
}

} // namespace OrvelEngine::ResourceSystem
