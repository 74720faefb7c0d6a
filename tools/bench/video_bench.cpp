// The intro as the game plays it: its 540 x 960 frames decoded, converted and uploaded, frame by frame.

#include "engine/media/video/theora_video.h"
#include "engine/resources/media/video_res_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/core/console.h"
#include "platform/graphics/texture.h"
#include "platform/time/clock.h"
#include "tests/support/resource_test.h"
#include "tools/bench/allocations.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>

namespace OrvelEngine
{
namespace
{

using Plugins::Theora::RenderType;
using Plugins::Theora::TheoraVideo;

constexpr float FrameSeconds = 1.0F / 60;

/// The game's content, running outside a test, with the intro loaded.
class Intro final : public Testing::ResourceTest
{
public:
    Intro()
    {
        Console::SetEcho(false);
        auto* videos = ResourceSystem::ResManagerProvider::Get(ResourceSystem::ResourceType::Video);
        videos->LoadResource("intro", "bench");
        resource =
            ResourceSystem::ResManagerProvider::Get<ResourceSystem::IVideoResource>(ResourceSystem::ResourceType::Video)
                ->GetResource("intro:intro");
    }

    std::shared_ptr<ResourceSystem::IVideoResource> resource;

private:
    void TestBody() override {}
};

double HeapKilobytes()
{
    return static_cast<double>(mallinfo2().uordblks) / 1024;
}

/// Plays the whole video at 60 frames a second of clock; the work of each step, and what it did.
struct Playback
{
    std::vector<double> stepSeconds;
    int decodedFrames = 0;
    int uploads = 0;
    std::int64_t allocations = 0;
};

Playback PlayThrough(TheoraVideo& video, std::span<const std::uint8_t> file)
{
    Playback playback;
    video.Play(file, RenderType::XRGB, false, false);
    float clock = 0;
    int lastFrame = video.Frame();
    while (video.IsValid())
    {
        clock += FrameSeconds;
        const auto revision = video.Texture()->CurrentRevision();
        const std::int64_t allocated = Bench::AllocationCount();
        const double start = Clock::HardwareSeconds();
        video.Update(FrameSeconds, clock);
        playback.stepSeconds.push_back(Clock::HardwareSeconds() - start);
        playback.allocations += Bench::AllocationCount() - allocated;
        playback.uploads += video.Texture() && video.Texture()->CurrentRevision() != revision ? 1 : 0;
        if (video.Frame() != lastFrame)
        {
            ++playback.decodedFrames;
            lastFrame = video.Frame();
        }
    }
    return playback;
}

void IntroPlayback(benchmark::State& state)
{
    Intro intro;
    if (!intro.resource)
    {
        state.SkipWithError("the intro is not in the content");
        return;
    }
    TheoraVideo video;
    PlayThrough(video, intro.resource->RawData());

    std::vector<double> steps;
    Playback last;
    const double heapBefore = HeapKilobytes();
    for (auto _ : state)
    {
        last = PlayThrough(video, intro.resource->RawData());
        steps.insert(steps.end(), last.stepSeconds.begin(), last.stepSeconds.end());
    }
    const double heapAfter = HeapKilobytes();
    std::ranges::sort(steps);
    state.counters["step_p99_ms"] = steps[steps.size() * 99 / 100] * 1000;
    state.counters["step_max_ms"] = steps.back() * 1000;
    state.counters["uploads_per_decoded_frame"] =
        last.decodedFrames > 0 ? static_cast<double>(last.uploads) / last.decodedFrames : 0;
    state.counters["allocations_per_play"] = static_cast<double>(last.allocations);
    state.counters["heap_growth_kib"] = heapAfter - heapBefore;
}
BENCHMARK(IntroPlayback)->Name("video.intro_540x960")->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace OrvelEngine
