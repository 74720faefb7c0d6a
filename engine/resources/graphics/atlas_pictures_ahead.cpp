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

using TextureReaders::PngReader;

/// Decodes one picture and prepares it for its texture. A job dropped before it runs breaks its promise, and the load
/// decodes the picture itself.
class DecodeJob final : public Platform::Workers::Job
{
public:
    DecodeJob(std::vector<std::uint8_t> encoded, PackedResourceProcessor::PictureDecoding decoding)
        : encoded(std::move(encoded)), decoding(decoding)
    {
    }

    std::future<std::optional<PngReader::DecodedPicture>> Picture() { return picture.get_future(); }

    void Run() override
    {
        try
        {
            std::optional<Platform::Bitmap> decoded = Platform::DecodeImage(encoded);
            encoded = {};
            picture.set_value(
                decoded ? std::optional(PngReader::Prepare(std::move(*decoded), decoding.decoding, decoding.heldScale))
                        : std::nullopt);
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
    PackedResourceProcessor::PictureDecoding decoding;
    std::promise<std::optional<PngReader::DecodedPicture>> picture;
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
        const PackedResourceProcessor::PictureDecoding decoding = PackedResourceProcessor::DecodingOf(*data);
        auto job = std::make_unique<DecodeJob>(std::move(data->textureBytes), decoding);
        pictures.emplace(data->textureSource, Pending{job->Picture(), decoding});
        Platform::Workers::Submit(std::move(job));
    }
    holding.push_back(std::move(resource));
}

bool AtlasPicturesAhead::Decodes(ResourceType type, const std::string& managerKey)
{
    return std::ranges::any_of(Living(), [&](const AtlasPicturesAhead* holder) {
        return std::ranges::any_of(holder->holding, [&](const std::shared_ptr<GraphResourceAbstract>& resource) {
            return resource->Type() == type && resource->ManagerKey() == managerKey;
        });
    });
}

std::optional<TextureReaders::PngReader::DecodedPicture> AtlasPicturesAhead::Take(
    const std::string& source, const PackedResourceProcessor::PictureDecoding& decoding)
{
    for (AtlasPicturesAhead* holder : Living() | std::views::reverse)
    {
        const auto found = holder->pictures.find(source);
        if (found == holder->pictures.end())
        {
            continue;
        }
        Pending waiting = std::move(found->second);
        holder->pictures.erase(found);
        // The window's picture changed its height since: the load decodes it for the new one.
        if (waiting.decoding != decoding)
        {
            return std::nullopt;
        }
        try
        {
            return waiting.picture.get();
        }
        catch (const std::exception&)
        {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace OrvelEngine::ResourceSystem
