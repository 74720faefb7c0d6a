#pragma once

#include "engine/resources/graphics/packed_resource_helper.h"
#include "engine/resources/graphics/packed_resource_processor.h"
#include "engine/resources/loading/resource_load_task.h"
#include "engine/resources/textures/image_readers.h"

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

class GraphResourceAbstract;

/// The pictures of atlases that loads made one after another will build, decoded on the workers side by side ahead of
/// those loads. While one lives, a load that reaches a picture it holds waits for it there instead of decoding it
/// again; each picture is taken once, and what no load takes is dropped with it. Only PNG pictures are decoded ahead.
/// Main thread only.
class AtlasPicturesAhead
{
public:
    /// Starts on the atlases of these tasks' sprite resources that are not loaded or loading yet.
    explicit AtlasPicturesAhead(const std::vector<ResourceLoadTask>& tasks);
    ~AtlasPicturesAhead();
    AtlasPicturesAhead(const AtlasPicturesAhead&) = delete;
    AtlasPicturesAhead& operator=(const AtlasPicturesAhead&) = delete;

    /// Starts decoding the atlases' pictures. `resource` holds their packs open meanwhile.
    void Start(std::shared_ptr<GraphResourceAbstract> resource, const std::vector<ZipPackedAtlas>& atlases);

    /// The picture of "pack path/entry" that a living holder decoded ahead as `decoding` asks, once it is done; none
    /// when no holder has it so, or its decoding failed, which the load then finds out by itself.
    static std::optional<TextureReaders::PngReader::DecodedPicture> Take(
        const std::string& source, const PackedResourceProcessor::PictureDecoding& decoding);

    /// Whether a living holder decodes the atlases of that resource already.
    static bool Decodes(ResourceType type, const std::string& managerKey);

    /// How many pictures are decoded ahead and not taken yet.
    std::size_t Waiting() const { return pictures.size(); }

private:
    struct Pending
    {
        std::future<std::optional<TextureReaders::PngReader::DecodedPicture>> picture;
        PackedResourceProcessor::PictureDecoding decoding;
    };

    std::map<std::string, Pending> pictures;
    std::vector<std::shared_ptr<GraphResourceAbstract>> holding;
};

} // namespace OrvelEngine::ResourceSystem
