/*
 * Holds one decoder that already shows its first frame, from the time a screen prepares it until a
 * player takes it. Prepare fills the component and publishes it through Current(), where Take and
 * IsPrepared look for it. The decoder and the resource have separate lives: Take moves out the
 * decoder alone, and Drop gives back the resource as well.
 */
#include "engine/media/video/prepared_video.h"

#include "engine/core/logger.h"
#include "engine/resources/media/video_res_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/graphics/texture.h"
#include "platform/objects/node.h"
#include "platform/types/type.h"

namespace OrvelEngine::Video
{

using Plugins::Theora::RenderType;
using Plugins::Theora::TheoraVideo;

namespace
{

/// The one prepared video: a second one would hold another decoder and texture for a window that opens once.
Ref<PreparedVideo>& Current()
{
    static Ref<PreparedVideo> current;
    return current;
}

} // namespace

void PreparedVideo::Describe(Type<PreparedVideo>& type)
{
    type.Base<Component>()
        .StaticMethod("Prepare",
                      [](Node& host, const std::string& resourceKey, const std::string& videoKey) {
                          return PreparedVideo::Prepare(host, resourceKey, videoKey);
                      })
        .StaticMethod("IsPrepared", &PreparedVideo::IsPrepared)
        .StaticMethod("Release", &PreparedVideo::Release);
}

bool PreparedVideo::Prepare(Node& host, const std::string& resourceKey, const std::string& videoKey,
                            RenderType renderType, bool shaderConvert)
{
    // Comes first because the earlier video may sit on this same host; dropped later, it would
    // wipe what is stored below.
    Release();
    auto* manager =
        ResourceSystem::ResManagerProvider::Get<ResourceSystem::IVideoResource>(ResourceSystem::ResourceType::Video);
    if (!manager)
    {
        return false;
    }
    auto& prepared = host.GetOrAddComponent<PreparedVideo>();
    if (!manager->LoadResource(resourceKey, &prepared))
    {
        return false;
    }
    // Stored as soon as the load succeeds, since Drop unloads by this key, also when decoding
    // fails below.
    prepared.resourceKey = resourceKey;
    const auto resource = manager->GetResource(videoKey);
    auto decoder = std::make_unique<TheoraVideo>();
    if (!resource || !decoder->Play(resource->File(), renderType, shaderConvert, false))
    {
        prepared.Drop();
        return false;
    }
    // The upload of a picture this large would otherwise wait for its first draw.
    decoder->Texture()->UploadAhead();
    prepared.videoKey = videoKey;
    prepared.renderType = renderType;
    prepared.shaderConvert = shaderConvert;
    prepared.decoder = std::move(decoder);
    // Set last, so that Take and IsPrepared find only a fully prepared video.
    Current() = &prepared;
    return true;
}

std::unique_ptr<TheoraVideo> PreparedVideo::Take(const std::string& videoKey,
                                                 const std::shared_ptr<const ResourceSystem::StreamedEntry>& file,
                                                 RenderType renderType, bool shaderConvert)
{
    PreparedVideo* prepared = Current();
    if (!prepared || !prepared->decoder)
    {
        return nullptr;
    }
    // Taken out before the check, so a decoder that does not fit is destroyed on return and its
    // memory is not held for a player that will not come.
    std::unique_ptr<TheoraVideo> decoder = std::move(prepared->decoder);
    // The file is compared by identity and not by content: a video loaded anew under the same key,
    // as another entry, does not match.
    const bool fits = prepared->videoKey == videoKey && prepared->renderType == renderType &&
                      prepared->shaderConvert == shaderConvert && decoder->IsValid() && file && decoder->File() == file;
    prepared->videoKey.clear();
    return fits ? std::move(decoder) : nullptr;
}

bool PreparedVideo::IsPrepared(const std::string& videoKey)
{
    const PreparedVideo* prepared = Current();
    return prepared && prepared->decoder && prepared->videoKey == videoKey;
}

void PreparedVideo::Release()
{
    if (PreparedVideo* prepared = Current())
    {
        prepared->Drop();
    }
}

void PreparedVideo::OnDisable()
{
    Drop();
}

void PreparedVideo::OnDestroy()
{
    Drop();
}

// May run several times for one video, as on Release and then when the node is disabled and
// destroyed; the emptied resource key keeps the reference from being given back twice.
void PreparedVideo::Drop()
{
    // The decoder goes before the resource whose file it plays.
    decoder.reset();
    videoKey.clear();
    // At a restart the managers may have gone first, with what they held.
    auto* manager = ResourceSystem::ResManagerProvider::Get(ResourceSystem::ResourceType::Video);
    if (!resourceKey.empty() && manager)
    {
        manager->UnLoadResource(resourceKey, this);
    }
    resourceKey.clear();
    // A component on another node may be disabled after a newer video was prepared, and must not
    // clear the reference to that one.
    if (Current().Get() == this)
    {
        Current() = nullptr;
    }
}

} // namespace OrvelEngine::Video
