#pragma once

#include "engine/media/audio/audio_interfaces.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform
{
class AudioSource;
}

namespace OrvelEngine::Audio
{

class AudioHandler;

/// The state machine behind ITrack. A std::shared_ptr holds it; while it plays, so does the handler.
class Track final : public ITrack
{
public:
    enum class State
    {
        Stop,
        FadeStop,
        Pause,
        FadePause,
        FadeMute,
        Play,
        FadePlay,
    };

    Track(IAudioPlayer& player, AudioHandler& handler);
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;
    /// Leaves a source that was not given back to the handler's release pass.
    ~Track() override;

    /// Borrows a source. With a key the clip is loaded for this track; without, it must be loaded already.
    bool Initialize(std::string_view trackName, const std::optional<ResourceSystem::CompositeKey>& resourceKey);
    /// One frame of fading and of watching for the clip's end. False once the track has finished.
    bool Update();

    State GetState() const { return state; }
    bool WasEverPlayed() const { return playCount > 0; }
    /// Silent for good or fading out to that end, whether it was stopped itself or through its source.
    bool IsStopped() const;

    int Id() const override { return id; }
    const std::string& Name() const override { return *name; }
    bool IsPlaying() const override;
    bool IsPaused() const override;
    float Volume() const override;
    void SetVolume(float value) override;
    float Pan() const override;
    void SetPan(float value) override;
    bool Loop() const override;
    void SetLoop(bool value) override;
    bool IsMuted() const override { return muted; }
    float MuteVolume() const override;
    float MuteFactor() const override { return muteFactor; }
    bool Play(float vol = 1, bool loop = false, bool useFade = false, bool needRestart = false,
              FinishCallback callback = nullptr, float pan = 0) override;
    void Stop(bool useFade = false) override;
    void SetPause(bool yesNo, bool useFade = false) override;
    bool SetMute(bool useFade, float factor) override;
    bool RestoreMuted(bool useFade) override;
    void Dispose() override { Release(true); }

    static void Describe(Type<Track>& type);

private:
    /// Null once given back, since it may then belong to another track.
    AudioSource* Source() const;
    bool IsSourcePlaying() const;
    bool IsStopState() const { return state == State::Stop || state == State::FadeStop; }
    float SettledVolume() const { return muted ? MuteVolume() : volume; }
    /// Moves the state on, and gives the volume for this frame.
    float NextVolume(float current, float step);
    bool Finish();
    void Release(bool forced);

    Ref<IAudioPlayer> player;
    Ref<AudioHandler> handler;
    Ref<AudioSource> source;
    int sourceId = 0;
    int id;
    /// Kept once for each name that has played, so that a sound played again copies no text.
    const std::string* name;

    State state = State::Stop;
    float volume = 0;
    /// Where a play without restart begins.
    float time = 0;
    bool muted = false;
    float muteFactor = 0;
    int playCount = 0;
    bool ranOut = false;
    FinishCallback onFinish;
};

} // namespace OrvelEngine::Audio
