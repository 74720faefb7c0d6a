#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace Platform
{
namespace
{

/// About a second and a half of sound is queued, which rides out the longest loading frame.
constexpr size_t BuffersPerVoice = 8;
constexpr size_t FramesPerBuffer = 8192;
/// The fastest that a voice is heard: the highest rate of the game's sounds at the highest pitch.
constexpr double FastestFramesPerSecond = 48000.0 * 3;
// A resting loop feeds no voice, so what stays queued after a frame outlasts the longest rest.
static_assert((BuffersPerVoice - 1) * FramesPerBuffer / FastestFramesPerSecond > Frame::LongestRestSeconds);
constexpr float MaxGain = 4;
/// A mono sound has left the far speaker entirely at this angle from straight ahead.
constexpr float FullPanAngle = std::numbers::pi_v<float> / 3;
/// Stereo speakers stand this far to either side of straight ahead.
constexpr float SpeakerAngle = std::numbers::pi_v<float> / 6;

/// Feeds one OpenAL source from a clip reader through a queue of buffers.
class OpenAlVoice final : public Voice
{
public:
    OpenAlVoice(ALuint source, AudioClip& clip, int64_t firstFrame, bool loop, const VoiceMix& mix)
        : source(source), reader(clip.OpenReader()), channels(static_cast<size_t>(clip.Channels())),
          frequency(clip.Frequency()), length(clip.Frames()), queueStart(firstFrame), loop(loop),
          samples(FramesPerBuffer * channels)
    {
        alGenBuffers(BuffersPerVoice, buffers.data());
        idle.assign(buffers.begin(), buffers.end());
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_MAX_GAIN, MaxGain);
        reader->Seek(firstFrame);
        SetMix(mix);
        Update(0);
    }
    OpenAlVoice(const OpenAlVoice&) = delete;
    OpenAlVoice& operator=(const OpenAlVoice&) = delete;
    ~OpenAlVoice() override
    {
        alDeleteSources(1, &source);
        alDeleteBuffers(BuffersPerVoice, buffers.data());
    }

    void SetMix(const VoiceMix& mix) override
    {
        alSourcef(source, AL_GAIN, mix.gain);
        alSourcef(source, AL_PITCH, mix.pitch);
        if (channels == 1)
        {
            const float angle = mix.pan * FullPanAngle;
            alSource3f(source, AL_POSITION, std::sin(angle), 0, -std::cos(angle));
        }
        else
        {
            // Anticlockwise angles: the far channel swings over until it joins the near one.
            const std::array<float, 2> angles = {SpeakerAngle * std::min(1.0F, 1 - 2 * mix.pan),
                                                 SpeakerAngle * std::max(-1.0F, -1 - 2 * mix.pan)};
            alSourcefv(source, AL_STEREO_ANGLES, angles.data());
        }
    }

    void Update(double /*seconds*/) override
    {
        // Read before unqueueing: a source that runs dry in between would replay its played buffers.
        const bool playing = Query(AL_SOURCE_STATE) == AL_PLAYING;
        for (ALint played = Query(AL_BUFFERS_PROCESSED); played > 0; --played)
        {
            alSourceUnqueueBuffers(source, 1, &idle.emplace_back());
            queueStart += queuedFrames.front();
            queuedFrames.pop_front();
        }
        while (!idle.empty() && !exhausted)
        {
            QueueNextBuffer();
        }
        if (!playing && !queuedFrames.empty())
        {
            alSourcePlay(source);
        }
    }

    bool IsFinished() const override { return exhausted && queuedFrames.empty(); }

    int64_t Position() const override { return length > 0 ? (queueStart + Query(AL_SAMPLE_OFFSET)) % length : 0; }

private:
    ALint Query(ALenum property) const
    {
        ALint value = 0;
        alGetSourcei(source, property, &value);
        return value;
    }

    void QueueNextBuffer()
    {
        size_t count = reader->Read(samples);
        while (loop && count < samples.size())
        {
            reader->Seek(0);
            const size_t more = reader->Read(std::span(samples).subspan(count));
            if (more == 0)
            {
                break;
            }
            count += more;
        }
        exhausted = count < samples.size();
        if (count == 0)
        {
            return;
        }
        alBufferData(idle.back(), channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(count * sizeof(int16_t)), frequency);
        alSourceQueueBuffers(source, 1, &idle.back());
        idle.pop_back();
        queuedFrames.push_back(static_cast<int64_t>(count / channels));
    }

    ALuint source;
    std::unique_ptr<ClipReader> reader;
    size_t channels;
    int frequency;
    int64_t length;
    /// The frame at the head of the queue, counting on through loops.
    int64_t queueStart;
    bool loop;
    bool exhausted = false;
    std::vector<int16_t> samples;
    std::array<ALuint, BuffersPerVoice> buffers{};
    std::vector<ALuint> idle;
    std::deque<int64_t> queuedFrames;
};

class OpenAlBackend final : public AudioBackend
{
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback)
        : device(device), context(context), loopback(loopback)
    {
        alcMakeContextCurrent(context);
        alDistanceModel(AL_NONE);
    }
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;
    ~OpenAlBackend() override
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    std::unique_ptr<Voice> Play(AudioClip& clip, int64_t firstFrame, bool loop, const VoiceMix& mix) override
    {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alIsSource(source) == AL_FALSE)
        {
            return MakeSilentBackend()->Play(clip, firstFrame, loop, mix);
        }
        return std::make_unique<OpenAlVoice>(source, clip, firstFrame, loop, mix);
    }

    void SetSuspended(bool suspended) override
    {
        if (!loopback)
        {
            (suspended ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(device);
        }
    }

    void Render(std::span<float> samples) override
    {
        if (loopback)
        {
            alcRenderSamplesSOFT(device, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
        }
    }

private:
    ALCdevice* device;
    ALCcontext* context;
    bool loopback;
};

std::unique_ptr<AudioBackend> MakeBackend(ALCdevice* device, std::vector<ALCint> attributes, bool loopback)
{
    if (device == nullptr)
    {
        return nullptr;
    }
    // A flat game wants plain panning, also on headphones.
    attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE, 0});
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (context == nullptr)
    {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context, loopback);
}

} // namespace

std::unique_ptr<AudioBackend> MakeSpeakerBackend()
{
    return MakeBackend(alcOpenDevice(nullptr), {}, false);
}

std::unique_ptr<AudioBackend> MakeLoopbackBackend()
{
    return MakeBackend(alcLoopbackOpenDeviceSOFT(nullptr),
                       {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
                        LoopbackFrequency, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE},
                       true);
}

} // namespace Platform
