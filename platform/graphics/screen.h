#pragma once

#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace Platform
{

/// The logical screen: what the game lays itself out on and gets pointer positions in. Its origin is the bottom-left
/// corner and its size is fixed for a run, however the window is resized.
class Screen
{
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    static int Width();
    static int Height();
    static Vector2 Size();
    static Rect Area();
    static Rect SafeArea() { return Area(); }
    static float Dpi() { return 96; }

    /// For the start of a run.
    static void SetSize(int width, int height);

    /// The most real pixels that the picture can be high: the screen's height, or that of a display that shows it.
    static int MaxPictureHeight();
    static void SetDisplayHeight(int pixels);
    /// The tallest picture that art is held for: the screen's height until the picture is drawn taller, then the most
    /// it can be.
    static int HeldPictureHeight();
    /// Of the picture that the window draws. True when it is taller than art was held for, which it is from then on.
    static bool ShowPictureOfHeight(int pixels);

    /// Frames a second that the main loop aims at; below 1 it uses its own rate.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int rate);

    /// Seconds of idleness after which the display may sleep: `NeverSleep` keeps it awake, `SystemSetting` leaves it
    /// to the system, as it starts.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);
};

} // namespace Platform
