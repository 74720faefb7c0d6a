#pragma once

#include "engine/media/audio/audio_player.h"
#include "platform/core/block_pool.h"

#include <map>
#include <memory>
#include <string_view>

namespace OrvelEngine::Audio
{

/// Plays effects from audio groups that are loaded already, such as "preload:menu_click". Every play gets
/// a track of its own.
class SoundPlayer final : public AudioPlayer, public ISoundPlayer
{
public:
    /// Null until the audio object exists.
    static SoundPlayer* Instance();
    /// Plays a sound once. Does nothing while there is no audio object.
    static void PlayOnce(std::string_view soundName, float volume = 1);

    std::optional<ResourceSystem::CompositeKey> BuildResourceKey(std::string_view name) const override;
    void Stop(std::string_view soundName, bool useFade = false) override;
    std::shared_ptr<ITrack> GetTrack(std::string_view trackName) override;

    static void Describe(Type<SoundPlayer>& type);

private:
    std::shared_ptr<Track> PrepareTrack(std::string_view audioName) override;
    void Forget(const ITrack& track) override;
    void OnTrackCompleted(ITrack& track) override;
    void OnCreate() override;
    void OnDestroy() override;

    /// By track id.
    PooledMap<int, std::shared_ptr<Track>> tracks;
};

} // namespace OrvelEngine::Audio
