/*
 * Plays any number of sounds side by side, each play on a track of its own, recorded by track id.
 * A track leaves the record when it is stopped by name, cancelled or finished, and a finished one
 * is also disposed of so that its source goes back.
 */
#include "engine/media/audio/sound_player.h"

#include "engine/core/app_global.h"
#include "engine/media/audio/audio_group_manager.h"
#include "engine/media/audio/single_instance.h"
#include "engine/media/audio/track.h"
#include "platform/types/type.h"

namespace OrvelEngine::Audio
{

SoundPlayer* SoundPlayer::Instance()
{
    return SingleInstance<SoundPlayer>::Get();
}

void SoundPlayer::PlayOnce(std::string_view soundName, float volume)
{
    if (SoundPlayer* player = Instance())
    {
        player->Play(soundName, volume);
    }
}

void SoundPlayer::Describe(Type<SoundPlayer>& type)
{
    type.Base<AudioPlayer>().Base<ISoundPlayer>().StaticProperty("Instance", &SoundPlayer::Instance);
}

std::optional<ResourceSystem::CompositeKey> SoundPlayer::BuildResourceKey(std::string_view /*name*/) const
{
    return std::nullopt;
}

void SoundPlayer::Stop(std::string_view soundName, bool useFade)
{
    // The loop runs over a copy, because CancelWaiting and the erase below both change the record;
    // the copy also keeps each track alive meanwhile.
    for (const auto& [id, track] : std::map(tracks))
    {
        if (track->Name() == soundName)
        {
            CancelWaiting(id);
            track->Stop(useFade);
            tracks.erase(id);
        }
    }
}

std::shared_ptr<ITrack> SoundPlayer::GetTrack(std::string_view trackName)
{
    // The track is not recorded, so Stop does not find it by name and OnTrackCompleted does not
    // dispose of it.
    return MakeTrack(trackName);
}

std::shared_ptr<Track> SoundPlayer::PrepareTrack(std::string_view audioName)
{
    std::shared_ptr<Track> track = MakeTrack(audioName);
    if (track)
    {
        tracks[track->Id()] = track;
    }
    return track;
}

void SoundPlayer::Forget(const ITrack& track)
{
    tracks.erase(track.Id());
}

void SoundPlayer::OnTrackCompleted(ITrack& track)
{
    // The signal covers all players, and only a track on this record may be disposed of here.
    if (tracks.erase(track.Id()) > 0)
    {
        track.Dispose();
    }
}

void SoundPlayer::OnCreate()
{
    if (SingleInstance<SoundPlayer>::Claim(*this))
    {
        RouteTo(*AudioGroupManager::Instance()->Sounds());
        AppGlobal::OnPauseAllAudio().AddListener(this, [this](bool pause) {
            // Sounds are dropped on a pause and not resumed after it, unlike music.
            if (pause)
            {
                StopAll();
            }
        });
    }
}

void SoundPlayer::OnDestroy()
{
    AudioPlayer::OnDestroy();
    SingleInstance<SoundPlayer>::Resign(*this);
}

} // namespace OrvelEngine::Audio
