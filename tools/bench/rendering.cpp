// The renderer on a scene like the board: a background, 126 sprites from 40 textures, and 20 texts. The blur puts a
// camera's picture under it, as behind a window, and blurs that.

#include "engine/media/cameras/camera_effects.h"
#include "engine/media/effects/builtin_shaders.h"
#include "platform/app/application.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/text/font.h"
#include "platform/objects/frame.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/text/text.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_folder.h"
#include "tools/bench/allocations.h"
#include "tools/bench/canvas_scene.h"
#include "tools/bench/yardstick.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <thread>

namespace
{

using namespace Platform;
using Bench::ReadyMadeBatch;
using Bench::Timings;

constexpr int Columns = 7;
// Nine rows of seven. Each cell takes two sprites, a backing and an item, which makes the 126.
constexpr int Cells = 63;
constexpr int TextureCount = 40;
constexpr int TextCount = 20;
constexpr float CellSize = 68;
constexpr float FrameSeconds = 1.0f / 60;

// Builds the board once and then changes it by a single sprite. The base is private, so a
// benchmark can only move that sprite and run frames.
class BoardScene : Bench::CanvasScene
{
public:
    BoardScene()
    {
        Font::SetDefault(Testing::LoadFont());
        Add<Image>(Screen::Size() / 2, Screen::Size()).SetSprite(Testing::SpriteOf(Bitmap(1080, 1920, {98, 198, 255})));
        std::vector<std::shared_ptr<Sprite>> icons;
        for (int i = 0; i < TextureCount; ++i)
        {
            // The colours run from (0, 128, 255) for the first icon to (234, 128, 21) for the
            // last, within a byte's range, and an alpha of 200 leaves them translucent.
            icons.push_back(Testing::SpriteOf(Bitmap(204, 204, Color32(i * 6, 128, 255 - i * 6, 200))));
        }
        for (int cell = 0; cell < Cells; ++cell)
        {
            // Cell 9, for example, has column 2 and row 1, so (3, 4) * 68 puts its centre at (204,
            // 272).
            const Vector2 centre = Vector2(cell % Columns + 1, cell / Columns + 3) * CellSize;
            // The backings alternate between the first two textures, while the items go through
            // all 40 and start again at cell 40.
            Add<Image>(centre, {CellSize, CellSize}).SetSprite(icons[cell % 2]);
            Image& item = Add<Image>(centre, {CellSize - 8, CellSize - 8});
            item.SetSprite(icons[cell % TextureCount]);
            // Overwritten for each cell, so the item of the last one, cell 62, is the sprite that
            // moves.
            mover = &item.GetRectTransform();
            if (cell < TextCount)
            {
                Text& text = Add<Text>(centre, {CellSize, CellSize});
                text.SetFontSize(18);
                text.SetOutline(0.1f, Color::Black());
                text.SetText(std::to_string(1250 + cell));
            }
        }
        // A few frames before any timing keep the work of a first drawing out of the measurements.
        for (int frame = 0; frame < 3; ++frame)
        {
            MoveSprite();
            RunFrame();
        }
    }

    // x goes from 200 to 249 and then back to 200, so each call gives a position other than the
    // one before and the next frame has something new to draw.
    void MoveSprite() { mover->SetAnchoredPosition({200.0f + static_cast<float>(moves++ % 50), 230}); }

