/*
 * Plays a clip through a voice of the current audio device, and remembers enough to carry on
 * without one. `playback` holds what was asked for, while `voice` exists only as long as the
 * device plays the source. AcquireVoice and ReleaseVoice bridge pauses, seeks and changes of
 * device by keeping the place in `position`. UpdateVoice passes on changes to the mix, keeps the
 * voice supplied and stops the source once the clip has ended.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/math/scalar.h"
#include "platform/objects/frame.h"
#include "platform/routines/frame_rest.h"
#include "platform/types/type.h"

#include <algorithm>
#include <cmath>

namespace Platform
{
namespace
{

// Above 0, because UpdateVoice divides by the pitch to tell how soon the clip ends.
constexpr float MinPitch = 0.01F;
constexpr float MaxPitch = 3;

} // namespace

AudioSource::~AudioSource()
{
    // The device's list holds plain pointers, so the source must leave it before it goes.
    ReleaseVoice();
}

void AudioSource::Describe(Type<AudioSource>& type)
{
    type.Base<Component>()
        .Field("clip", &AudioSource::Clip, &AudioSource::SetClip)
        .Field("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Field("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Field("pan", &AudioSource::Pan, &AudioSource::SetPan)
        .Field("loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Property("Group", &AudioSource::Group, &AudioSource::SetGroup)
        .Property("Time", &AudioSource::Time, &AudioSource::SetTime)
        .Property("IsPlaying", &AudioSource::IsPlaying)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value)
{
    // Setting the same clip again does not interrupt it; another clip stops and rewinds the
    // source.
    if (value != clip)
    {
        Stop();
        clip = std::move(value);
    }
}

void AudioSource::SetGroup(std::shared_ptr<AudioMixerGroup> value)
{
    group = std::move(value);
    // With 0 seconds this passes the new mix on at once, without counting any time as passed.
    UpdateVoice(0);
}

void AudioSource::SetVolume(float value)
{
    volume = Clamp01(value);
    UpdateVoice(0);
}

void AudioSource::SetPitch(float value)
{
    pitch = std::clamp(value, MinPitch, MaxPitch);
    UpdateVoice(0);
}

void AudioSource::SetPan(float value)
{
    pan = value;
    UpdateVoice(0);
}

void AudioSource::SetLoop(bool value)
{
    if (value != loop)
    {
        // A voice is told whether to loop only when it starts, so a new one takes over at the same
        // place.
        ReleaseVoice();
        loop = value;
        AcquireVoice();
    }
}

float AudioSource::Time() const
{
    // While there is a voice, `position` is only where it began.
    const int64_t frame = voice ? voice->Position() : position;
    return clip ? static_cast<float>(frame) / static_cast<float>(clip->Frequency()) : 0;
}

void AudioSource::SetTime(float seconds)
{
    if (clip)
    {
        ReleaseVoice();
        // Set between the two calls, as ReleaseVoice overwrites `position` and AcquireVoice starts
        // from it. At 44100 Hz, 1.5 seconds is frame 66150; times outside the clip go to its start
        // or end.
        position = std::clamp<int64_t>(std::llround(double{seconds} * clip->Frequency()), 0, clip->Frames());
        AcquireVoice();
    }
}

void AudioSource::Play()
{
    if (clip && IsActiveAndEnabled())
    {
        // On a source that already has its voice this changes nothing: it plays on and does not
        // restart.
        playback = Playback::Playing;
        AcquireVoice();
    }
}

void AudioSource::Pause()
{
    // May find that the clip has just ended and stop the source, which then is not paused at its
    // end.
    UpdateVoice(0);
    if (IsPlaying())
    {
        playback = Playback::Paused;
        ReleaseVoice();
    }
}

void AudioSource::UnPause()
{
    if (playback == Playback::Paused)
    {
        Play();
    }
}

void AudioSource::Stop()
{
    // Comes first, since it writes the voice's place into `position`, which is then set to 0.
    ReleaseVoice();
    playback = Playback::Stopped;
    position = 0;
}

void AudioSource::OnEnable()
{
    if (playOnEnable)
    {
        Play();
    }
}

void AudioSource::OnUpdate()
{
    UpdateVoice(Platform::Time::UnscaledDeltaTime());
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnApplicationPause(bool paused)
{
    if (paused)
    {
        UpdateVoice(0);
        // `playback` stays Playing, which is how AcquireVoice knows on resume to carry on.
        ReleaseVoice();
    }
    else
    {
        AcquireVoice();
    }
}

void AudioSource::AcquireVoice()
{
    // Playing implies a clip: Play checks for one, and SetClip stops the source before it swaps
    // them. So `*clip` below is never null.
    if (IsPlaying() && !voice && !Lifecycle::IsPaused())
    {
        voiceMix = Mix();
        voice = AudioDevice::Backend().Play(*clip, position, loop, voiceMix);
        AudioDevice::AudibleSources().push_back(this);
    }
}

void AudioSource::ReleaseVoice()
{
    if (voice)
    {
        position = voice->Position();
        voice.reset();
        std::erase(AudioDevice::AudibleSources(), this);
    }
}

void AudioSource::UpdateVoice(double seconds)
{
    if (!voice)
    {
        return;
    }
    // The group's gain may change without the source being told, so the mix is worked out at each
    // update and sent only when it differs.
    if (const VoiceMix mix = Mix(); mix != voiceMix)
    {
        voiceMix = mix;
        voice->SetMix(mix);
    }
    voice->Update(seconds);
    if (voice->IsFinished())
    {
        // Destroys the voice, so nothing after this may use it.
        Stop();
    }
    else if (!loop && clip)
    {
        // Its end is heard on time; until then the device holds more than a rest lasts.
        FrameRest::DueIn(static_cast<double>(clip->Frames() - voice->Position()) / (clip->Frequency() * pitch));
    }
}

VoiceMix AudioSource::Mix() const
{
    // Pan is limited here, not in SetPan, so the field keeps the value as it was set.
    return {group ? volume * group->Gain() : volume, pitch, std::clamp(pan, -1.0F, 1.0F)};
}

} // namespace Platform
