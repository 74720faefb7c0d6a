#pragma once

#include "engine/media/audio/audio_interfaces.h"
#include "platform/core/block_pool.h"
#include "platform/core/signal.h"
#include "platform/objects/component.h"
#include "platform/routines/routine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{
class AudioSource;
}

namespace OrvelEngine::Audio
{

class Track;

/// The pool of audio sources behind the three players. It lends a source with its clip to a track, steps
/// the playing tracks and announces the finished ones. The pool only grows.
class AudioHandler final : public Component
{
public:
    static constexpr int NoSource = -1;

    struct Loan
    {
        int id = NoSource;
        AudioSource* source = nullptr;
    };

    AudioHandler();
    ~AudioHandler() override;

    /// Null until the audio object exists.
    static AudioHandler* Instance();
    /// Raised for every finished track, of whichever player.
    static Signal<ITrack&>& OnComplete();
    static void OnCompleteCallback(ITrack& track);

    /// Lends a silent source holding the clip; an empty loan when the clip is not available. With
    /// `loadResource` the clip is loaded now and unloaded when the source comes back.
    Loan Pull(const IAudioPlayer& recipient, const std::string& audioName, bool loadResource,
              std::shared_ptr<AudioMixerGroup> group);
    /// Takes a source back: at once with `force`, else at the end of the frame.
    void Push(int id, bool force);
    void StopAllFor(const IAudioPlayer& player);
    void ReleaseAllFor(const IAudioPlayer& player);

    /// Steps the track now and on every frame until it finishes, in place of any earlier run of it.
    void Launch(std::shared_ptr<Track> track);

    /// While false, a source that is not playing does not count as finished.
    bool Focus() const { return focus; }
    void SetFocus(bool value) { focus = value; }

    int SourceCount() const { return static_cast<int>(pool.size()); }
    int FreeSourceCount() const { return static_cast<int>(freeEntries.size()); }

    static void Describe(Type<AudioHandler>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    struct Wrapper;

    Wrapper& TakeFreeEntry();
    void ReleaseData(Wrapper& entry);
    Routine<> RunTrack(std::shared_ptr<Track> track);
    Routine<> RunReleasePass();

    /// By source id.
    std::map<int, std::unique_ptr<Wrapper>> pool;
    std::vector<Wrapper*> freeEntries;
    /// By track id.
    PooledMap<int, Routine<>> trackRoutines;
    Routine<> releasePass;
    bool releasePending = false;
    bool focus = false;
};

} // namespace OrvelEngine::Audio
