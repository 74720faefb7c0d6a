/*
 * Registers the properties and methods of the track and player interfaces with the type system, so
 * that they can be reached by name. The braces after a method hold default values for its last
 * parameters, in order; they repeat the defaults in the header, and a change to one needs the same
 * change in the other.
 */
#include "engine/media/audio/audio_interfaces.h"

#include "platform/audio/audio_mixer.h"
#include "platform/types/type.h"

namespace OrvelEngine::Audio
{

// The defaults of Play stand for vol, loop, useFade, needRestart, callback and pan. RestoreMuted
// has none, so its fade flag must be given.
void ITrack::Describe(Type<ITrack>& type)
{
    type.Property("Id", &ITrack::Id)
        .Property("Name", &ITrack::Name)
        .Property("IsPlaying", &ITrack::IsPlaying)
        .Property("IsPaused", &ITrack::IsPaused)
        .Property("Volume", &ITrack::Volume, &ITrack::SetVolume)
        .Property("Pan", &ITrack::Pan, &ITrack::SetPan)
        .Property("Loop", &ITrack::Loop, &ITrack::SetLoop)
        .Property("IsMuted", &ITrack::IsMuted)
        .Property("MuteVolume", &ITrack::MuteVolume)
        .Property("MuteFactor", &ITrack::MuteFactor)
        .Method("Play", &ITrack::Play, {1.0, false, false, false, Value(), 0.0})
        .Method("Stop", &ITrack::Stop, {false})
        .Method("SetPause", &ITrack::SetPause, {false})
        .Method("SetMute", &ITrack::SetMute)
        .Method("RestoreMuted", &ITrack::RestoreMuted)
        .Method("Dispose", &ITrack::Dispose);
}

// The name has no default in either play method. PlayDelayed has one more value than Play, because
// its list starts with the delay: 1.0 for delay, then 1.0 for volume.
void IAudioPlayer::Describe(Type<IAudioPlayer>& type)
{
    type.Property("AudioMixerGroup", &IAudioPlayer::AudioMixerGroup)
        .Property("FadeEffectTime", &IAudioPlayer::FadeEffectTime, &IAudioPlayer::SetFadeEffectTime)
        .Method("StopAll", &IAudioPlayer::StopAll)
        .Method("Play", &IAudioPlayer::Play, {1.0, false, false, false, Value(), 0.0})
        .Method("PlayDelayed", &IAudioPlayer::PlayDelayed, {1.0, 1.0, false, false, false, Value(), 0.0});
}

void ISoundPlayer::Describe(Type<ISoundPlayer>& type)
{
    type.Base<IAudioPlayer>().Method("Stop", &ISoundPlayer::Stop, {false}).Method("GetTrack", &ISoundPlayer::GetTrack);
}

// The single default of Pause belongs to useFade, so yesNo must be given. RestoreMuted has a
// default here, unlike the one of ITrack.
void IMusicPlayer::Describe(Type<IMusicPlayer>& type)
{
    type.Base<IAudioPlayer>()
        .Method("Stop", &IMusicPlayer::Stop, {false})
        .Method("Pause", &IMusicPlayer::Pause, {false})
        .Method("IsPlaying", &IMusicPlayer::IsPlaying)
        .Method("IsLooped", &IMusicPlayer::IsLooped)
        .Method("SetMute", &IMusicPlayer::SetMute)
        .Method("RestoreMuted", &IMusicPlayer::RestoreMuted, {false});
}

// The ambient name comes first in these methods and is required.
void IAmbientPlayer::Describe(Type<IAmbientPlayer>& type)
{
    type.Base<IAudioPlayer>()
        .Method("Stop", &IAmbientPlayer::Stop, {false})
        .Method("Pause", &IAmbientPlayer::Pause, {false})
        .Method("IsPlaying", &IAmbientPlayer::IsPlaying)
        .Method("IsLooped", &IAmbientPlayer::IsLooped);
}

} // namespace OrvelEngine::Audio
