#pragma once

#include "platform/core/signal.h"

#include <cstdint>

namespace Platform
{

/// The steps of a frame, in order.
enum class FramePhase
{
    /// Devices, finished requests and worker results come in.
    Begin,
    RawPointers,
    Gestures,
    UiEvents,
    /// After the components' OnStart and OnUpdate, before routines resume. Tweens step here.
    Update,
    /// After the components' OnLateUpdate, before marked objects are destroyed.
    LateUpdate,
    Layout,
    Draw,
    EndOfFrame,
};

/// Runs one frame of everything that lives in scenes. An exception in any callback is logged and the frame goes on.
class Frame
{
public:
    /// Where the platform's modules and the engine hook into the frame.
    static Signal<>& On(FramePhase phase);

    /// Runs a frame that follows the previous one by `realSeconds`.
    static void Step(float realSeconds);

    /// Destroys every scene, stops every routine and worker task, drops every frame and lifecycle listener, and sets
    /// frame time back to zero.
    static void Reset();
};

/// Frame time, in seconds.
class Time
{
public:
    /// The length of this frame: at most a third of a second, then scaled.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// The sums of the two over all frames.
    static double Now();
    static double UnscaledNow();
    static std::int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float value);

    static void Describe(Type<Time>& type);
};

/// What the system tells the application. Each event goes to the running components first, then to its signal.
class Lifecycle
{
public:
    static Signal<bool>& OnFocus();
    static Signal<bool>& OnPause();
    static Signal<>& OnQuit();
    static Signal<>& OnLowMemory();

    static bool IsFocused();
    static bool IsPaused();
    /// These two do nothing when the state is already so.
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);
    static void ReportLowMemory();
    static void ReportQuit();

    /// Ends the application after this frame. Safe in a signal handler.
    static void RequestQuit(int exitCode = 0);
    static bool IsQuitRequested();
    static int ExitCode();

    static void Describe(Type<Lifecycle>& type);
};

} // namespace Platform
