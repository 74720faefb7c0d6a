/*
 * Lends pooled audio sources to tracks and steps each launched track in a coroutine until it
 * finishes. Pull takes a free entry, or makes one, and fills it with a clip; Push marks it, and
 * ReleaseData empties it and puts it back on the free list, either at once or in the release pass
 * at the end of a frame. Launch starts RunTrack, which raises the one completion signal that the
 * players share. The recipient of an entry tells a lent entry from a free one, and the release
 * code depends on it.
 */
#include "engine/media/audio/audio_handler.h"

#include "engine/media/audio/single_instance.h"
#include "engine/media/audio/track.h"
#include "engine/resources/media/audio_res_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/audio/audio_source.h"
#include "platform/objects/frame.h"
#include "platform/objects/waits.h"
#include "platform/routines/frame_rest.h"
#include "platform/types/type.h"

#include <string>

namespace OrvelEngine::Audio
{
namespace
{

/// Fetched for each use, because the audio object is older than the resource system.
auto& AudioResources()
{
    return *ResourceSystem::ResManagerProvider::Get<ResourceSystem::IAudioResource>();
}

} // namespace

/// One pool entry. It is what holds the clip in the resource manager.
struct AudioHandler::Wrapper : virtual Object
{
    Ref<AudioSource> source;
    /// Null while the entry is free. Only compared, never followed.
    const IAudioPlayer* recipient = nullptr;
    // Kept because the unload must name the same resource as the load did.
    std::string audioName;
    bool loadResource = false;
    bool markedForRelease = false;

