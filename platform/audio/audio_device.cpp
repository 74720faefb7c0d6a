/*
 * Keeps the one output through which all sources are heard, and moves playing sources from one
 * backend to the next. Each change goes through Install, which takes the voices from the sources,
 * replaces the backend and lets the sources ask for new voices. OpenAside only makes a backend on
 * another thread; TakeOpened polls for it and installs it on the caller's thread. Outside Install
 * the backend is never null, so Backend can hand out a reference.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/core/console.h"
#include "platform/objects/frame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>

namespace Platform
{
namespace
{

constexpr size_t StereoChannels = 2;
// 1024 stereo frames are 2048 floats, about 23 ms at 44.1 kHz; the voices are topped up once for
// each such step.
constexpr size_t SamplesPerRenderStep = 1024 * StereoChannels;

struct DeviceState
{
    AudioOutput output = AudioOutput::Silent;
    std::unique_ptr<AudioBackend> backend = MakeSilentBackend();
    std::vector<AudioSource*> audible;
    /// An output being opened aside, and which.
    std::future<std::unique_ptr<AudioBackend>> opening;
    AudioOutput openingOutput = AudioOutput::Silent;
};

/// Never destroyed: sources in static storage may outlive any other static.
DeviceState& State()
{
    static auto* state = new DeviceState;
    return *state;
}

void SuspendBackend(bool paused)
{
    // Looks the backend up at each call, so it acts on whichever one is installed by then.
    State().backend->SetSuspended(paused);
}

std::unique_ptr<AudioBackend> MakeBackend(AudioOutput output)
{
    switch (output)
    {
    case AudioOutput::Speakers:
        return MakeSpeakerBackend();
    case AudioOutput::Loopback:
        return MakeLoopbackBackend();
    default:
        return MakeSilentBackend();
    }
}

} // namespace

bool AudioDevice::Install(AudioOutput output, const std::function<std::unique_ptr<AudioBackend>()>& make)
{
    DeviceState& state = State();
    // A copy, because ReleaseVoice erases the source from `audible`.
    const std::vector<AudioSource*> sources = state.audible;
    for (AudioSource* source : sources)
    {
        source->ReleaseVoice();
    }

    // The backend must outlive its voices, so it goes only after they are released, and before
    // `make` runs, so that a device opened there finds the old one closed.
    state.backend.reset();
    state.backend = make();
    const bool opened = state.backend != nullptr;
    state.output = opened ? output : AudioOutput::Silent;
    if (!opened)
    {
        state.backend = MakeSilentBackend();
        Console::Warning("No sound device could be opened; the game stays silent.");
    }
    if (state.output == AudioOutput::Speakers)
    {
        Lifecycle::OnPause().AddListener(&SuspendBackend);
    }

    for (AudioSource* source : sources)
    {
        // Carries on from the position that ReleaseVoice saved. While the application is paused
        // this does nothing, and the source takes its voice on resume.
        source->AcquireVoice();
    }
    return opened;
}

namespace
{

/// Waits for an output being opened aside, and gives it.
std::unique_ptr<AudioBackend> FinishOpening()
{
    DeviceState& state = State();
    // get() blocks until the thread is done and leaves the future invalid, so each opened backend
    // is handed out once; a caller that ignores the result destroys it.
    return state.opening.valid() ? state.opening.get() : nullptr;
}

} // namespace

bool AudioDevice::Open(AudioOutput output)
{
    FinishOpening();
    return Install(output, [output] { return MakeBackend(output); });
}

void AudioDevice::OpenAside(AudioOutput output)
{
    DeviceState& state = State();
    FinishOpening();
    if (state.output != AudioOutput::Silent)
    {
        // A device may not be open twice.
        Install(AudioOutput::Silent, MakeSilentBackend);
    }
    state.openingOutput = output;
    state.opening = std::async(std::launch::async, [output] { return MakeBackend(output); });
}

bool AudioDevice::TakeOpened()
{
    DeviceState& state = State();
    if (!state.opening.valid())
    {
        return false;
    }
    // A wait of 0 seconds only asks for the state, so the frame is not held up.
    if (state.opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    {
        return true;
    }
    // The future is ready, so FinishOpening returns at once. A failed opening also ends in false;
    // Output then gives Silent.
    Install(state.openingOutput, FinishOpening);
    return false;
}

void AudioDevice::Close()
{
    Open(AudioOutput::Silent);
}

AudioOutput AudioDevice::Output()
{
    return State().output;
}

std::vector<float> AudioDevice::Render(double seconds)
{
    // Half a second gives 22050 frames, so 44100 floats. They start at 0 and stay so on a backend
    // that does not render.
    std::vector<float> mix(static_cast<size_t>(std::lround(seconds * LoopbackFrequency)) * StereoChannels);
    for (size_t done = 0; done < mix.size(); done += SamplesPerRenderStep)
    {
        // A copy, because a source whose voice has finished erases itself from the list.
        for (AudioSource* source : std::vector(State().audible))
        {
            // Only refills the voice; on the loopback device, rendering is what moves playback on.
            source->UpdateVoice(0);
        }
        Backend().Render(std::span(mix).subspan(done, std::min(SamplesPerRenderStep, mix.size() - done)));
    }
    return mix;
}

AudioBackend& AudioDevice::Backend()
{
    return *State().backend;
}

std::vector<AudioSource*>& AudioDevice::AudibleSources()
{
    return State().audible;
}

} // namespace Platform
