/*
 * Keeps a video's clock in seconds, read from the audio source while that is enabled and counted
 * in real time otherwise. Play chooses between the two, and Update moves from the track to real
 * time by disabling the source. Both ways refresh `startup` at each step, so the change-over adds
 * only the time since the last step.
 */
#include "engine/media/video/audio_player.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/math/scalar.h"
#include "platform/time/clock.h"

#include <algorithm>

namespace OrvelEngine::Video
{

AudioPlayer::AudioPlayer(Ref<AudioSource> source) : source(std::move(source)) {}

bool AudioPlayer::Play(std::shared_ptr<AudioClip> clip, float newLengthVideo, bool isLoop)
{
    lengthVideo = newLengthVideo;
    startup = Clock::RealSeconds();
    pause = false;
    lastUpdated = false;
    if (!source)
    {
        length = lengthVideo > 0 ? 1 / lengthVideo : 0;
        current = 0;
        return false;
    }
    if (clip)
    {
        // Read before the clip is moved into the source below.
        const float clipLength = clip->Length();
        source->SetClip(std::move(clip));
        source->SetLoop(isLoop);
        source->SetEnabled(true);
        source->SetTime(0);
        source->Play();
        // Kept as a reciprocal for Progress: a track of 20 seconds gives 0.05, so at 5 seconds the
        // progress is 0.25. An empty track gives 0 instead of a division by zero.
        length = clipLength > 0 ? 1 / clipLength : 0;
        current = source->Time();
        return true;
    }
    source->SetClip(nullptr);
    source->SetLoop(isLoop);
    source->SetEnabled(false);
    length = lengthVideo > 0 ? 1 / lengthVideo : 0;
    current = 0;
    return false;
}

float AudioPlayer::Update()
{
    if (source && source->Enabled())
    {
        const float t = source->Time();
        // A track that ends before it has told a later position (an empty one, one shorter than a frame) has
        // stopped at 0 all the same; the clock would otherwise stand there and the video never end.
        const bool ranOut = !pause && !source->IsPlaying();
        // With `current` at 7.4 and the source back at 0, the step below starts from 7.4; if the
        // last update was 0.02 seconds ago, the clock gives 7.42.
        if (ranOut || (current > t && Approximately(t, 0.0F)))
        {
            // The track has run out and rewound: the clock goes on from where it was, in real time.
            source->SetEnabled(false);
            length = 0;
            return RealTimeStep();
        }
        current = t;
        startup = Clock::RealSeconds();
        return current;
    }
    if (lastUpdated)
    {
        return current;
    }
    if (pause)
    {
        startup = Clock::RealSeconds();
        return current;
    }
    return RealTimeStep();
}

float AudioPlayer::RealTimeStep()
{
    const double now = Clock::RealSeconds();
    // The difference is taken in double, as a large clock value would lose its fractions in float,
    // and a clock that steps back counts as no time.
    const auto dt = static_cast<float>(std::max(now - startup, 0.0));
    startup = now;
    // For a video of 10 seconds, 9.99 plus a step of 0.02 passes the end and gives -1, while
    // exactly 10 still counts as playing.
    if (current + dt > lengthVideo)
    {
        length = 0;
        lastUpdated = true;
        current = -1;
        return -1;
    }
    current += dt;
    return current;
}

void AudioPlayer::Stop()
{
    if (source && source->Enabled())
    {
        source->Stop();
    }
    length = 0;
    lastUpdated = true;
    current = -1;
}

void AudioPlayer::SetPause(bool value)
{
    pause = value;
    // Time spent paused is never played time.
    startup = Clock::RealSeconds();
    if (source)
    {
        if (value)
        {
            source->Pause();
        }
        else
        {
            source->UnPause();
        }
    }
}

bool AudioPlayer::IsPlaying() const
{
    return source && source->IsPlaying() && !pause;
}

float AudioPlayer::Progress() const
{
    return std::clamp(current * length, 0.0F, 1.0F);
}

bool AudioPlayer::IsLooped() const
{
    return source && source->Loop();
}

bool AudioPlayer::IsValid() const
{
    return source && source->Clip() != nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioPlayer::OutputAudioMixerGroup() const
{
    return source ? source->Group() : nullptr;
}

void AudioPlayer::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group)
{
    if (source)
    {
        source->SetGroup(std::move(group));
    }
}

} // namespace OrvelEngine::Video
