/*
 * Keeps one current piece of music and the one it replaces. PrepareTrack moves the current track
 * to previous, OnTrackStarting stops the previous one when the new one is due, and Forget clears
 * whichever has ended. Stop, Pause and the mute methods act on the current track and do nothing
 * without one.
 */
#include "engine/media/audio/music_player.h"

#include "engine/core/app_global.h"
#include "engine/media/audio/audio_group_manager.h"
#include "engine/media/audio/single_instance.h"
#include "engine/media/audio/track.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

namespace OrvelEngine::Audio
{

MusicPlayer* MusicPlayer::Instance()
{
    return SingleInstance<MusicPlayer>::Get();
}

void MusicPlayer::Describe(Type<MusicPlayer>& type)
{
    type.Base<AudioPlayer>().Base<IMusicPlayer>().StaticProperty("Instance", &MusicPlayer::Instance);
}

std::optional<ResourceSystem::CompositeKey> MusicPlayer::BuildResourceKey(std::string_view name) const
{
    return KeyInGroup("music", name);
}

void MusicPlayer::Play(std::string_view audioName, float volume, bool loop, bool fade, bool restart,
                       FinishCallback callback, float pan)
{
    if (restart || !IsCurrent(audioName))
    {
        AudioPlayer::Play(audioName, volume, loop, fade, restart, std::move(callback), pan);
    }
}

// A track that has stopped is not current, so the same piece can be played again. The name is
// expanded to its full key first, so a bare name matches the same piece named with the group
// "music".
bool MusicPlayer::IsCurrent(std::string_view audioName) const
{
    return current && (IsWaiting(*current) || !current->IsStopped()) &&
           Strings::EqualsIgnoreCase(current->Name(), BuildResourceKey(audioName)->FullKey());
}

void MusicPlayer::Stop(bool useFade)
{
    // Cancelling a waiting piece makes the one being heard current again through Forget, so the
    // Stop below reaches it.
    CancelAllWaiting();
    if (current)
    {
        current->Stop(useFade);
    }
}

void MusicPlayer::Pause(bool yesNo, bool useFade)
{
    if (current)
    {
        current->SetPause(yesNo, useFade);
    }
}

bool MusicPlayer::IsPlaying() const
{
    return current && current->IsPlaying();
}

bool MusicPlayer::IsLooped() const
{
    return current && current->Loop();
}

void MusicPlayer::SetMute(bool useFade, float factor)
{
    if (current)
    {
        current->SetMute(useFade, factor);
    }
}

void MusicPlayer::RestoreMuted(bool useFade)
{
    if (current)
    {
        current->RestoreMuted(useFade);
    }
}

std::shared_ptr<Track> MusicPlayer::PrepareTrack(std::string_view audioName)
{
    // The track is made before anything is changed, so a missing clip leaves the present music and
    // any waiting play as they were.
    std::shared_ptr<Track> track = MakeTrack(audioName);
    if (track)
    {
        // If A plays, B waits and C is requested, dropping B makes A current again, and A then
        // becomes previous. Without this step B would take that place and A would never be told to
        // stop.
        CancelAllWaiting();
        previous = std::exchange(current, track);
    }
    return track;
}

void MusicPlayer::OnTrackStarting(bool fade)
{
    if (previous)
    {
        previous->Stop(fade);
    }
}

void MusicPlayer::Forget(const ITrack& track)
{
    // The signal also brings the tracks of other players; comparing addresses ignores them.
    if (previous.get() == &track)
    {
        previous = nullptr;
    }
    else if (current.get() == &track)
    {
        // When a waiting play is dropped, the music that it was to replace is the current one again.
        current = current->WasEverPlayed() ? nullptr : std::exchange(previous, nullptr);
    }
}

void MusicPlayer::OnCreate()
{
    // A duplicate is neither routed nor subscribed, as its node is being destroyed.
    if (SingleInstance<MusicPlayer>::Claim(*this))
    {
        RouteTo(*AudioGroupManager::Instance()->Music());
        AppGlobal::OnPauseAllAudio().AddListener(this, [this](bool pause) { Pause(pause, false); });
    }
}

void MusicPlayer::OnDestroy()
{
    AudioPlayer::OnDestroy();
    SingleInstance<MusicPlayer>::Resign(*this);
}

} // namespace OrvelEngine::Audio
