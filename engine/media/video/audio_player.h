#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <memory>

namespace Platform
{
class AudioClip;
class AudioMixerGroup;
class AudioSource;
} // namespace Platform

namespace OrvelEngine::Video
{

/// Plays a video's sound track on one audio source and gives the clock that the picture follows: the track's
/// position while it plays, then real time, without pauses, until the video's length; -1 after that.
class AudioPlayer
{
public:
    explicit AudioPlayer(Ref<AudioSource> source);

    /// Starts the track from its beginning; false, with the clock on real time, without a clip.
    bool Play(std::shared_ptr<AudioClip> clip, float lengthVideo, bool isLoop);
    /// Steps the clock and gives it, in seconds, or -1 once the video's length is past or after Stop.
    float Update();
    void Stop();

    bool Pause() const { return pause; }
    void SetPause(bool value);

    bool IsPlaying() const;
    float Current() const { return current; }
    /// From 0 to 1.
    float Progress() const;
    bool IsLooped() const;
    bool IsValid() const;
    std::shared_ptr<AudioMixerGroup> OutputAudioMixerGroup() const;
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

private:
    float RealTimeStep();

    Ref<AudioSource> source;
    float lengthVideo = 0;
    /// 1 / the track's length; 0 after its end.
    float length = 0;
    /// Real seconds at the last step of the clock.
    double startup = 0;
    float current = 0;
    bool pause = false;
    /// The clock has ended.
    bool lastUpdated = false;
};

} // namespace OrvelEngine::Video
