/*
 * Drives a frame from start to end and keeps the state that goes with it: frame time, the hooks of
 * the phases, focus, pause and the wish to quit. Step moves the clock first, so all that runs in
 * the frame sees the same delta, then alternates the World's passes over components with the
 * listeners of the phases. NextFrameTime compares the change counters with those of its previous
 * call to tell whether the loop may rest. Reset puts this state back to its starting values.
 */
#include "platform/objects/frame.h"

#include "platform/core/screen_changes.h"
#include "platform/objects/node.h"
#include "platform/objects/world.h"
#include "platform/routines/frame_rest.h"
#include "platform/routines/workers.h"

#include <algorithm>
#include <atomic>

namespace Platform
{
namespace
{

/// After a stall, animations go on from where they were rather than jump to their ends.
constexpr float LongestFrameSeconds = 1.0f / 3;
// Counted from the last phase, so EndOfFrame has to stay last in the enum; a phase after it would
// index past the array.
constexpr std::size_t PhaseCount = static_cast<std::size_t>(FramePhase::EndOfFrame) + 1;

struct FrameTime
{
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    double now = 0;
    double unscaledNow = 0;
    std::int64_t frameCount = 0;
};

struct Hooks
{
    std::array<Signal<>, PhaseCount> phases;
    Signal<bool> focus;
    Signal<bool> pause;
    Signal<> quit;
    Signal<> lowMemory;
};

Hooks& TheHooks()
{
    static Hooks hooks;
    return hooks;
}

FrameTime frameTime;

/// What the screen's changes stood at after the last frame, and when one last changed it or kept the frames running.
struct Activity
{
    std::uint64_t marks = 0;
    std::uint64_t motion = 0;
    std::uint64_t structure = 0;
    double lastBusy = -1e300;

