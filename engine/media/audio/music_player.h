#pragma once

#include "engine/media/audio/audio_player.h"

#include <memory>
#include <string_view>

namespace OrvelEngine::Audio
{

/// Plays one piece of music at a time, loading it from the group "music" unless the name has a group. A
/// new piece with `fade` cross-fades with the old one, and replaces any play that is still waiting.
class MusicPlayer final : public AudioPlayer, public IMusicPlayer
{
public:
    /// Null until the audio object exists.
    static MusicPlayer* Instance();

    std::optional<ResourceSystem::CompositeKey> BuildResourceKey(std::string_view name) const override;
    /// Without `restart`, the piece that is playing or about to is left alone.
    void Play(std::string_view audioName, float volume = 1, bool loop = false, bool fade = false, bool restart = false,
              FinishCallback callback = nullptr, float pan = 0) override;
    void Stop(bool useFade = false) override;
    void Pause(bool yesNo, bool useFade = false) override;
    bool IsPlaying() const override;
    bool IsLooped() const override;
    void SetMute(bool useFade, float factor) override;
    void RestoreMuted(bool useFade = false) override;

    static void Describe(Type<MusicPlayer>& type);

private:
    std::shared_ptr<Track> PrepareTrack(std::string_view audioName) override;
    void OnTrackStarting(bool fade) override;
    void Forget(const ITrack& track) override;
    void OnCreate() override;
    void OnDestroy() override;

    bool IsCurrent(std::string_view audioName) const;

    std::shared_ptr<Track> current;
    /// Plays on while the current track waits, and then fades out.
    std::shared_ptr<Track> previous;
};

} // namespace OrvelEngine::Audio
