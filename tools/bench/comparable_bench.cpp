// The renderer against a plain 2D framework on one scene: a 540 × 960 background, N cells, N items and 20 texts, the
// pictures at the size they are drawn, both redrawn whole offscreen every frame. The framework draws the same scene
// from its own program, run here in turn at each size, so that both see the same load of the machine.

#include "platform/app/application.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/text/font.h"
#include "platform/objects/frame.h"
#include "platform/os/folders.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/text/text.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_folder.h"
#include "tools/bench/canvas_scene.h"
#include "tools/bench/yardstick.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace
{

using namespace Platform;

constexpr int Columns = 7;
constexpr int Rows = 9;
constexpr int CellSide = 68;
constexpr int ItemSide = 60;
constexpr int ItemPictures = 40;
constexpr int TextCount = 20;
constexpr float FrameSeconds = 1.0f / 60;
/// As many frames at every size as the yardstick draws, after as many untimed ones as it draws first.
constexpr int TimedFrames = 200;
constexpr int WarmUpFrames = 10;

Bitmap Gradient(int width, int height)
{
    Bitmap bitmap(width, height, {});
    for (int y = 0; y < height; ++y)
    {
        // From the top, as the yardstick's: a bitmap's rows go from the bottom.
        const float t = static_cast<float>(height - 1 - y) / static_cast<float>(height - 1);
        const Color32 row(static_cast<std::uint8_t>(98 - 55 * t), static_cast<std::uint8_t>(198 - 54 * t),
                          static_cast<std::uint8_t>(255 - 31 * t));
        std::fill_n(&bitmap.At(0, y), width, row);
    }
    return bitmap;
}

/// A round picture of a colour of its own, with a soft edge.
Bitmap Item(int index)
{
    Bitmap bitmap(ItemSide, ItemSide, {});
    const float centre = (ItemSide - 1) / 2.0f;
    for (int y = 0; y < ItemSide; ++y)
    {
        for (int x = 0; x < ItemSide; ++x)
        {
            const float distance = std::hypot(x - centre, y - centre) / centre;
            const float alpha = std::clamp((1 - distance) * 8, 0.0f, 1.0f);
            bitmap.At(x, y) =
                Color32(static_cast<std::uint8_t>(index * 6), 128, static_cast<std::uint8_t>(255 - index * 6),
                        static_cast<std::uint8_t>(std::lround(alpha * 255)));
        }
    }
    return bitmap;
}

/// The index'th cell's centre, from the top: the board's 7 × 9 cells, and past them the same cells again a little
/// aside.
Vector2 Place(int index)
{
    const int layer = index / (Columns * Rows);
    const int cell = index % (Columns * Rows);
    const float x = (static_cast<float>(cell % Columns) + 0.5f) * CellSide + 16 + static_cast<float>(layer % 4 * 3);
    const float y = (static_cast<float>(cell / Columns) + 2.5f) * CellSide + static_cast<float>(layer / 4 * 3);
    return {x, static_cast<float>(Screen::Height()) - y};
}

class ComparableScene : Bench::CanvasScene
{
public:
    explicit ComparableScene(int items)
    {
        Font::SetDefault(Testing::LoadFont());
        Add<Image>(Screen::Size() / 2, Screen::Size()).SetSprite(Testing::SpriteOf(Gradient(540, 960)));
        const std::shared_ptr<Sprite> cells[] = {Testing::SpriteOf(Bitmap(CellSide, CellSide, {246, 230, 196})),
                                                 Testing::SpriteOf(Bitmap(CellSide, CellSide, {236, 213, 165}))};
        std::vector<std::shared_ptr<Sprite>> icons;
        for (int i = 0; i < ItemPictures; ++i)
        {
            icons.push_back(Testing::SpriteOf(Item(i)));
        }
        for (int index = 0; index < items; ++index)
        {
            Add<Image>(Place(index), {CellSide, CellSide}).SetSprite(cells[index % 2]);
        }
        for (int index = 0; index < items; ++index)
        {
            Add<Image>(Place(index), {ItemSide, ItemSide}).SetSprite(icons[index % ItemPictures]);
        }
        for (int index = 0; index < TextCount; ++index)
        {
            Text& text = Add<Text>(Place(index) - Vector2(0, 18), {CellSide, 24});
            text.SetFontSize(18);
            text.SetText(std::to_string(1250 + index));
        }
    }

    /// Whether the scene was drawn: a frame that draws nothing must not be timed as a fast one.
    static bool RedrawWhole()
    {
        Graphics::Invalidate();
        Frame::Step(FrameSeconds);
        if (!Graphics::Draw(Screen::Width(), Screen::Height()))
        {
            return false;
        }
        glFinish();
        return true;
    }
};

/// The framework's own figures for the scene, offscreen: "name value" lines. A run that failed, or left out a figure,
/// gives none, so that no figure of it is read as zero.
std::map<std::string, double> Yardstick(int items)
{
    const std::filesystem::path folder = Folders::Program() / ORVEL_YARDSTICK_FOLDER;
    const std::filesystem::path font = Folders::Program() / ORVEL_YARDSTICK_FONT;
    const std::string command = "SDL_VIDEODRIVER=offscreen love '" + folder.string() + "' draw " +
                                std::to_string(items) + " '" + font.string() + "' 2>&1";
    FILE* output = popen(command.c_str(), "r");
    if (!output)
    {
        return {};
    }
    std::string text;
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), output))
    {
        text += buffer;
    }
    if (pclose(output) != 0)
    {
        std::fprintf(stderr, "The yardstick failed:\n%s", text.c_str());
        return {};
    }
    std::map<std::string, double> figures;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream fields(line);
        std::string name;
        double value = 0;
        if (fields >> name >> value)
        {
            figures[name] = value;
        }
    }
    if (!figures.contains("frame_ms") || !figures.contains("draw_calls"))
    {
        std::fprintf(stderr, "The yardstick left out a figure:\n%s", text.c_str());
        return {};
    }
    return figures;
}

void DrawComparable(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    Bench::Timings full;
    int drawCalls = 0;
    bool drewEach = true;
    {
        ComparableScene scene(items);
        for (int frame = 0; frame < WarmUpFrames; ++frame)
        {
            drewEach = ComparableScene::RedrawWhole() && drewEach;
        }
        for (auto _ : state)
        {
            full.Time([&] { drewEach = ComparableScene::RedrawWhole() && drewEach; });
            drawCalls = Graphics::Statistics().drawCalls;
        }
    }
    if (!drewEach)
    {
        state.SkipWithError("a frame of the scene drew nothing");
        return;
    }
    std::map<std::string, double> yardstick = Yardstick(items);
    if (!yardstick.contains("frame_ms"))
    {
        state.SkipWithError("the yardstick did not draw its figures: is `love` installed?");
        return;
    }
    state.counters["frame_ms"] = full.MedianMilliseconds();
    state.counters["draw_calls"] = drawCalls;
    state.counters["yardstick_frame_ms"] = yardstick["frame_ms"];
    state.counters["yardstick_draw_calls"] = yardstick["draw_calls"];
    state.counters["ratio"] = full.MedianMilliseconds() / yardstick["frame_ms"];
}
BENCHMARK(DrawComparable)
    ->Name("render.comparable_63")
    ->Arg(63)
    ->Iterations(TimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawComparable)
    ->Name("render.comparable_252")
    ->Arg(252)
    ->Iterations(TimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawComparable)
    ->Name("render.comparable_1008")
    ->Arg(1008)
    ->Iterations(TimedFrames)
    ->Unit(benchmark::kMillisecond);

} // namespace
