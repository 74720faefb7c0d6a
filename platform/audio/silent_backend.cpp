/*
 * Tracks playback time without producing sound. Each update moves a fractional frame position on
 * by elapsed seconds times frequency times pitch, and the voice is finished once that position
 * reaches the clip's length. The clip is consulted only at construction.
 */
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"

#include <cmath>

namespace Platform
{
namespace
{

class SilentVoice final : public Voice
{
public:
    SilentVoice(const AudioClip& clip, int64_t firstFrame, bool loop, float pitch)
        : length(static_cast<double>(clip.Frames())), frequency(clip.Frequency()),
          position(static_cast<double>(firstFrame)), pitch(pitch), loop(loop)
    {
    }

    void SetMix(const VoiceMix& mix) override { pitch = mix.pitch; }

    void Update(double seconds) override
    {
        position += seconds * frequency * pitch;
        // With length 1000, position 1050 wraps to 50, so an updated loop stays below its end. An
        // empty clip is left out because fmod by zero gives NaN.
        if (loop && length > 0)
        {
            position = std::fmod(position, length);
        }
    }

    bool IsFinished() const override { return position >= length; }
    int64_t Position() const override { return static_cast<int64_t>(position); }

private:
    double length;
    double frequency;
    double position;
    float pitch;
    bool loop;
};

class SilentBackend final : public AudioBackend
{
public:
    std::unique_ptr<Voice> Play(AudioClip& clip, int64_t firstFrame, bool loop, const VoiceMix& mix) override
    {
        return std::make_unique<SilentVoice>(clip, firstFrame, loop, mix.pitch);
    }
};

} // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend()
{
    return std::make_unique<SilentBackend>();
}

} // namespace Platform
