/*
 * Enters the audio players, the group manager, the handler, the group interface and the track
 * class into the type registry in a single call; a further audio type that needs registering gets
 * its line here.
 */
#include "engine/media/audio/types.h"

#include "engine/media/audio/ambient_player.h"
#include "engine/media/audio/audio_group_manager.h"
#include "engine/media/audio/audio_handler.h"
#include "engine/media/audio/music_player.h"
#include "engine/media/audio/sound_player.h"
#include "engine/media/audio/track.h"
#include "platform/types/type.h"

namespace OrvelEngine::Audio
{

void RegisterAudioPlayerTypes()
{
    RegisterType<AmbientPlayer>();
    RegisterType<AudioGroupManager>();
    RegisterType<AudioHandler>();
    RegisterType<IOrvelAudioGroup>();
    RegisterType<MusicPlayer>();
    RegisterType<SoundPlayer>();
    RegisterType<Track>();
}

} // namespace OrvelEngine::Audio
