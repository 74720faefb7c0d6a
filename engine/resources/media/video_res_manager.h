#pragma once

#include "engine/resources/media/media_res_manager.h"

#include <memory>

namespace OrvelEngine::ResourceSystem
{

class StreamedEntry;

class IVideoResource : public virtual IResource
{
public:
    using BaseResource = IResource;

    /// The Ogg Theora file, which is read as it plays rather than held; null once the resource is unloaded.
    virtual std::shared_ptr<const StreamedEntry> File() const = 0;
    /// Pixels per unit of the file that was loaded.
    virtual float Ppu() const = 0;
};

using IVideoResourceGroup = IMediaResourceGroup<IVideoResource>;

/// The manager of videos: "NAME.ogv.bytes" for each line of a group's "list.txt", or "NAME@2x.ogv.bytes" where there
/// is one and the device's profile is that dense.
class VideoResManager final : public TypedMediaResManager<IVideoResource>
{
public:
    static constexpr std::string_view VideoFileExtension = ".ogv.bytes";

    VideoResManager();

    bool HasResource(const std::string& key, const Recipient& recipient = {}) const override;

private:
    std::shared_ptr<MediaResource> LoadItem(const std::string& folder, const std::string& name) override;
    Routine<std::shared_ptr<MediaResource>> LoadItemAsync(std::string folder, std::string name) override;
};

} // namespace OrvelEngine::ResourceSystem