    // A free entry stays unmarked, so pushing it again cannot put it on the free list twice.
    void SetFlag() { markedForRelease = recipient != nullptr; }
};

AudioHandler::AudioHandler() = default;
AudioHandler::~AudioHandler() = default;

AudioHandler* AudioHandler::Instance()
{
    return SingleInstance<AudioHandler>::Get();
}

// The signal is made on first call, so listeners can be added before any handler exists.
Signal<ITrack&>& AudioHandler::OnComplete()
{
    static Signal<ITrack&> signal;
    return signal;
}

void AudioHandler::OnCompleteCallback(ITrack& track)
{
    OnComplete().InvokeGuarded(track);
}

void AudioHandler::Describe(Type<AudioHandler>& type)
{
    type.Base<Component>()
        .StaticProperty("Instance", &AudioHandler::Instance)
        .Property("SourceCount", &AudioHandler::SourceCount)
        .Property("FreeSourceCount", &AudioHandler::FreeSourceCount);
}

AudioHandler::Loan AudioHandler::Pull(const IAudioPlayer& recipient, const std::string& audioName, bool loadResource,
                                      std::shared_ptr<AudioMixerGroup> group)
{
    Wrapper& entry = TakeFreeEntry();
    if (loadResource)
    {
        // The address of the entry identifies the holder of the clip; ReleaseData passes the same
        // name and address to undo this load.
        AudioResources().LoadResource(audioName, &entry);
    }
    const auto resource = AudioResources().GetResource(audioName);
    if (!resource)
    {
        // The recipient is still null here, so the entry goes straight back to the free list
        // without ReleaseData.
        freeEntries.push_back(&entry);
        return {};
    }

    entry.recipient = &recipient;
    entry.audioName = audioName;
    entry.loadResource = loadResource;
    entry.source->SetClip(resource->Clip());
    entry.source->SetGroup(std::move(group));
    return {entry.source->Id(), entry.source};
}

// A source is added only when no entry is free, so the pool is as large as the most entries ever
// out at once: with three out it holds three, and a fourth request after one came back reuses that
// one.
AudioHandler::Wrapper& AudioHandler::TakeFreeEntry()
{
    if (!freeEntries.empty())
    {
        Wrapper* entry = freeEntries.back();
        freeEntries.pop_back();
        return *entry;
    }
    auto& source = GetNode().AddComponent<AudioSource>();
    // New sources start disabled, and ReleaseData disables returned ones, so Pull hands out both
    // kinds in the same state.
    source.SetEnabled(false);
    // The entry is allocated on its own because the free list and the resource manager are given
    // its plain address, which must not change as the pool grows.
    Wrapper& entry = *(pool[source.Id()] = std::make_unique<Wrapper>());
    entry.source = &source;
    return entry;
}

void AudioHandler::Push(int id, bool force)
{
    const auto found = pool.find(id);
    if (found == pool.end())
    {
        return;
    }
    found->second->SetFlag();
    if (force)
    {
        ReleaseData(*found->second);
    }
    else
    {
        // Until the pass runs, the entry keeps its recipient and clip and is not on the free list,
        // so it cannot be lent again in the meantime.
        releasePending = true;
        FrameRest::KeepRunning();
    }
}

void AudioHandler::ReleaseData(Wrapper& entry)
{
    // The pass visits the whole pool, so entries still in use, or already released by a forced
    // Push, must drop out here.
    if (!entry.markedForRelease)
    {
        return;
    }
    if (AudioSource* source = entry.source)
    {
        source->SetEnabled(false);
        source->SetGroup(nullptr);
        // The source lets go of the clip before the resource is unloaded below.
        source->SetClip(nullptr);
    }
    if (entry.loadResource)
    {
        AudioResources().UnLoadResource(entry.audioName, &entry);
    }
    entry.recipient = nullptr;
    entry.markedForRelease = false;
    freeEntries.push_back(&entry);
}

void AudioHandler::StopAllFor(const IAudioPlayer& player)
{
    for (const auto& [id, entry] : pool)
    {
        if (entry->recipient == &player && entry->source)
        {
            entry->source->Stop();
        }
    }
}

void AudioHandler::ReleaseAllFor(const IAudioPlayer& player)
{
    for (const auto& [id, entry] : pool)
    {
        if (entry->recipient == &player)
        {
            // A forced Push changes the entry and the free list but not the map, so the loop stays
            // valid.
            Push(id, true);
        }
    }
}

void AudioHandler::Launch(std::shared_ptr<Track> track)
{
    const int id = track->Id();
    // Dropping the earlier run first keeps two coroutines from stepping the same track.
    trackRoutines.erase(id);
    Routine<> routine = RunTrack(std::move(track));
    // RunTrack may finish before it first waits; storing such a run would leave a dead entry in
    // the map.
    if (!routine.IsDone())
    {
        trackRoutines[id] = std::move(routine);
    }
}

Routine<> AudioHandler::RunTrack(std::shared_ptr<Track> track)
{
    while (track->Update())
    {
        // Paused, or playing a sound that has not ended, a track changes only by a call or when its sound ends, and
        // the sound asks a frame by then; otherwise it may change in any frame.
        const Track::State state = track->GetState();
        if (state == Track::State::Pause || (state == Track::State::Play && !track->IsPaused()))
        {
            co_await WaitUntilSet([&track, state] {
                return track->GetState() != state || (state == Track::State::Play && track->IsPaused());
            });
        }
        else
        {
            co_await NextFrame();
        }
    }
    // The record goes before the signal is raised, so a run that a listener launches for the same
    // track is not erased here.
    trackRoutines.erase(track->Id());
    OnCompleteCallback(*track);
}

Routine<> AudioHandler::RunReleasePass()
{
    while (GetNode().ActiveInHierarchy())
    {
        co_await WaitUntilSet([this] { return releasePending; });
        // Waiting for the end of the frame lets one pass collect every source pushed until then.
        co_await EndOfFrame();
        for (const auto& [id, entry] : pool)
        {
            ReleaseData(*entry);
        }
        releasePending = false;
    }
}

void AudioHandler::OnCreate()
{
    SingleInstance<AudioHandler>::Claim(*this);
}

void AudioHandler::OnStart()
{
    // The application may have gained focus before this object was made.
    focus = !Lifecycle::IsPaused();
    releasePass = RunReleasePass();
}

void AudioHandler::OnDisable()
{
    trackRoutines.clear();
    releasePass.Stop();
}

void AudioHandler::OnDestroy()
{
    for (const auto& [id, entry] : pool)
    {
        // Forced, because OnDisable stops the pass that would handle a deferred release.
        Push(id, true);
    }
    SingleInstance<AudioHandler>::Resign(*this);
}

void AudioHandler::OnApplicationFocus(bool focused)
{
    // Losing focus changes nothing here; only a pause or SetFocus can make the flag false.
    focus = focus || focused;
}

void AudioHandler::OnApplicationPause(bool paused)
{
    focus = !paused;
}

} // namespace OrvelEngine::Audio
