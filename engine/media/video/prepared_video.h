#pragma once

#include "engine/core/vocabulary.h"
#include "engine/media/video/theora_video.h"
#include "platform/objects/component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace OrvelEngine::Video
{

/// A video's first frame decoded, converted and put on the GPU ahead of the player that is to show it, in a frame that
/// has little else to do, so that the player's own first frame only shows it. It sits on a node of the screen that
/// opens the player and holds the video's resource meanwhile; both go when that node is switched off or destroyed,
/// when another video is prepared or on Release, and the decoder when a player takes it. The video's clock starts
/// when the player shows that frame, as for a video decoded there.
class PreparedVideo final : public Component
{
public:
    static void Describe(Type<PreparedVideo>& type);

    /// Loads `resourceKey` (the group or file that the player's window loads, the same key, so that the window's load
    /// joins this one) and decodes the first frame of `videoKey` with the player's settings. False, with nothing kept,
    /// when the video cannot be read or played.
    static bool Prepare(Node& host, const std::string& resourceKey, const std::string& videoKey,
                        Plugins::Theora::RenderType renderType = Plugins::Theora::RenderType::XRGB,
                        bool shaderConvert = false);
    /// The decoder prepared for that video, with those settings, over that very file, showing its first frame; null
    /// when none is. A prepared decoder goes either way; the resource stays held until Release or the host goes, as
    /// the caller's own load may come after.
    static std::unique_ptr<Plugins::Theora::TheoraVideo> Take(
        const std::string& videoKey, const std::shared_ptr<const ResourceSystem::StreamedEntry>& file,
        Plugins::Theora::RenderType renderType, bool shaderConvert);
    /// True while that video's first frame waits for its player.
    static bool IsPrepared(const std::string& videoKey);
    /// Lets go of what was prepared, if anything.
    static void Release();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Drops the decoder and the resource's reference.
    void Drop();

    std::string resourceKey;
    std::string videoKey;
    Plugins::Theora::RenderType renderType = Plugins::Theora::RenderType::XRGB;
    bool shaderConvert = false;
    std::unique_ptr<Plugins::Theora::TheoraVideo> decoder;
};

} // namespace OrvelEngine::Video
