// A recycling list of 10,000 rows, each a button with a picture and a number, scrolled through whole frames.

#include "engine/ui/widgets/optimized_scroll_view.h"
#include "engine/ui/widgets/orvel_button.h"
#include "platform/app/application.h"
#include "platform/graphics/text/font.h"
#include "platform/objects/frame.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/text/text.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_folder.h"
#include "tools/bench/allocations.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace OrvelEngine;

constexpr int Rows = 10'000;
constexpr Vector2 RowSize{500, 100};
// Eight and a half rows fit, 850 / 100, so some row is always cut off at an edge.
constexpr Vector2 ViewSize{500, 850};
/// In units a second: a new row in nearly every other frame.
constexpr float Speed = 2500;
constexpr float FrameSeconds = 1.0f / 60;
constexpr int WarmUpFrames = 300;

// Fills in the inherited scroll view and row size at construction, so that both are set before
// Initialize() runs.
class NumberList final : public UI::DelegatedScrollView<UI::OrvelButton>
{
public:
    explicit NumberList(ScrollRect& scroll)
    {
        scrollRect = &scroll;
        objectSize = RowSize;
    }
};

// Hangs the new node from the middle of its parent's top edge, so a size is all that a caller has
// to give.
RectTransform& AddAtTop(Node& parent, Vector2 size)
{
    auto& rect = Node::Create("node", &parent).AddComponent<RectTransform>();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSize(size);
    return rect;
}

// Builds a row without its number, which FillRow writes later, so one row can serve many indices.
UI::OrvelButton* CreateRow(RectTransform& parent)
{
    Node& row = AddAtTop(parent.GetNode(), RowSize).GetNode();
    row.AddComponent<Image>().SetSolid(true);
    AddAtTop(row, RowSize).GetNode().AddComponent<Text>();
    return &row.AddComponent<UI::OrvelButton>();
}

// Relies on the child text that CreateRow adds; the index is all that tells one row from another.
void FillRow(UI::OrvelButton& row, int index)
{
    row.GetComponentInChildren<Text>()->SetText(std::to_string(index));
}

void RecyclingListScroll(benchmark::State& state)
{
    const Testing::TempFolder dataFolder;
    const Application application({.dataFolder = dataFolder.Path(), .contentFolder = {}});
    Font::SetDefault(Testing::LoadFont());
    Node& view = AddAtTop(Node::Create("canvas").AddComponent<Canvas>().GetNode(), ViewSize).GetNode();
    RectTransform& content = AddAtTop(view, ViewSize);
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    auto& list = content.GetNode().AddComponent<NumberList>(scroll);
    list.SetDelegates(CreateRow, FillRow);
    list.Initialize();
    list.SetListSize(Rows);
    list.OnRectTransformChanged();

    const auto scrollOneFrame = [&] {
        // At the bottom, where the normalized position reaches 0, the list goes back to the top at
        // 1, so a run of any length keeps scrolling.
        if (list.NormalizedPosition() <= 0)
        {
            list.SetNormalizedPosition(1);
        }
        // Set anew each frame, so that slowing down in the scroll view cannot add up. 2500 / 60 is
        // about 42 units a frame, which brings a new row about every 2.4 frames.
        scroll.SetVelocity({0, Speed});
        Frame::Step(FrameSeconds);
    };
    // Warming up takes in the jump back to the top, which replaces every view at once.
    list.SetNormalizedPositionByIndex(Rows - WarmUpFrames / 4);
    // Starting 300 / 4 = 75 rows from the end leaves about 7500 units, or 180 frames at 42 units
    // each, so the jump falls well within the 300 frames.
    for (int frame = 0; frame < WarmUpFrames; ++frame)
    {
        scrollOneFrame();
    }

    std::int64_t allocations = 0;
    for (auto _ : state)
    {
        const std::int64_t before = Bench::AllocationCount();
        scrollOneFrame();
        allocations += Bench::AllocationCount() - before;
    }
    // A total over all iterations, not a figure per frame.
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["views"] = static_cast<double>(list.AllTemplates().size());
    state.counters["rows_that_fit"] = ViewSize.y / RowSize.y;
}
BENCHMARK(RecyclingListScroll)->Name("list.scroll")->Unit(benchmark::kMicrosecond);

} // namespace
