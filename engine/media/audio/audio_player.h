#pragma once

#include "engine/media/audio/audio_interfaces.h"
#include "platform/objects/component.h"
#include "platform/routines/routine.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace OrvelEngine::Audio
{

class AudioHandler;
class IOrvelAudioGroup;
class Track;

/// What the three players share: making tracks, and holding plays back for a delay or until the player
/// has started. A subclass decides which track a name plays on and keeps its own record of them.
class AudioPlayer : public Component, public virtual IAudioPlayer
{
public:
    std::shared_ptr<Platform::AudioMixerGroup> AudioMixerGroup() const override { return mixerGroup; }
    float FadeEffectTime() const override { return fadeEffectTime; }
    void SetFadeEffectTime(float seconds) override { fadeEffectTime = seconds; }

    void StopAll() override;
    void Play(std::string_view audioName, float volume = 1, bool loop = false, bool fade = false, bool restart = false,
              FinishCallback callback = nullptr, float pan = 0) override;
    void PlayDelayed(std::string_view audioName, float delay = 1, float volume = 1, bool loop = false,
                     bool fade = false, bool restart = false, FinishCallback callback = nullptr,
                     float pan = 0) override;

    static void Describe(Type<AudioPlayer>& type);

protected:
    /// The track that a play of this name will use, already on record; null when the clip is not available.
    virtual std::shared_ptr<Track> PrepareTrack(std::string_view audioName) = 0;
    /// The track is about to be heard.
    virtual void OnTrackStarting(bool /*fade*/) {}
    /// Takes a track off the record, because it finished or will never play. It may be another player's.
    virtual void Forget(const ITrack& track) = 0;
    virtual void OnTrackCompleted(ITrack& track) { Forget(track); }

    /// For the one live instance to call when it is created.
    void RouteTo(const IOrvelAudioGroup& group);
    std::shared_ptr<Track> MakeTrack(std::string_view audioName);
    /// The name itself when it has a group, else the name within `defaultGroup`.
    static std::optional<ResourceSystem::CompositeKey> KeyInGroup(std::string_view defaultGroup, std::string_view name);

    bool IsWaiting(const Track& track) const;
    /// Cancels a waiting play. A track that has never played is forgotten and gives its source back.
    void CancelWaiting(int trackId);
    void CancelAllWaiting();

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct PlayArguments
    {
        float volume;
        bool loop;
        bool fade;
        bool restart;
        FinishCallback callback;
        float pan;
    };

    struct WaitingPlay
    {
        std::shared_ptr<Track> track;
        float delay;
        PlayArguments arguments;
        Routine<> routine;
    };

    void StartTrack(Track& track, const PlayArguments& arguments);
    Routine<> PlayAfter(int trackId, float delay);

    Ref<AudioHandler> audioHandler;
    std::shared_ptr<Platform::AudioMixerGroup> mixerGroup;
    float fadeEffectTime = 1;
    /// By track id; a second play of a waiting track replaces the first.
    std::map<int, WaitingPlay> waiting;
    bool hasStarted = false;
};

} // namespace OrvelEngine::Audio
