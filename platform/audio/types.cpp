/*
 * Registers the audio clip, mixer group and source with the type system, in that order, when
 * called.
 */
#include "platform/audio/types.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/types/type.h"

namespace Platform
{

void RegisterAudioTypes()
{
    RegisterType<AudioClip>();
    RegisterType<AudioMixerGroup>();
    RegisterType<AudioSource>();
}

} // namespace Platform
