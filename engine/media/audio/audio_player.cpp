/*
 * Turns play requests into running tracks, at once or after a wait. The subclass supplies the
 * track through PrepareTrack, and StartTrack plays it. Plays that must wait are kept by track id,
 * each with a coroutine that takes its entry out when the delay is over; plays requested before
 * OnStart get their coroutine there. Finished tracks come back through the handler's shared
 * signal, which is listened to only while the player is enabled.
 */
#include "engine/media/audio/audio_player.h"

#include "engine/media/audio/audio_group_manager.h"
#include "engine/media/audio/audio_handler.h"
#include "engine/media/audio/track.h"
#include "platform/core/block_pool.h"
#include "platform/objects/waits.h"
#include "platform/types/type.h"

namespace OrvelEngine::Audio
{

using ResourceSystem::CompositeKey;

void AudioPlayer::Describe(Type<AudioPlayer>& type)
{
    type.Base<Component>().Base<IAudioPlayer>().Field("audioHandler", &AudioPlayer::audioHandler);
}

void AudioPlayer::StopAll()
{
    // Waiting plays go first, so that none of them starts after the sources have been silenced.
    CancelAllWaiting();
    if (audioHandler)
    {
        audioHandler->StopAllFor(*this);
    }
}

void AudioPlayer::Play(std::string_view audioName, float volume, bool loop, bool fade, bool restart,
                       FinishCallback callback, float pan)
{
    if (!hasStarted)
    {
        PlayDelayed(audioName, 0, volume, loop, fade, restart, std::move(callback), pan);
    }
    else if (const std::shared_ptr<Track> track = PrepareTrack(audioName))
    {
        StartTrack(*track, {volume, loop, fade, restart, std::move(callback), pan});
    }
}

void AudioPlayer::PlayDelayed(std::string_view audioName, float delay, float volume, bool loop, bool fade, bool restart,
                              FinishCallback callback, float pan)
{
    if (const std::shared_ptr<Track> track = PrepareTrack(audioName))
    {
        // Before the start the routine is left empty and the delay counts from OnStart: a play
        // with a delay of 2 is heard two seconds after the start, not after this call.
        waiting[track->Id()] = {track,
                                delay,
                                {volume, loop, fade, restart, std::move(callback), pan},
                                hasStarted ? PlayAfter(track->Id(), delay) : Routine<>()};
    }
}

Routine<> AudioPlayer::PlayAfter(int trackId, float delay)
{
    co_await Seconds(delay);
    // Taking the entry out first means that the track no longer counts as waiting when it starts,
    // while the extracted node keeps the track and its arguments alive for the call.
    const auto entry = waiting.extract(trackId);
    StartTrack(*entry.mapped().track, entry.mapped().arguments);
}

void AudioPlayer::StartTrack(Track& track, const PlayArguments& arguments)
{
    // The subclass hears of the start before the track plays, which lets the music player stop the
    // old piece.
    OnTrackStarting(arguments.fade);
    track.Play(arguments.volume, arguments.loop, arguments.fade, arguments.restart, arguments.callback, arguments.pan);
}

void AudioPlayer::RouteTo(const IOrvelAudioGroup& group)
{
    mixerGroup = group.Group();
}

std::shared_ptr<Track> AudioPlayer::MakeTrack(std::string_view audioName)
{
    auto track = std::allocate_shared<Track>(PoolAllocator<Track>(), *this, *audioHandler);
    return track->Initialize(audioName, BuildResourceKey(audioName)) ? track : nullptr;
}

std::optional<CompositeKey> AudioPlayer::KeyInGroup(std::string_view defaultGroup, std::string_view name)
{
    return CompositeKey::HasDelimiter(name) ? CompositeKey(name) : CompositeKey(defaultGroup, name);
}

bool AudioPlayer::IsWaiting(const Track& track) const
{
    return waiting.contains(track.Id());
}

// An unknown id does nothing. A track that has played before loses only its waiting replay and
// stays on record with its source.
void AudioPlayer::CancelWaiting(int trackId)
{
    const auto entry = waiting.extract(trackId);
    if (entry && !entry.mapped().track->WasEverPlayed())
    {
        Forget(*entry.mapped().track);
        entry.mapped().track->Dispose();
    }
}

void AudioPlayer::CancelAllWaiting()
{
    // Each call removes an entry, so the loop takes the first one anew instead of holding an
    // iterator.
    while (!waiting.empty())
    {
        CancelWaiting(waiting.begin()->first);
    }
}

void AudioPlayer::OnEnable()
{
    AudioHandler::OnComplete().AddListener(this, &AudioPlayer::OnTrackCompleted);
}

void AudioPlayer::OnStart()
{
    hasStarted = true;
    for (auto& [trackId, play] : waiting)
    {
        play.routine = PlayAfter(trackId, play.delay);
    }
}

void AudioPlayer::OnDisable()
{
    AudioHandler::OnComplete().RemoveListener(this, &AudioPlayer::OnTrackCompleted);
    // Plays requested before the start survive a disable, since OnStart has yet to begin them.
    if (hasStarted)
    {
        CancelAllWaiting();
    }
}

void AudioPlayer::OnDestroy()
{
    StopAll();
    if (audioHandler)
    {
        audioHandler->ReleaseAllFor(*this);
    }
    mixerGroup = nullptr;
}

} // namespace OrvelEngine::Audio
