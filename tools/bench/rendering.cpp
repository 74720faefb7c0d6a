// The renderer on a scene like the board: a background, 126 sprites from 40 textures, and 20 texts.

#include "platform/app/application.h"
#include "platform/graphics/gpu/painter.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/material.h"
#include "platform/graphics/render/frame_recorder.h"
#include "platform/graphics/render_target.h"
#include "platform/graphics/text/font.h"
#include "platform/objects/frame.h"
#include "platform/os/clock.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/text/text.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_folder.h"
#include "tools/bench/allocations.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <thread>

namespace
{

using namespace Platform;

constexpr int Columns = 7;
constexpr int Cells = 63;
constexpr int TextureCount = 40;
constexpr int TextCount = 20;
constexpr float CellSize = 68;
constexpr float FrameSeconds = 1.0f / 60;

class BoardScene
{
public:
    BoardScene()
    {
        Font::SetDefault(Testing::LoadFont());
        Add<Image>(Screen::Size() / 2, Screen::Size()).SetSprite(Testing::SpriteOf(Bitmap(1080, 1920, {98, 198, 255})));
        std::vector<std::shared_ptr<Sprite>> icons;
        for (int i = 0; i < TextureCount; ++i)
        {
            icons.push_back(Testing::SpriteOf(Bitmap(204, 204, Color32(i * 6, 128, 255 - i * 6, 200))));
        }
        for (int cell = 0; cell < Cells; ++cell)
        {
            const Vector2 centre = Vector2(cell % Columns + 1, cell / Columns + 3) * CellSize;
            Add<Image>(centre, {CellSize, CellSize}).SetSprite(icons[cell % 2]);
            Image& item = Add<Image>(centre, {CellSize - 8, CellSize - 8});
            item.SetSprite(icons[cell % TextureCount]);
            mover = &item.GetRectTransform();
            if (cell < TextCount)
            {
                Text& text = Add<Text>(centre, {CellSize, CellSize});
                text.SetFontSize(18);
                text.SetOutline(0.1f, Color::Black());
                text.SetText(std::to_string(1250 + cell));
            }
        }
        for (int frame = 0; frame < 3; ++frame)
        {
            MoveSprite();
            RunFrame();
        }
    }

    void MoveSprite() { mover->SetAnchoredPosition({200.0f + static_cast<float>(moves++ % 50), 230}); }

    static void RunFrame()
    {
        Frame::Step(FrameSeconds);
        if (Graphics::Draw(Screen::Width(), Screen::Height()))
        {
            glFinish();
        }
    }

private:
    template <class T>
    T& Add(Vector2 centre, Vector2 size)
    {
        T& graphic = Node::Create("graphic", &canvas).AddComponent<T>();
        graphic.GetRectTransform().SetAnchors({0, 0}, {0, 0});
        graphic.GetRectTransform().SetSize(size);
        graphic.GetRectTransform().SetAnchoredPosition(centre);
        return graphic;
    }

    Testing::TempFolder folder;
    Application application{{.dataFolder = folder.Path()}};
    Node& canvas = Node::Create("canvas").AddComponent<Canvas>().GetNode();
    RectTransform* mover = nullptr;
    int moves = 0;
};

/// The yardstick: the scene's rectangles, already on the GPU, in one draw call from one texture.
class ReadyMadeBatch
{
public:
    ReadyMadeBatch()
    {
        FrameRecorder recorder;
        recorder.Record(target.Width(), target.Height());
        Batcher batcher;
        batcher.Build(recorder.Commands(), target.Area(), target.Area());
        texture = batcher.Batches()[1].key.texture;
        indexCount = static_cast<GLsizei>(batcher.Indices().size());

        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, batcher.Vertices().size_bytes(), batcher.Vertices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, batcher.Indices().size_bytes(), batcher.Indices().data(), GL_STATIC_DRAW);
        DescribeBatchVertex();
    }

    ~ReadyMadeBatch()
    {
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &vertexArray);
    }

    void Draw()
    {
        target.Bind();
        UseProgram(*Material::Default(), {}, Screen::Size());
        glBindVertexArray(vertexArray);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        glFinish();
    }

private:
    RenderTarget target{Screen::Width(), Screen::Height()};
    GLuint vertexArray = 0;
    GLuint buffers[2]{};
    GLuint texture = 0;
    GLsizei indexCount = 0;
};

/// The median of what it has timed, which a busy machine disturbs less than the mean.
class Timings
{
public:
    template <class F>
    void Time(F action)
    {
        const double start = Clock::HardwareSeconds();
        action();
        seconds.push_back(Clock::HardwareSeconds() - start);
    }

    double MedianMilliseconds()
    {
        std::ranges::sort(seconds);
        return seconds[seconds.size() / 2] * 1000;
    }

private:
    std::vector<double> seconds;
};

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
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / (2.0 * state.iterations());
    state.counters["frame_ms"] = moving.MedianMilliseconds();
    state.counters["full_redraw_ms"] = full.MedianMilliseconds();
    state.counters["ready_made_batch_ms"] = readyMade.MedianMilliseconds();
    state.counters["frame_ratio"] = moving.MedianMilliseconds() / readyMade.MedianMilliseconds();
    state.counters["full_redraw_ratio"] = full.MedianMilliseconds() / readyMade.MedianMilliseconds();
}
BENCHMARK(RenderMoving)->Iterations(200)->Unit(benchmark::kMillisecond);

void RenderAtRest(benchmark::State& state)
{
    BoardScene scene;
    const double start = Clock::HardwareSeconds();
    const std::clock_t processorStart = std::clock();
    for (auto _ : state)
    {
        scene.RunFrame();
        std::this_thread::sleep_for(std::chrono::duration<float>(FrameSeconds));
    }
    const double processorSeconds = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    state.counters["core_percent"] = 100 * processorSeconds / (Clock::HardwareSeconds() - start);
}
BENCHMARK(RenderAtRest)->Iterations(180)->Unit(benchmark::kMillisecond);

} // namespace
