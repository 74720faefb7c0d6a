/*
 * Turns Ogg Vorbis bytes or raw 16-bit samples into clips, and opens readers over them. FromOgg
 * checks the headers and keeps the compressed bytes; OpenReader then either gives a long clip's
 * playback a decoder of its own, or decodes a short clip whole on first use and drops the
 * compressed copy. Readers share the clip's data through a shared_ptr but each keeps its own
 * position, so several plays of one clip do not disturb each other.
 */
#include "platform/audio/audio_clip.h"

#include "platform/types/type.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace Platform
{
namespace
{

// Bounds what OpenReader decodes at once: 8 seconds of stereo at MaxFrequency are 8 * 192000 * 2 =
// 3,072,000 samples, about 6 MB.
constexpr float LongestDecodedSeconds = 8;
constexpr int MaxChannels = 2;
/// The highest rate that sound is recorded at. A header may claim up to 2^32 - 1 frames a second, which neither fits
/// the clip's frequency nor leaves "short" a size that can be decoded at once.
constexpr long MaxFrequency = 192000;

class SampleReader final : public ClipReader
{
public:
    SampleReader(std::shared_ptr<const std::vector<int16_t>> data, int channels)
        : data(std::move(data)), channels(channels)
    {
    }

    // Frame 100 of a stereo clip is sample 200. A frame past the end lands on the end, where Read
    // gives 0; so does a negative one, which becomes a huge size_t.
    void Seek(int64_t frame) override { position = std::min(static_cast<size_t>(frame * channels), data->size()); }

    size_t Read(std::span<int16_t> samples) override
    {
        const size_t count = std::min(samples.size(), data->size() - position);
        std::copy_n(data->data() + position, count, samples.data());
        position += count;
        return count;
    }

private:
    std::shared_ptr<const std::vector<int16_t>> data;
    int channels;
    size_t position = 0;
};

class OggReader final : public ClipReader
{
public:
    explicit OggReader(std::shared_ptr<const std::vector<uint8_t>> data) : data(std::move(data))
    {
        // There is no close callback, as the bytes belong to the shared vector and not to the
        // decoder.
        open = ov_open_callbacks(this, &file, nullptr, 0, {ReadBytes, SeekBytes, nullptr, TellBytes}) == 0;
    }
    // The decoder keeps `this` as its data source and `file` owns its buffers, so a reader can be
    // neither copied nor moved.
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;
    ~OggReader() override
    {
        // A failed open has already cleared `file`.
        if (open)
        {
            ov_clear(&file);
        }
    }

    /// Null when the data is not Ogg Vorbis.
    const vorbis_info* Info() { return open ? ov_info(&file, 0) : nullptr; }
    // Gives a negative code instead of a count when the length cannot be told; FromOgg turns such
    // data down.
    int64_t Frames() { return ov_pcm_total(&file, -1); }

    void Seek(int64_t frame) override
    {
        if (!failed)
        {
            const int result = ov_pcm_seek(&file, frame);
            // A frame out of range gives OV_EINVAL without harm to the decoder, so the reader
            // stays usable; any other error ends it.
            failed = result < 0 && result != OV_EINVAL;
        }
    }

    size_t Read(std::span<int16_t> samples) override
    {
        constexpr int BigEndian = std::endian::native == std::endian::big ? 1 : 0;
        size_t count = 0;
        // One ov_read call gives at most one packet's worth of samples, often far fewer than asked
        // for, so it is called until the span is full, the stream ends or the decoder fails.
        while (!failed && count < samples.size())
        {
            const std::span<int16_t> room = samples.subspan(count);
            const long bytes = ov_read(&file, reinterpret_cast<char*>(room.data()), static_cast<int>(room.size_bytes()),
                                       BigEndian, sizeof(int16_t), /*sgned=*/1, nullptr);
            if (bytes > 0)
            {
                count += static_cast<size_t>(bytes) / sizeof(int16_t);
            }
            else if (bytes != OV_HOLE)
            {
                // 0 is the end of the stream and no failure, so a Seek may still start over.
                // OV_HOLE only reports a gap, and the loop reads on past it.
                failed = bytes < 0;
                break;
            }
        }
        return count;
    }

private:
    static size_t ReadBytes(void* target, size_t size, size_t count, void* reader)
    {
        auto& self = *static_cast<OggReader*>(reader);
        // Counts whole items, as fread does: with 10 bytes left and a size of 4, it gives 2 items.
        const size_t items = std::min(count, (self.data->size() - self.position) / size);
        std::copy_n(self.data->data() + self.position, items * size, static_cast<uint8_t*>(target));
        self.position += items * size;
        return items;
    }

    static int SeekBytes(void* reader, ogg_int64_t offset, int origin)
    {
        auto& self = *static_cast<OggReader*>(reader);
        const auto size = static_cast<ogg_int64_t>(self.data->size());
        const ogg_int64_t target = offset + (origin == SEEK_SET ? 0 : (origin == SEEK_END ? size : TellBytes(reader)));
        // The end itself is a valid target, since the decoder seeks there to measure the stream. A
        // refused seek leaves the position as it was.
        if (target < 0 || target > size)
        {
            return -1;
        }
        self.position = static_cast<size_t>(target);
        return 0;
    }

    static long TellBytes(void* reader) { return static_cast<long>(static_cast<OggReader*>(reader)->position); }

    std::shared_ptr<const std::vector<uint8_t>> data;
    size_t position = 0;
    OggVorbis_File file{};
    bool open = false;
    /// A damaged stream may fail the decoder's set-up half-way. Asked again, the decoder would take what it left
    /// and divide by a size of 0, so a reader that failed once reads nothing more, nor seeks.
    bool failed = false;
};

} // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::FromOgg(std::string name, std::vector<uint8_t> bytes)
{
    auto clip = std::make_shared<AudioClip>();
    clip->compressed = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    OggReader reader(clip->compressed);
    const vorbis_info* info = reader.Info();
    // The null check comes first because the other tests need a decoder that opened. The limit on
    // the rate also keeps the cast to int below within range.
    if (info == nullptr || info->channels > MaxChannels || info->rate <= 0 || info->rate > MaxFrequency ||
        reader.Frames() < 0)
    {
        return Failure{"The sound '" + name + "' is not mono or stereo Ogg Vorbis"};
    }
    clip->name = std::move(name);
    clip->channels = info->channels;
    clip->frequency = static_cast<int>(info->rate);
    clip->frames = reader.Frames();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> interleaved, int channels,
                                                  int frequency)
{
    if (channels < 1 || channels > MaxChannels || frequency <= 0)
    {
        throw std::invalid_argument("A clip has one or two channels and a positive frequency");
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->frequency = frequency;
    clip->frames = static_cast<int64_t>(interleaved.size()) / channels;
    // Drops an incomplete last frame: 7 stereo samples make 3 frames, so 6 samples stay.
    interleaved.resize(static_cast<size_t>(clip->frames * channels));
    clip->decoded = std::make_shared<const std::vector<int16_t>>(std::move(interleaved));
    return clip;
}

void AudioClip::Describe(Type<AudioClip>& type)
{
    type.Property("Name", &AudioClip::Name)
        .Property("Length", &AudioClip::Length)
        .Property("Channels", &AudioClip::Channels)
        .Property("Frequency", &AudioClip::Frequency);
}

float AudioClip::Length() const
{
    return static_cast<float>(frames) / static_cast<float>(frequency);
}

bool AudioClip::IsStreamed() const
{
    // A clip made from samples has no compressed bytes to stream, so it counts as decoded whatever
    // its length.
    return !decoded && Length() > LongestDecodedSeconds;
}

std::unique_ptr<ClipReader> AudioClip::OpenReader()
{
    if (IsStreamed())
    {
        return std::make_unique<OggReader>(compressed);
    }
    if (!decoded)
    {
        std::vector<int16_t> samples(static_cast<size_t>(frames * channels));
        // The vector starts as zeros and the count read is not needed: if the stream breaks off
        // early, the rest is silence and the clip keeps the length its header gave.
        OggReader(compressed).Read(samples);
        decoded = std::make_shared<const std::vector<int16_t>>(std::move(samples));
        // From here on `decoded` alone serves the clip, and later calls skip the decoding.
        compressed.reset();
    }
    return std::make_unique<SampleReader>(decoded, channels);
}

} // namespace Platform