    bool operator==(const Activity& other) const
    {
        return marks == other.marks && motion == other.motion && structure == other.structure;
    }
};
Activity activity;
bool isFocused = false;
bool isPaused = false;
std::atomic<bool> quitRequested = false;
std::atomic<int> requestedExitCode = 0;

void AdvanceTime(float realSeconds)
{
    frameTime.unscaledDelta = realSeconds;
    // A stall of 2 seconds at scale 0.5 gives a delta of 1/6, while unscaledDelta stays 2.
    frameTime.delta = std::min(realSeconds, LongestFrameSeconds) * frameTime.scale;
    frameTime.unscaledNow += frameTime.unscaledDelta;
    frameTime.now += frameTime.delta;
    ++frameTime.frameCount;
}

void Run(FramePhase phase)
{
    Frame::On(phase).InvokeGuarded();
}

} // namespace

Signal<>& Frame::On(FramePhase phase)
{
    return TheHooks().phases[static_cast<std::size_t>(phase)];
}

void Frame::Step(float realSeconds)
{
    World& world = World::Get();
    AdvanceTime(realSeconds);

    // The list is emptied before the loads run, so a load queued by another load waits for the
    // next frame.
    for (const auto& load : std::exchange(world.pendingLoads, {}))
    {
        Guarded(load);
    }
    Workers::DeliverResults();
    Run(FramePhase::Begin);
    world.StartComponents();

    Run(FramePhase::RawPointers);
    Run(FramePhase::Gestures);
    Run(FramePhase::UiEvents);

    // Repeated before each pass, since the phases in between may have added components, and
    // OnStart has to come before their first update.
    world.StartComponents();
    world.UpdateComponents();
    Run(FramePhase::Update);
    RoutineState::ResumeAll(false);

    world.StartComponents();
    world.LateUpdateComponents();
    Run(FramePhase::LateUpdate);
    world.DestroyMarked();

    Run(FramePhase::Layout);
    Run(FramePhase::Draw);
    RoutineState::ResumeAll(true);
    Run(FramePhase::EndOfFrame);
}

void Frame::Reset()
{
    RoutineState::StopAll();
    World::Get().Reset();
    // Stops what was started while the World was being torn down, such as by an OnDestroy.
    RoutineState::StopAll();
    Workers::CancelAll();

    Hooks& hooks = TheHooks();
    for (Signal<>& phase : hooks.phases)
    {
        phase.RemoveAllListeners();
    }
    for (SignalBase* signal :
         std::initializer_list<SignalBase*>{&hooks.focus, &hooks.pause, &hooks.quit, &hooks.lowMemory})
    {
        signal->RemoveAllListeners();
    }

    frameTime = {};
    activity = {};
    FrameRest::Reset();
    isFocused = false;
    isPaused = false;
    quitRequested = false;
    requestedExitCode = 0;
}

double Frame::NextFrameTime(double now, double atRate)
{
    Activity current = {ScreenChanges::Count(), Node::MotionVersion(), Node::StructureVersion(), activity.lastBusy};
    if (FrameRest::TakeKeepRunning() || !(current == activity))
    {
        current.lastBusy = now;
    }
    activity = current;
    if (now - activity.lastBusy < RestAfterSeconds)
    {
        FrameRest::NextDue(now, atRate);
        return atRate;
    }
    // Not earlier than the screen's rate: with atRate at 10.016, a frame due at 10.01 waits for
    // 10.016, and one due at 10.1 runs at 10.1.
    return std::max(atRate, FrameRest::NextDue(now, now + LongestRestSeconds));
}

float Time::DeltaTime()
{
    return frameTime.delta;
}

float Time::UnscaledDeltaTime()
{
    return frameTime.unscaledDelta;
}

double Time::Now()
{
    return frameTime.now;
}

double Time::UnscaledNow()
{
    return frameTime.unscaledNow;
}

std::int64_t Time::FrameCount()
{
    return frameTime.frameCount;
}

float Time::TimeScale()
{
    return frameTime.scale;
}

void Time::SetTimeScale(float value)
{
    // Negative scales become 0, which holds Now still while UnscaledNow goes on. The new scale
    // counts from the next Step, as this frame's delta is already set.
    frameTime.scale = std::max(value, 0.0f);
}

Signal<bool>& Lifecycle::OnFocus()
{
    return TheHooks().focus;
}

Signal<bool>& Lifecycle::OnPause()
{
    return TheHooks().pause;
}

Signal<>& Lifecycle::OnQuit()
{
    return TheHooks().quit;
}

Signal<>& Lifecycle::OnLowMemory()
{
    return TheHooks().lowMemory;
}

bool Lifecycle::IsFocused()
{
    return isFocused;
}

bool Lifecycle::IsPaused()
{
    return isPaused;
}

void Lifecycle::SetFocused(bool focused)
{
    // The state is stored before anyone is told, so a listener that asks IsFocused gets the new
    // answer.
    if (std::exchange(isFocused, focused) == focused)
    {
        return;
    }
    World::Get().BroadcastFocus(focused);
    OnFocus().InvokeGuarded(focused);
}

void Lifecycle::SetPaused(bool paused)
{
    if (std::exchange(isPaused, paused) == paused)
    {
        return;
    }
    World::Get().BroadcastPause(paused);
    OnPause().InvokeGuarded(paused);
}

void Lifecycle::ReportLowMemory()
{
    World::Get().BroadcastLowMemory();
    OnLowMemory().InvokeGuarded();
}

void Lifecycle::ReportQuit()
{
    World::Get().BroadcastQuit();
    OnQuit().InvokeGuarded();
}

void Lifecycle::RequestQuit(int exitCode)
{
    // A code of 0 does not erase an earlier one: RequestQuit(3) and then RequestQuit() leaves 3.
    // The code is stored before the flag, so whoever sees the flag also sees the code.
    if (exitCode != 0)
    {
        requestedExitCode = exitCode;
    }
    quitRequested = true;
}

bool Lifecycle::IsQuitRequested()
{
    return quitRequested;
}

int Lifecycle::ExitCode()
{
    return requestedExitCode;
}

} // namespace Platform
