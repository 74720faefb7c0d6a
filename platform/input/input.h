#pragma once

#include "platform/core/signal.h"
#include "platform/math/vector.h"

#include <optional>
#include <span>
#include <string_view>

namespace Platform
{

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

/// One finger in one frame. Positions are screen pixels from the bottom-left corner.
struct Touch
{
    int fingerId = 0;
    Vector2 position;
    Vector2 delta; ///< Since the previous frame.
    TouchPhase phase = TouchPhase::Began;

    bool IsReleased() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class Key
{
    None,
    Escape, ///< The back key.
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Tab,
    /// The key left of 1, whatever the layout types there.
    BackQuote,
};

/// A key that went down or repeated, or a typed character.
struct Keystroke
{
    Key key = Key::None;
    char32_t character = 0;
};

enum class RawPointerEvent
{
    Down,
    Drag,
    Up,
};

/// The one door for input. Devices and tests report what happens at any time; the next frame turns that into a state
/// that holds for the whole frame.
///
/// The left mouse button acts as a finger. A finger does one thing a frame (press, move or release), so a tap or a
/// flick that is quicker than a frame is spread over several and nothing is lost.
class Input
{
public:
    static constexpr int MouseFingerId = 0;

    /// Forgets all input and hooks into the frame.
    static void Install();

    /// The fingers that are down or were lifted in this frame, oldest first.
    static std::span<const Touch> Touches();
    static const Touch* FindTouch(int fingerId);
    /// Where the oldest finger is; without one, where it or the mouse last was.
    static Vector2 PointerPosition();
    /// Raised for the oldest finger in the RawPointers phase, before gestures and the UI see it.
    static Signal<RawPointerEvent>& OnRawPointer();

    /// True while a mouse is over the window.
    static bool IsMousePresent();
    static bool MouseWentDown();
    static bool MouseWentUp();
    /// Notches turned in this frame; y is positive away from the player.
    static Vector2 WheelDelta();

    /// True in the frame in which the key went down; repeats don't count.
    static bool KeyWentDown(Key key);
    static std::span<const Keystroke> Keystrokes();

    /// Makes the keys, the wheel and the mouse button of this frame read as untouched. Touches stay.
    static void ResetAxes();

    // What devices and tests report. A move or release of a finger that is not down is ignored.
    static void MoveMouse(Vector2 position);
    static void PressMouse(Vector2 position);
    static void ReleaseMouse(Vector2 position);
    static void LeaveWithMouse();
    static void TurnWheel(Vector2 notches);
    static void PressFinger(int fingerId, Vector2 position);
    static void MoveFinger(int fingerId, Vector2 position);
    /// With a position, the finger jumps there in the frame of its release.
    static void ReleaseFinger(int fingerId, std::optional<Vector2> position = {});
    static void CancelFinger(int fingerId);
    static void PressKey(Key key, bool isRepeat = false);
    static void TypeText(std::string_view utf8);

    static void Describe(Type<Input>& type);
};

} // namespace Platform
