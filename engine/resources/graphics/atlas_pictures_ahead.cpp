#include "engine/resources/graphics/atlas_pictures_ahead.h"

#include "engine/resources/graphics/graph_res_manager_base.h"
#include "engine/resources/graphics/packed_resource_processor.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/routines/workers.h"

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

/// Decodes one picture. A job dropped before it runs breaks its promise, and the load decodes the picture itself.
class DecodeJob final : public Platform::Workers::Job
{
public:
    explicit DecodeJob(std::vector<std::uint8_t> encoded) : encoded(std::move(encoded)) {}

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
        auto job = std::make_unique<DecodeJob>(std::move(data->textureBytes));
        pictures.emplace(data->textureSource, job->Picture());
        Platform::Workers::Submit(std::move(job));
    }
    holding.push_back(std::move(resource));
}

std::optional<Platform::Bitmap> AtlasPicturesAhead::Take(const std::string& source)
{
    for (AtlasPicturesAhead* holder : Living() | std::views::reverse)
    {
        const auto found = holder->pictures.find(source);
        if (found == holder->pictures.end())
        {
            continue;
        }
        std::future<std::optional<Platform::Bitmap>> picture = std::move(found->second);
        holder->pictures.erase(found);
        try
        {
            return picture.get();
        }
        catch (const std::exception&)
        {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace OrvelEngine::ResourceSystem
