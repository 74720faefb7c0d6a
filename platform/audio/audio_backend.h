#pragma once

#include "platform/core/block_pool.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Platform
{

class AudioClip;

struct VoiceMix
{
    float gain = 1;
    float pitch = 1;
    /// From -1 (left) to 1 (right).
    float pan = 0;

    bool operator==(const VoiceMix&) const = default;
};

/// One clip being heard. Destroying the voice silences it.
class Voice
{
public:
    virtual ~Voice() = default;

    // A voice lives as long as one play of a sound: devices' voices are kept in the block pool.
    static void* operator new(std::size_t bytes) { return BlockPool::Take(bytes); }
    static void operator delete(void* voice, std::size_t bytes) noexcept { BlockPool::Give(voice, bytes); }

    virtual void SetMix(const VoiceMix& mix) = 0;
    /// Keeps the voice supplied with samples. `seconds` is the real time since the last call.
    virtual void Update(double seconds) = 0;
    virtual bool IsFinished() const = 0;
    /// The frame of the clip that is being heard.
    virtual int64_t Position() const = 0;
};

/// A sound device. It must outlive its voices.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    /// Never null: a device that has run out of voices gives a silent one.
    virtual std::unique_ptr<Voice> Play(AudioClip& clip, int64_t firstFrame, bool loop, const VoiceMix& mix) = 0;
    /// Lets the device sleep while nothing can play.
    virtual void SetSuspended(bool /*suspended*/) {}
    /// Mixes the next interleaved stereo samples. Only the loopback device does.
    virtual void Render(std::span<float> /*samples*/) {}
};

inline constexpr int LoopbackFrequency = 44100;

/// Plays nothing, but its voices advance and end on time.
std::unique_ptr<AudioBackend> MakeSilentBackend();
/// These give null when the device cannot be opened.
std::unique_ptr<AudioBackend> MakeSpeakerBackend();
std::unique_ptr<AudioBackend> MakeLoopbackBackend();

} // namespace Platform
