/*
 * Keeps one track per ambient name in a map and controls it by that name. PrepareTrack fills the
 * map, while Stop and the completion callback empty it through Forget. Calls for a name without a
 * track do nothing, and queries about it answer false. The player that claims the single instance
 * in OnCreate also routes itself to the ambients group and follows the global audio pause.
 */
#include "engine/media/audio/ambient_player.h"

#include "engine/core/app_global.h"
#include "engine/media/audio/audio_group_manager.h"
#include "engine/media/audio/single_instance.h"
#include "engine/media/audio/track.h"
#include "platform/types/type.h"

namespace OrvelEngine::Audio
{

AmbientPlayer* AmbientPlayer::Instance()
{
    return SingleInstance<AmbientPlayer>::Get();
}

void AmbientPlayer::Describe(Type<AmbientPlayer>& type)
{
    type.Base<AudioPlayer>()
        .Base<IAmbientPlayer>()
        .StaticProperty("Instance", &AmbientPlayer::Instance)
        .Method("PauseAll", &AmbientPlayer::PauseAll, {false});
}

std::optional<ResourceSystem::CompositeKey> AmbientPlayer::BuildResourceKey(std::string_view name) const
{
    return KeyInGroup("ambients", name);
}

void AmbientPlayer::Stop(std::string_view ambientName, bool useFade)
{
    if (const std::shared_ptr<Track> track = Find(ambientName))
    {
        // Waiting work is cancelled by the track's id before the track stops.
        CancelWaiting(track->Id());
        track->Stop(useFade);
        // The entry goes at once, even if a fade was asked for, so the next request for this name
        // makes a new track. The local pointer keeps the old one alive through this call.
        Forget(*track);
    }
}

void AmbientPlayer::Pause(std::string_view ambientName, bool yesNo, bool useFade)
{
    if (const std::shared_ptr<Track> track = Find(ambientName))
    {
        track->SetPause(yesNo, useFade);
    }
}

void AmbientPlayer::PauseAll(bool yesNo, bool useFade)
{
    for (const auto& [name, track] : tracks)
    {
        track->SetPause(yesNo, useFade);
    }
}

bool AmbientPlayer::IsPlaying(std::string_view ambientName) const
{
    const std::shared_ptr<Track> track = Find(ambientName);
    return track && track->IsPlaying();
}

bool AmbientPlayer::IsLooped(std::string_view ambientName) const
{
    const std::shared_ptr<Track> track = Find(ambientName);
    return track && track->Loop();
}

std::shared_ptr<Track> AmbientPlayer::Find(std::string_view ambientName) const
{
    const auto found = tracks.find(ambientName);
    return found != tracks.end() ? found->second : nullptr;
}

std::shared_ptr<Track> AmbientPlayer::PrepareTrack(std::string_view audioName)
{
    std::shared_ptr<Track> track = Find(audioName);
    // An existing track is reused. If MakeTrack yields null, nothing is stored, so a later request
    // tries again.
    if (!track && (track = MakeTrack(audioName)))
    {
        tracks.emplace(audioName, track);
    }
    return track;
}

void AmbientPlayer::Forget(const ITrack& track)
{
    // Matched by address, not by name: when an old track completes after its name was given to a
    // new one, the new entry stays.
    std::erase_if(tracks, [&](const auto& entry) { return entry.second.get() == &track; });
}

void AmbientPlayer::OnTrackCompleted(ITrack& track)
{
    Forget(track);
    track.Dispose();
}

void AmbientPlayer::OnCreate()
{
    // A player that fails to claim the instance is neither routed nor subscribed to the global
    // pause.
    if (SingleInstance<AmbientPlayer>::Claim(*this))
    {
        RouteTo(*AudioGroupManager::Instance()->Ambients());
        AppGlobal::OnPauseAllAudio().AddListener(this, [this](bool pause) { PauseAll(pause, false); });
    }
}

void AmbientPlayer::OnDestroy()
{
    AudioPlayer::OnDestroy();
    SingleInstance<AmbientPlayer>::Resign(*this);
}

} // namespace OrvelEngine::Audio
