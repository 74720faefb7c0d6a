#pragma once

#include "engine/media/audio/audio_player.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace OrvelEngine::Audio
{

/// Plays background ambiences, one track for each name, loading them from the group "ambients" unless the
/// name has a group. It also disposes of every finished track, the other players' included.
class AmbientPlayer final : public AudioPlayer, public IAmbientPlayer
{
public:
    /// Null until the audio object exists.
    static AmbientPlayer* Instance();

    std::optional<ResourceSystem::CompositeKey> BuildResourceKey(std::string_view name) const override;
    void Stop(std::string_view ambientName, bool useFade = false) override;
    void Pause(std::string_view ambientName, bool yesNo, bool useFade = false) override;
    void PauseAll(bool yesNo, bool useFade = false);
    bool IsPlaying(std::string_view ambientName) const override;
    bool IsLooped(std::string_view ambientName) const override;

    static void Describe(Type<AmbientPlayer>& type);

private:
    std::shared_ptr<Track> PrepareTrack(std::string_view audioName) override;
    void Forget(const ITrack& track) override;
    void OnTrackCompleted(ITrack& track) override;
    void OnCreate() override;
    void OnDestroy() override;

    std::shared_ptr<Track> Find(std::string_view ambientName) const;

    /// By the name as the caller gave it.
    std::map<std::string, std::shared_ptr<Track>, std::less<>> tracks;
};

} // namespace OrvelEngine::Audio