    static void RunFrame(float scale = 1)
    {
        Frame::Step(FrameSeconds);
        // glFinish() waits until the GPU is done, so that its work counts in the time. When Draw()
        // returns false, there is no wait.
        if (Graphics::Draw(static_cast<int>(Screen::Width() * scale), static_cast<int>(Screen::Height() * scale)))
        {
            glFinish();
        }
    }

private:
    RectTransform* mover = nullptr;
    int moves = 0;
};

// Times a frame with one moved sprite, the same after Invalidate(), and the yardstick in turn, so
// a change in the machine's speed during the run touches all three.
void RenderMoving(benchmark::State& state)
{
    BoardScene scene;
    ReadyMadeBatch yardstick;
    Timings moving;
    Timings full;
    Timings readyMade;
    std::int64_t allocations = 0;
    int drawCalls = 0;
    const auto frame = [&] {
        const std::int64_t before = Bench::AllocationCount();
        scene.MoveSprite();
        scene.RunFrame();
        allocations += Bench::AllocationCount() - before;
        drawCalls = std::max(drawCalls, Graphics::Statistics().drawCalls);
    };
    for (auto _ : state)
    {
        moving.Time(frame);
        Graphics::Invalidate();
        full.Time(frame);
        readyMade.Time([&] { yardstick.Draw(); });
    }
    state.counters["draw_calls"] = drawCalls;
    // The frame runs twice in an iteration, so 200 iterations divide the count by 400. The
    // yardstick's own allocations are not counted.
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / (2.0 * state.iterations());
    state.counters["frame_ms"] = moving.MedianMilliseconds();
    state.counters["full_redraw_ms"] = full.MedianMilliseconds();
    state.counters["ready_made_batch_ms"] = readyMade.MedianMilliseconds();
    // Dividing by the yardstick's median makes figures from machines of different speeds easier to
    // compare: 3 ms against 1.5 ms gives 2.
    state.counters["frame_ratio"] = moving.MedianMilliseconds() / readyMade.MedianMilliseconds();
    state.counters["full_redraw_ratio"] = full.MedianMilliseconds() / readyMade.MedianMilliseconds();
}
BENCHMARK(RenderMoving)->Name("render.moving")->Iterations(200)->Unit(benchmark::kMillisecond);

// Leaves the sprite where it is, so the loop shows what an unchanged picture costs, paced by a
// sleep of one frame's length.
void RenderAtRest(benchmark::State& state)
{
    BoardScene scene;
    const double start = Clock::HardwareSeconds();
    // std::clock() counts the processor time of the whole process, its other threads included, and
    // leaves out the time asleep.
    const std::clock_t processorStart = std::clock();
    for (auto _ : state)
    {
        scene.RunFrame();
        std::this_thread::sleep_for(std::chrono::duration<float>(FrameSeconds));
    }
    const double processorSeconds = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    // 180 iterations last at least 3 seconds, so 0.06 seconds of processor time in 3 would give 2
    // percent.
    state.counters["core_percent"] = 100 * processorSeconds / (Clock::HardwareSeconds() - start);
}
BENCHMARK(RenderAtRest)->Name("render.at_rest")->Iterations(180)->Unit(benchmark::kMillisecond);

/// The board over the pictures of two cameras, as a window over the scene and what stays put over it, in a picture
/// of 1080 × 1920: a frame with both cameras blurred against one without. Coming on over drawings that stay, the blur
/// is drawn in its first frame, and the next ones keep it, as long as nothing below it changes, as when a window pauses
/// the scene.
void RenderBlurred(benchmark::State& state)
{
    using OrvelEngine::CameraTools::BlurEffect;
    constexpr float Scale = 2;
    BoardScene scene;
    const auto shader = OrvelEngine::Effects::BuiltinShaders::Find("Orvel/Camera/Blur");
    std::vector<BlurEffect*> blurs;
    for (const char* name : {"_mainCamera", "_sceneUICamera"})
    {
        Camera& camera = Testing::AddScreenCamera(name);
        // Until push_back below, blurs.size() is this camera's index, 0 and then 1. It sets the
        // depth, the mask (1, then 2), the sprite's layer and its height (0, then 480), so each
        // mask picks out the layer of its own sprite.
        camera.SetDepth(static_cast<float>(blurs.size()));
        camera.SetCullingMask(1 << blurs.size());
        Testing::AddSprite(Testing::SpriteOf(Bitmap(540, 480, {200, 160, 90, 255})), {0, 480.0f * blurs.size()})
            .GetNode()
            .SetLayer(static_cast<int>(blurs.size()));
        blurs.push_back(&camera.GetNode().AddComponent<BlurEffect>());
        blurs.back()->SetShader(shader);
    }
    const auto blur = [&](bool enabled) {
        for (BlurEffect* effect : blurs)
        {
            effect->SetEnabled(enabled);
        }
    };
    Timings plain;
    Timings fresh;
    Timings widening;
    Timings shown;
    Timings blurred;
    const auto frame = [&] {
        scene.MoveSprite();
        scene.RunFrame(Scale);
    };
    for (auto _ : state)
    {
        blur(false);
        // Not timed: this frame takes the change from blurred to plain, so that the next one
        // measures a plain frame that follows another.
        frame();
        plain.Time(frame);
        blur(true);
        // The order matters: these four are the first to the fourth frame after the blur comes on,
        // and each is kept in timings of its own.
        fresh.Time(frame);
        widening.Time(frame);
        shown.Time(frame);
        blurred.Time(frame);
    }
    state.counters["frame_ms"] = plain.MedianMilliseconds();
    state.counters["first_blurred_frame_ms"] = fresh.MedianMilliseconds();
    state.counters["second_blurred_frame_ms"] = widening.MedianMilliseconds();
    state.counters["third_blurred_frame_ms"] = shown.MedianMilliseconds();
    state.counters["blurred_frame_ms"] = blurred.MedianMilliseconds();
    // Compares the fourth frame with the blur against the second without it, so the cost of
    // switching stays out of the difference.
    state.counters["blur_added_ms"] = blurred.MedianMilliseconds() - plain.MedianMilliseconds();
}
BENCHMARK(RenderBlurred)->Name("render.blurred")->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace
