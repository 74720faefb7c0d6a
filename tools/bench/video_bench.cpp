// The intro as the game plays it: its 540 x 960 frames decoded, converted and uploaded, frame by frame, and drawn,
// which puts each new frame on the GPU.

#include "engine/media/video/theora_video.h"
#include "engine/resources/media/video_res_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/resources/zip/zip_pack.h"
#include "platform/core/console.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/texture.h"
#include "platform/time/clock.h"
#include "tests/support/heap_count.h"
#include "tests/support/pixels.h"
#include "tests/support/resource_test.h"

#include <GLES3/gl3.h>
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

/// What one play did: the work of each step, without and with drawing the frame, and what it decoded and uploaded.
/// Its lists keep their memory from play to play.
struct Playback
{
    std::vector<double> stepSeconds;
    std::vector<double> drawnStepSeconds;
    int decodedFrames = 0;
    int uploads = 0;
    std::int64_t allocations = 0;

    void Clear()
    {
        stepSeconds.clear();
        drawnStepSeconds.clear();
        decodedFrames = uploads = 0;
        allocations = 0;
    }
};

/// Steps a play of this length takes at 60 frames a second, with some to spare.
std::size_t StepsOf(const TheoraVideo& video)
{
    return static_cast<std::size_t>(video.Length() / FrameSeconds) + 60;
}

/// Plays the whole video at 60 frames a second of clock, drawing the frame after each step when `sprite` is given.
void PlayThrough(TheoraVideo& video, const std::shared_ptr<const ResourceSystem::StreamedEntry>& file,
                 Platform::SpriteRenderer* sprite, Playback& playback)
{
    playback.Clear();
    video.Play(file, RenderType::XRGB, false, false);
    playback.stepSeconds.reserve(StepsOf(video));
    playback.drawnStepSeconds.reserve(StepsOf(video));
    if (sprite && sprite->GetSprite()->GetTexture() != video.Texture())
    {
        const auto& texture = video.Texture();
        sprite->SetSprite(std::make_shared<Platform::Sprite>(
            texture, Platform::Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
            Platform::Vector2{0, 0}));
    }
    float clock = 0;
    int lastFrame = video.Frame();
    while (video.IsValid())
    {
        clock += FrameSeconds;
        const auto revision = video.Texture()->CurrentRevision();
        const std::int64_t allocated = Testing::HeapAllocations();
        const double start = Clock::HardwareSeconds();
        video.Update(FrameSeconds, clock);
        const double updated = Clock::HardwareSeconds();
        playback.allocations += Testing::HeapAllocations() - allocated;
        if (sprite && Platform::Graphics::Draw(Platform::Screen::Width(), Platform::Screen::Height()))
        {
            glFinish();
        }
        const double drawn = Clock::HardwareSeconds();
        playback.stepSeconds.push_back(updated - start);
        playback.drawnStepSeconds.push_back(drawn - start);
        playback.uploads += video.Texture() && video.Texture()->CurrentRevision() != revision ? 1 : 0;
        if (video.Frame() != lastFrame)
        {
            ++playback.decodedFrames;
            lastFrame = video.Frame();
        }
    }
}

double Percentile99(std::vector<double>& seconds)
{
    std::ranges::sort(seconds);
    return seconds.empty() ? 0 : seconds[seconds.size() * 99 / 100] * 1000;
}

/// Twenty plays of the intro: the work of their steps at the 99th percentile, decoding, converting and copying each
/// frame into its texture, and, when `state.range(0)` is 1, also drawing it; what the video's steps upload and take
/// from the heap in the first play and at most in a later one, the decoding libraries' blocks among them; and how the
/// heap grew over the plays.
void IntroPlayback(benchmark::State& state)
{
    Intro intro;
    if (!intro.resource)
    {
        state.SkipWithError("the intro is not in the content");
        return;
    }
    Platform::SpriteRenderer* sprite = nullptr;
    if (state.range(0) == 1)
    {
        Testing::AddScreenCamera();
        sprite = &Testing::AddSprite(Testing::SpriteOf(Platform::Bitmap(1, 1)), {0, 0});
    }
    TheoraVideo video;
    Playback playback;
    PlayThrough(video, intro.resource->File(), sprite, playback);
    const std::int64_t firstPlayAllocations = playback.allocations;

    std::vector<double> steps;
    std::vector<double> drawnSteps;
    steps.reserve(StepsOf(video) * state.max_iterations);
    drawnSteps.reserve(StepsOf(video) * state.max_iterations);
    std::int64_t mostAllocations = 0;
    const double heapBefore = HeapKilobytes();
    for (auto _ : state)
    {
        PlayThrough(video, intro.resource->File(), sprite, playback);
        mostAllocations = std::max(mostAllocations, playback.allocations);
        steps.insert(steps.end(), playback.stepSeconds.begin(), playback.stepSeconds.end());
        drawnSteps.insert(drawnSteps.end(), playback.drawnStepSeconds.begin(), playback.drawnStepSeconds.end());
    }
    const double heapAfter = HeapKilobytes();
    state.counters["step_p99_ms"] = Percentile99(steps);
    state.counters["step_max_ms"] = steps.empty() ? 0 : steps.back() * 1000;
    if (sprite)
    {
        state.counters["drawn_step_p99_ms"] = Percentile99(drawnSteps);
    }
    state.counters["uploads_per_decoded_frame"] =
        playback.decodedFrames > 0 ? static_cast<double>(playback.uploads) / playback.decodedFrames : 0;
    state.counters["first_play_allocations"] = static_cast<double>(firstPlayAllocations);
    state.counters["allocations_per_play"] = static_cast<double>(mostAllocations);
    state.counters["heap_growth_kib"] = heapAfter - heapBefore;
}
BENCHMARK(IntroPlayback)->Name("video.intro_540x960")->Arg(0)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(IntroPlayback)->Name("video.intro_540x960_drawn")->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace OrvelEngine
