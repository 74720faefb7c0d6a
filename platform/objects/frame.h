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

    /// A window's loop rests once this long has passed without a frame that changed what the screen shows or kept
    /// the frames running (see FrameRest).
    static constexpr double RestAfterSeconds = 0.25;
    /// The longest rest: what changes by the clock alone and asks no frame is late by at most this much, and frame
    /// time, which takes a third of a second of a longer frame, keeps up with the clock.
    static constexpr double LongestRestSeconds = 0.3;

    /// For a window's loop, after each frame at `now` on the hardware clock: when the next frame is to run, given
    /// `atRate`, when it is due at the screen's rate. That, until the frames have rested for RestAfterSeconds; then
    /// the earliest time that something asked a frame by, at most LongestRestSeconds away.
    static double NextFrameTime(double now, double atRate);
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
