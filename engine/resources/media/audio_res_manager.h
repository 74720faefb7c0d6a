#pragma once

#include "engine/resources/media/media_res_manager.h"

namespace Platform
{
class AudioClip;
}

namespace OrvelEngine::ResourceSystem
{

class IAudioResource : public virtual IResource
{
public:
    using BaseResource = IResource;

    /// Null once the resource is unloaded.
    virtual std::shared_ptr<AudioClip> Clip() const = 0;
};

using IAudioResourceGroup = IMediaResourceGroup<IAudioResource>;

/// The manager of sounds: "NAME.ogg" for each line of a group's "audiolist.txt".
class AudioResManager final : public TypedMediaResManager<IAudioResource>
{
public:
    AudioResManager();

    /// Asks about exactly this key: a clip of a group that was loaded whole does not count.
    bool HasResource(const std::string& key, const Recipient& recipient = {}) const override;

private:
    std::shared_ptr<MediaResource> LoadItem(const std::string& folder, const std::string& name) override;
    Routine<std::shared_ptr<MediaResource>> LoadItemAsync(std::string folder, std::string name) override;
};

} // namespace OrvelEngine::ResourceSystem
