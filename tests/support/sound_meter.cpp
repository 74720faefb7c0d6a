/*
 * Measures how strongly one frequency sounds in one stereo channel, by summing its samples against
 * a unit vector turning at that frequency.
 */
#include "tests/support/sound_meter.h"

#include "platform/audio/audio_backend.h"

#include <complex>
#include <numbers>

namespace Testing
{

double ToneLevel(std::span<const float> mix, double hertz, Channel channel)
{
    const size_t frames = mix.size() / 2;
    const double radiansPerFrame = 2 * std::numbers::pi * hertz / Platform::LoopbackFrequency;
    std::complex<double> sum;
    for (size_t frame = 0; frame < frames; ++frame)
    {
        const double sample = mix[2 * frame + static_cast<size_t>(channel)];
        sum += sample * std::polar(1.0, radiansPerFrame * static_cast<double>(frame));
    }
    // Over whole periods a sine of amplitude 0.5 in 48000 frames sums to a magnitude of 12000;
    // doubled and divided by the frames, that is 0.5 again.
    return 2 * std::abs(sum) / static_cast<double>(frames);
}

} // namespace Testing
