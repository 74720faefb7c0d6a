#pragma once

#include "engine/core/disposable.h"
#include "engine/resources/composite_key.h"
#include "platform/core/callback.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform
{
class AudioMixerGroup;
}

namespace OrvelEngine::Audio
{

/// Told when a track ends: true when it was stopped, false when its clip ran out.
using FinishCallback = Callback<void(bool)>;

/// One clip playing on one pooled audio source. Fades change the volume by 1 in the player's FadeEffectTime.
class ITrack : public virtual IDisposable
{
public:
    virtual int Id() const = 0;
    /// The resource key of the clip.
    virtual const std::string& Name() const = 0;
    /// Also true while paused or fading out.
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;

    /// The volume being heard, fades and mute included...
    virtual float Volume() const = 0;
    /// ...and the one to aim for.
    virtual void SetVolume(float value) = 0;
    virtual float Pan() const = 0;
    virtual void SetPan(float value) = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool value) = 0;
    virtual bool IsMuted() const = 0;
    virtual float MuteVolume() const = 0;
    virtual float MuteFactor() const = 0;

    /// False when the track has no clip. The callback of an earlier Play is dropped.
    virtual bool Play(float vol = 1, bool loop = false, bool useFade = false, bool needRestart = false,
                      FinishCallback callback = nullptr, float pan = 0) = 0;
    virtual void Stop(bool useFade = false) = 0;
    virtual void SetPause(bool yesNo, bool useFade = false) = 0;
    /// Lowers the volume by a factor. Both give false when they do not apply.
    virtual bool SetMute(bool useFade, float muteFactor) = 0;
    virtual bool RestoreMuted(bool useFade) = 0;
    /// Gives the source back; the track cannot play again.
    void Dispose() override = 0;

    static void Describe(Type<ITrack>& type);
};

/// Plays clips by name into one mixer group.
class IAudioPlayer : public virtual Object
{
public:
    virtual std::shared_ptr<Platform::AudioMixerGroup> AudioMixerGroup() const = 0;
    /// The seconds that a fade over the whole volume range takes.
    virtual float FadeEffectTime() const = 0;
    virtual void SetFadeEffectTime(float seconds) = 0;
    /// The key to load for a name; nothing when the name is the key of a clip that is loaded already.
    virtual std::optional<ResourceSystem::CompositeKey> BuildResourceKey(std::string_view name) const = 0;

    /// Drops the waiting plays and silences everything at once.
    virtual void StopAll() = 0;
    /// Does nothing when the clip is not available.
    virtual void Play(std::string_view audioName, float volume = 1, bool loop = false, bool fade = false,
                      bool restart = false, FinishCallback callback = nullptr, float pan = 0) = 0;
    virtual void PlayDelayed(std::string_view audioName, float delay = 1, float volume = 1, bool loop = false,
                             bool fade = false, bool restart = false, FinishCallback callback = nullptr,
                             float pan = 0) = 0;

    static void Describe(Type<IAudioPlayer>& type);
};

class ISoundPlayer : public virtual IAudioPlayer
{
public:
    /// Stops every play of the sound, the waiting ones too.
    virtual void Stop(std::string_view soundName, bool useFade = false) = 0;
    /// A new track for the caller to play; null when the clip is not loaded.
    virtual std::shared_ptr<ITrack> GetTrack(std::string_view trackName) = 0;

    static void Describe(Type<ISoundPlayer>& type);
};

class IMusicPlayer : public virtual IAudioPlayer
{
public:
    virtual void Stop(bool useFade = false) = 0;
    virtual void Pause(bool yesNo, bool useFade = false) = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsLooped() const = 0;
    virtual void SetMute(bool useFade, float factor) = 0;
    virtual void RestoreMuted(bool useFade = false) = 0;

    static void Describe(Type<IMusicPlayer>& type);
};

class IAmbientPlayer : public virtual IAudioPlayer
{
public:
    virtual void Stop(std::string_view ambientName, bool useFade = false) = 0;
    virtual void Pause(std::string_view ambientName, bool yesNo, bool useFade = false) = 0;
    virtual bool IsPlaying(std::string_view ambientName) const = 0;
    virtual bool IsLooped(std::string_view ambientName) const = 0;

    static void Describe(Type<IAmbientPlayer>& type);
};

} // namespace OrvelEngine::Audio
