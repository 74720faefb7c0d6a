#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/objects/component.h"

#include <memory>

namespace Platform
{

class AudioMixerGroup;

/// Plays one clip at a time. Disabling it stops it; pausing the application holds it where it is.
class AudioSource : public Component
{
public:
    ~AudioSource() override;
    static void Describe(Type<AudioSource>& type);

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    /// Another clip stops the playback.
    void SetClip(std::shared_ptr<AudioClip> value);
    const std::shared_ptr<AudioMixerGroup>& Group() const { return group; }
    void SetGroup(std::shared_ptr<AudioMixerGroup> value);

    /// From 0 to 1.
    float Volume() const { return volume; }
    void SetVolume(float value);
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    /// -1 is left and 1 right; values beyond are kept, and sound like the nearest end.
    float Pan() const { return pan; }
    void SetPan(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    bool PlayOnEnable() const { return playOnEnable; }
    void SetPlayOnEnable(bool value) { playOnEnable = value; }

    /// The playback position in seconds. A stopped source reports 0 until it is set.
    float Time() const;
    void SetTime(float seconds);

    /// False while paused, and once the clip has run out.
    bool IsPlaying() const { return playback == Playback::Playing; }
    bool IsPaused() const { return playback == Playback::Paused; }
    /// Plays from the current position. Does nothing without a clip, or when disabled.
    void Play();
    void Pause();
    /// Continues a paused playback; does nothing otherwise.
    void UnPause();
    void Stop();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    friend class AudioDevice;

    enum class Playback
    {
        Stopped,
        Playing,
        Paused,
    };

    /// A source holds a voice only while it is heard; `position` is the truth the rest of the time.
    void AcquireVoice();
    void ReleaseVoice();
    void UpdateVoice(double seconds);
    VoiceMix Mix() const;

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> group;
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    bool loop = false;
    bool playOnEnable = false;

    Playback playback = Playback::Stopped;
    int64_t position = 0;
    std::unique_ptr<Voice> voice;
    VoiceMix voiceMix;
};

} // namespace Platform
