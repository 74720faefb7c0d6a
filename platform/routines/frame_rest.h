#pragma once

#include <cstdint>

namespace Platform
{

/// What lets a window's loop rest. It runs frames at the screen's rate while anything moves or waits from frame to
/// frame, and once that has stopped for a while it waits instead for input, for a wake-up from another thread or for
/// the earliest time that something asked a frame by, and goes back to its rate as soon as one comes. Whatever
/// changes over time without the screen's changes to show it, such as a sound that is fed or a routine that polls,
/// keeps the frames running; whatever changes at a time that it knows, such as a countdown's next second, asks a
/// frame by then.
class FrameRest
{
public:
    /// The frames are not to rest before the next one: something changes from frame to frame.
    static void KeepRunning();
    /// A frame is to run by this time on the hardware clock.
    static void DueBy(double hardwareSeconds);
    /// The same, that many seconds from now.
    static void DueIn(double seconds);
    /// The next frame is to come at the screen's rate, as when a wait or a tween begins: they are first looked at
    /// then. Unlike KeepRunning, it does not put off the rest that follows.
    static void AskNextFrame();
    /// Something shown, such as a countdown's text, changes once that many more seconds have passed: a frame runs
    /// just after, also when the time was read a little before this call.
    static void ChangesIn(double seconds);
    /// Safe on any thread: a resting loop runs a frame at once, and one that runs does not rest before its next frame.
    static void Wake();

    /// For the loop. `waker` ends a rest from any thread; null sets none.
    static void SetWaker(void (*waker)());
    /// Whether anything kept the frames running since the last call, and forgets it.
    static bool TakeKeepRunning();
    /// The earliest due time after `hardwareSeconds` that has been asked for, or `latest` when it is later, or
    /// `hardwareSeconds` itself when the next frame was asked for; the times up to `hardwareSeconds` are forgotten.
    static double NextDue(double hardwareSeconds, double latest);
    /// Around a wait: while the loop rests, Wake calls the waker. False when a wake-up came first and there is to be
    /// no rest.
    static bool BeginRest();
    static void EndRest();

    /// Forgets every due time and wake-up, as a new process would.
    static void Reset();
};

} // namespace Platform
