#pragma once

#include "platform/core/object.h"
#include "platform/types/result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform
{

/// Reads a clip's samples in order, for one playback. It keeps the clip's data alive.
class ClipReader
{
public:
    virtual ~ClipReader() = default;

    virtual void Seek(int64_t frame) = 0;
    /// Fills `samples` with whole interleaved frames and returns how many samples that took; 0 at the end.
    virtual size_t Read(std::span<int16_t> samples) = 0;
};

/// A mono or stereo sound. A short one is decoded once, when first heard; a long one stays compressed
/// and is decoded as it plays.
class AudioClip : public virtual Object
{
public:
    /// Reads only the headers, so it is cheap. Usable from any thread.
    static Result<std::shared_ptr<AudioClip>> FromOgg(std::string name, std::vector<uint8_t> bytes);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> interleaved, int channels,
                                                  int frequency);
    static void Describe(Type<AudioClip>& type);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    /// Frames a second.
    int Frequency() const { return frequency; }
    int64_t Frames() const { return frames; }
    /// In seconds.
    float Length() const;
    bool IsStreamed() const;

    std::unique_ptr<ClipReader> OpenReader();

private:
    std::string name;
    int channels = 1;
    int frequency = 1;
    int64_t frames = 0;
    std::shared_ptr<const std::vector<uint8_t>> compressed;
    std::shared_ptr<const std::vector<int16_t>> decoded;
};

} // namespace Platform
