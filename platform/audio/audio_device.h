#pragma once

#include <functional>
#include <memory>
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
    /// Opens the output on a thread of its own, as a sound server may take a while to answer. Until it is open the
    /// device stays as it was; TakeOpened, on a later frame, then carries on as Open would.
    static void OpenAside(AudioOutput output);
    /// Whether an output opened aside is still coming. Once it has, hands it over, and false.
    static bool TakeOpened();
    /// Also waits for, and drops, an output still being opened aside.
    static void Close();
    static AudioOutput Output();

    /// The next stretch of the loopback mix, as interleaved stereo at 44.1 kHz.
    static std::vector<float> Render(double seconds);

private:
    friend class AudioSource;

    /// Moves the playing sources over to what `make` gives once the old device is closed, or to silence when that is
    /// null. False in that case.
    static bool Install(AudioOutput output, const std::function<std::unique_ptr<AudioBackend>()>& make);
    static AudioBackend& Backend();
    /// The sources that hold a voice of the backend.
    static std::vector<AudioSource*>& AudibleSources();
};

} // namespace Platform
