#include "engine/resources/graphics/atlas_pictures_ahead.h"

#include "engine/resources/graphics/graph_res_manager_base.h"
#include "engine/resources/graphics/packed_resource_processor.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/routines/workers.h"

#include <algorithm>
#include <chrono>
#include <ranges>

namespace OrvelEngine::ResourceSystem
{
namespace
{

/// The holders alive, newest last, which loads ask in that order.
std::vector<AtlasPicturesAhead*>& Living()
{
    static std::vector<AtlasPicturesAhead*> living;
    return living;
}

/// Decodes one picture. A job dropped before it runs breaks its promise, and the load decodes the picture itself. The
/// job ends on the main thread, when a frame begins after it ran, or when it is dropped; only then is its picture
/// counted as done, so that a load over frames takes the same frames however fast the workers are.
class DecodeJob final : public Platform::Workers::Job
{
public:
    DecodeJob(std::vector<std::uint8_t> encoded, std::shared_ptr<std::atomic<bool>> ended)
        : encoded(std::move(encoded)), ended(std::move(ended))
    {
    }
    ~DecodeJob() override { *ended = true; }
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

    std::future<std::optional<Platform::Bitmap>> Picture() { return picture.get_future(); }

    void Run() override
    {
        try
        {
            picture.set_value(Platform::DecodeImage(encoded));
        }
        catch (const std::exception&)
        {
            picture.set_exception(std::current_exception());
        }
        encoded = {};
    }

    void Finish() override {}

private:
    std::vector<std::uint8_t> encoded;
    std::shared_ptr<std::atomic<bool>> ended;
    std::promise<std::optional<Platform::Bitmap>> picture;
};

} // namespace

AtlasPicturesAhead::AtlasPicturesAhead(const std::vector<ResourceLoadTask>& tasks)
{
    Living().push_back(this);
    for (const ResourceLoadTask& task : tasks)
    {
        if (auto* manager = dynamic_cast<GraphResManagerBase*>(ResManagerProvider::Get(task.Type())))
        {
            manager->DecodeAhead(task.ResourceKey(), *this);
        }
    }
}

AtlasPicturesAhead::AtlasPicturesAhead(const std::vector<ZipPackedAtlas>& atlases)
{
    Living().push_back(this);
    Start(nullptr, atlases);
}

AtlasPicturesAhead::~AtlasPicturesAhead()
{
    std::erase(Living(), this);
    // A job still running finishes into a promise that nobody reads, and frees what it made itself.
    pictures.clear();
    for (const auto& resource : holding)
    {
        resource->Unload();
    }
}

void AtlasPicturesAhead::Start(std::shared_ptr<GraphResourceAbstract> resource,
                               const std::vector<ZipPackedAtlas>& atlases)
{
    for (const ZipPackedAtlas& atlas : atlases)
    {
        if (atlas.atlasFormat != GraphResourcesFormats::png)
        {
            continue;
        }
        // A list or picture that can't be read is left to the load, which says so.
        Result<TextureAtlasData> data = PackedResourceProcessor::GetTextureData(atlas);
        if (!data || pictures.contains(data->textureSource))
        {
            continue;
        }
        auto ended = std::make_shared<std::atomic<bool>>(false);
        auto job = std::make_unique<DecodeJob>(std::move(data->textureBytes), ended);
        pictures.emplace(data->textureSource, Decoding{job->Picture(), std::move(ended)});
        Platform::Workers::Submit(std::move(job));
    }
    if (resource)
    {
        holding.push_back(std::move(resource));
    }
}

bool AtlasPicturesAhead::IsDecoding(const std::string& source)
{
    bool found = false;
    for (const AtlasPicturesAhead* holder : Living())
    {
        if (const auto entry = holder->pictures.find(source); entry != holder->pictures.end())
        {
            if (*entry->second.ended)
            {
                return false;
            }
            found = true;
        }
    }
    return found;
}

std::optional<Platform::Bitmap> AtlasPicturesAhead::Take(const std::string& source)
{
    // One that has ended first, when several holders decode the same picture.
    AtlasPicturesAhead* from = nullptr;
    for (AtlasPicturesAhead* holder : Living() | std::views::reverse)
    {
        if (const auto entry = holder->pictures.find(source); entry != holder->pictures.end())
        {
            if (!from || *entry->second.ended)
            {
                from = holder;
            }
            if (*entry->second.ended)
            {
                break;
            }
        }
    }
    if (!from)
    {
        return std::nullopt;
    }
    const auto entry = from->pictures.find(source);
    std::future<std::optional<Platform::Bitmap>> picture = std::move(entry->second.picture);
    from->pictures.erase(entry);
    try
    {
        return picture.get();
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

} // namespace OrvelEngine::ResourceSystem
