/*
 * Shows frame rate and memory readings as text on overlays that exist only while they are shown.
 * OverlayCounter owns the life cycle: Show, Hide and the enable and disable callbacks work through
 * Start and Stop, which create and destroy the label together with the routine that fills it. The
 * subclasses supply the position and a Measure routine that loops for ever, so it runs until Stop
 * ends it. Whether a counter is active is read from that routine, not from a flag.
 */
#include "engine/diagnostics/counters.h"

#include "engine/core/app_global.h"
#include "engine/core/graph_profile.h"
#include "engine/diagnostics/memory_info.h"
#include "platform/graphics/screen.h"
#include "platform/math/scalar.h"
#include "platform/objects/frame.h"
#include "platform/objects/waits.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"

#include <limits>

namespace OrvelEngine
{
namespace
{

constexpr int LabelHeightPercent = 2;

Ref<FPSCounter> newestFpsCounter;
Ref<MemoryCounter> newestMemoryCounter;

/// A text on an overlay of its own, above everything else.
Text& CreateLabel(Node& parent, float left)
{
    Node& overlay = Node::Create("Counter", &parent);
    Canvas& canvas = overlay.AddComponent<Canvas>();
    canvas.SetTakesInput(false);
    canvas.SetSortingOrder(std::numeric_limits<std::int16_t>::max());

    // Multiplied before the division, because 2 / 100 alone is 0 in integers: a screen height of
    // 1080 gives 21.
    const int height = Screen::Height() * LabelHeightPercent / 100;
    Node& node = Node::Create("Label", &overlay);
    RectTransform& rect = node.GetOrAddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetOffsets({left, 0}, {0, static_cast<float>(height)});

    Text& text = node.AddComponent<Text>();
    text.SetAlignment(Alignment::TopLeft);
    text.SetFontSize(static_cast<float>(height));
    text.SetLineHeight(1);
    return text;
}

} // namespace

void OverlayCounter::Show()
{
    // Recorded even while the component is disabled; OnEnable then reads it and starts the
    // counter.
    manualShow = true;
    if (IsActiveAndEnabled())
    {
        Start();
    }
}

void OverlayCounter::Hide()
{
    manualShow = false;
    Stop();
}

void OverlayCounter::SetColor(Color value)
{
    color = value;
    if (label)
    {
        label->SetColor(color);
    }
}

void OverlayCounter::OnEnable()
{
    if (manualShow.value_or(autoShow))
    {
        Start();
    }
}

void OverlayCounter::OnDisable()
{
    Stop();
}

void OverlayCounter::Start()
{
    // Show on a counter that already runs must not build a second overlay.
    if (!IsActive())
    {
        // The label comes before the routine, which writes to it without a null check.
        label = &CreateLabel(GetNode(), static_cast<float>(LeftEdge() * AppGlobal::GraphResProfile().Ppu));
        label->SetColor(color);
        measuring = Measure();
    }
}

void OverlayCounter::Stop()
{
    // The routine is stopped first, since it would otherwise write through a label that is gone.
    measuring.Stop();
    // Emptying the field as it is read makes a repeated Stop, such as Hide followed by OnDisable,
    // do nothing.
    if (const Ref<Text> shown = std::exchange(label, nullptr))
    {
        shown->GetNode().Parent()->Destroy();
    }
}

void OverlayCounter::Describe(Type<OverlayCounter>& type)
{
    type.Base<Component>()
        .Field("frequency", &OverlayCounter::frequency)
        .Field("color", &OverlayCounter::color)
        .Field("autoShow", &OverlayCounter::autoShow)
        .Property("IsActive", &OverlayCounter::IsActive)
        .Method("Show", &OverlayCounter::Show)
        .Method("Hide", &OverlayCounter::Hide)
        .Method("SetFrequency", &OverlayCounter::SetFrequency)
        .Method("SetColor", &OverlayCounter::SetColor);
}

FPSCounter* FPSCounter::Instance()
{
    return newestFpsCounter;
}

void FPSCounter::OnCreate()
{
    newestFpsCounter = this;
}

int FPSCounter::LeftEdge() const
{
    return AppGlobal::IsExtraWide() ? 25 : 0;
}

Routine<> FPSCounter::Measure()
{
    while (true)
    {
        const std::int64_t firstFrame = Time::FrameCount();
        const Stopwatch stopwatch = Stopwatch::StartNew();
        // Read anew each round, so SetFrequency takes effect from the next wait.
        co_await Seconds(frequency);
        // The measured time is the divisor, as a wait can last longer than asked: 30 frames in 0.5
        // s give 60. At zero the old text stays.
        if (const double seconds = stopwatch.ElapsedSeconds(); seconds > 0)
        {
            const auto frames = static_cast<double>(Time::FrameCount() - firstFrame);
            label->SetText(Format("FPS: {0}", RoundToInt(static_cast<float>(frames / seconds))));
        }
    }
}

void FPSCounter::Describe(Type<FPSCounter>& type)
{
    type.Base<OverlayCounter>().StaticProperty("Instance", &Instance);
}

MemoryCounter* MemoryCounter::Instance()
{
    return newestMemoryCounter;
}

void MemoryCounter::OnCreate()
{
    newestMemoryCounter = this;
}

int MemoryCounter::LeftEdge() const
{
    return AppGlobal::IsExtraWide() ? 100 : 75;
}

Routine<> MemoryCounter::Measure()
{
    std::int64_t prevUsedMemory = -1;
    while (true)
    {
        // A failed reading repeats the previous value, which is -1 until one succeeds.
        const std::int64_t used = Memory::MemoryInfo::TryGetUsedMemory().value_or(prevUsedMemory);
        if (const auto text = Memory::MemoryInfo::GetChangedFormattedStr(used, prevUsedMemory, "Used: "))
        {
            label->SetText(*text);
        }
        prevUsedMemory = used;
        co_await Seconds(frequency);
    }
}

void MemoryCounter::Describe(Type<MemoryCounter>& type)
{
    type.Base<OverlayCounter>().StaticProperty("Instance", &Instance);
}

} // namespace OrvelEngine
