#pragma once

#include <vector>

namespace Platform
{

class AudioBackend;
class AudioSource;

enum class AudioOutput
{
    /// Nothing is heard, but playback advances and ends with frame time.
    Silent,
    Speakers,
    /// Playback advances only through AudioDevice::Render, which hands over the mix.
    Loopback,
};

/// Where all audio sources are heard. Silent until opened. Main thread only.
class AudioDevice
{
public:
    /// Playing sources carry on through the new output. When it cannot be opened, a warning is logged,
    /// the device stays silent and the result is false.
    static bool Open(AudioOutput output);
    static void Close() { Open(AudioOutput::Silent); }
    static AudioOutput Output();

    /// The next stretch of the loopback mix, as interleaved stereo at 44.1 kHz.
    static std::vector<float> Render(double seconds);

private:
    friend class AudioSource;

    static AudioBackend& Backend();
    /// The sources that hold a voice of the backend.
    static std::vector<AudioSource*>& AudibleSources();
};

} // namespace Platform
