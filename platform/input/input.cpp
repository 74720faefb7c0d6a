/*
 * Gathers what the window reports between frames and hands it to the game once a frame. Calls such
 * as PressMouse and PressKey only fill the reported side of the shared state; Advance, run in the
 * RawPointers phase, moves that to the side the queries read, so a report arriving mid-frame
 * doesn't alter their answers. A touch takes on one phase a frame, and reports that don't fit wait
 * in order for a later one. A quick press and release is thus still seen as both.
 */
#include "platform/input/input.h"

#include "platform/objects/frame.h"
#include "platform/routines/frame_rest.h"
#include "platform/text/utf8.h"
#include "platform/types/type.h"

#include <algorithm>
#include <vector>

namespace Platform
{

namespace
{

// The position may be empty for a release or cancel, which leaves the finger where it was. A Began
// report must carry one, as TryApply reads it unchecked.
struct FingerReport
{
    int fingerId;
    TouchPhase phase;
    std::optional<Vector2> position;
};

/// What lasts for one frame only.
struct Axes
{
    void Clear()
    {
        mouseDown = mouseUp = false;
        wheel = {};
        keysDown.clear();
        keystrokes.clear();
    }

    bool mouseDown = false;
    bool mouseUp = false;
    Vector2 wheel;
    std::vector<Key> keysDown;
    std::vector<Keystroke> keystrokes;
};

struct InputState
{
    std::vector<FingerReport> reports;
    Axes reportedAxes;
    std::optional<Vector2> reportedMouse;

    // In the order the fingers went down; the first one drives the pointer.
    std::vector<Touch> touches;
    // Fingers with a report held back in the current pass. Their later reports must wait too, or a
    // release could overtake its own move.
    std::vector<int> waitingFingers;
    Axes axes;
    Vector2 pointer;
    bool mousePresent = false;
};

InputState state;

// The pointer holds only until touches next gains or loses an element.
Touch* FindFinger(int fingerId)
{
    const auto found = std::ranges::find(state.touches, fingerId, &Touch::fingerId);
    return found == state.touches.end() ? nullptr : &*found;
}

/// False when the finger has done something else in this frame, so that the report must wait.
bool TryApply(const FingerReport& report)
{
    Touch* touch = FindFinger(report.fingerId);
    if (!touch)
    {
        if (report.phase == TouchPhase::Began)
        {
            state.touches.push_back({report.fingerId, *report.position, {}, TouchPhase::Began});
        }
        // A move or release of a finger that isn't down counts as dealt with, which is how mouse
        // movement without a button is dropped here.
        return true;
    }

    // A second press of a finger that is down only moves it.
    const bool moves = report.phase == TouchPhase::Moved || report.phase == TouchPhase::Began;
    const Vector2 step = report.position.value_or(touch->position) - touch->position;
    // A move that goes nowhere leaves the phase alone, so a still finger remains Stationary. A
    // released touch is excluded: a new press at the same spot must wait for the next frame, not
    // vanish.
    if (moves && step == Vector2{} && !touch->IsReleased())
    {
        return true;
    }
    // Only moves may join moves within a frame. A press, a real move and a release reported
    // together therefore take three frames: Began, Moved, Ended.
    if (touch->phase != TouchPhase::Stationary && !(moves && touch->phase == TouchPhase::Moved))
    {
        return false;
    }

    touch->position = report.position.value_or(touch->position);
    // Adds up the frame's moves: steps of (3, 0) and (2, 0) give (5, 0).
    touch->delta += step;
    touch->phase = moves ? TouchPhase::Moved : report.phase;
    return true;
}

void AdvanceTouches()
{
    // A released touch stays readable for the frame it ended in. It goes before the reports are
    // applied, so a waiting press of that finger starts a new touch.
    std::erase_if(state.touches, [](const Touch& touch) { return touch.IsReleased(); });
    for (Touch& touch : state.touches)
    {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }

    state.waitingFingers.clear();
    std::size_t kept = 0;
    for (const FingerReport& report : state.reports)
    {
        if (std::ranges::count(state.waitingFingers, report.fingerId) == 0 && TryApply(report))
        {
            continue;
        }
        state.waitingFingers.push_back(report.fingerId);
        // Held reports are packed to the front of the same vector. The write index never passes
        // the one being read, so no unread report is overwritten.
        state.reports[kept++] = report;
    }
    state.reports.resize(kept);
}

void Advance()
{
    // After the swap the reported side holds last frame's values, which must be cleared or they
    // would be reported again.
    std::swap(state.axes, state.reportedAxes);
    state.reportedAxes.Clear();
    AdvanceTouches();

    state.mousePresent = state.reportedMouse.has_value();
    // A finger held still can become a long press, and a report held back is applied in a later frame.
    if (!state.touches.empty() || !state.reports.empty())
    {
        FrameRest::KeepRunning();
    }
    if (state.touches.empty())
    {
        // With no finger down the pointer follows the mouse, or stays at its last place once the
        // mouse has left.
        state.pointer = state.reportedMouse.value_or(state.pointer);
        return;
    }

    // Other fingers raise no raw pointer events and show only in Touches. A stationary finger
    // raises none either.
    const Touch oldest = state.touches.front();
    state.pointer = oldest.position;
    if (oldest.phase == TouchPhase::Began)
    {
        Input::OnRawPointer().InvokeGuarded(RawPointerEvent::Down);
    }
    else if (oldest.phase == TouchPhase::Moved)
    {
        Input::OnRawPointer().InvokeGuarded(RawPointerEvent::Drag);
    }
    else if (oldest.IsReleased())
    {
        Input::OnRawPointer().InvokeGuarded(RawPointerEvent::Up);
    }
}

} // namespace

void Input::Install()
{
    state = {};
    OnRawPointer().RemoveAllListeners();
    // Until this listener runs, reports pile up and the queries see none of them.
    Frame::On(FramePhase::RawPointers).AddListener(&Advance);
}

std::span<const Touch> Input::Touches()
{
    return state.touches;
}

const Touch* Input::FindTouch(int fingerId)
{
    return FindFinger(fingerId);
}

Vector2 Input::PointerPosition()
{
    return state.pointer;
}

Signal<RawPointerEvent>& Input::OnRawPointer()
{
    static Signal<RawPointerEvent> signal;
    return signal;
}

bool Input::IsMousePresent()
{
    return state.mousePresent;
}

bool Input::MouseWentDown()
{
    return state.axes.mouseDown;
}

bool Input::MouseWentUp()
{
    return state.axes.mouseUp;
}

Vector2 Input::WheelDelta()
{
    return state.axes.wheel;
}

bool Input::KeyWentDown(Key key)
{
    return std::ranges::count(state.axes.keysDown, key) > 0;
}

std::span<const Keystroke> Input::Keystrokes()
{
    return state.axes.keystrokes;
}

// Clears this frame's buttons, wheel and keys for whoever asks later in the frame. Touches stay,
// as does what is already reported for the next frame.
void Input::ResetAxes()
{
    state.axes.Clear();
}

void Input::MoveMouse(Vector2 position)
{
    state.reportedMouse = position;
    MoveFinger(MouseFingerId, position);
}

void Input::PressMouse(Vector2 position)
{
    state.reportedMouse = position;
    state.reportedAxes.mouseDown = true;
    state.reports.push_back({MouseFingerId, TouchPhase::Began, position});
}

// The move is queued first, so the finger reaches the release point before it ends; the release
// then needs no position.
void Input::ReleaseMouse(Vector2 position)
{
    MoveMouse(position);
    state.reportedAxes.mouseUp = true;
    ReleaseFinger(MouseFingerId);
}

void Input::LeaveWithMouse()
{
    state.reportedMouse.reset();
}

void Input::TurnWheel(Vector2 notches)
{
    state.reportedAxes.wheel += notches;
}

// A finger on the display hides the mouse: IsMousePresent turns false at the next Advance unless
// the mouse is reported again before it.
void Input::PressFinger(int fingerId, Vector2 position)
{
    LeaveWithMouse();
    state.reports.push_back({fingerId, TouchPhase::Began, position});
}

void Input::MoveFinger(int fingerId, Vector2 position)
{
    state.reports.push_back({fingerId, TouchPhase::Moved, position});
}

void Input::ReleaseFinger(int fingerId, std::optional<Vector2> position)
{
    state.reports.push_back({fingerId, TouchPhase::Ended, position});
}

void Input::CancelFinger(int fingerId)
{
    state.reports.push_back({fingerId, TouchPhase::Canceled, {}});
}

// Repeats count as keystrokes but not as presses, so a held Backspace keeps deleting while
// KeyWentDown is true for its first frame only. Character 0 marks a keystroke that types nothing.
void Input::PressKey(Key key, bool isRepeat)
{
    if (!isRepeat)
    {
        state.reportedAxes.keysDown.push_back(key);
    }
    state.reportedAxes.keystrokes.push_back({key, 0});
}

void Input::TypeText(std::string_view utf8)
{
    // One keystroke for each decoded character, not each byte: a two-byte "é" gives one.
    for (const char32_t character : Utf8::Decode(utf8))
    {
        state.reportedAxes.keystrokes.push_back({Key::None, character});
    }
}

void Input::Describe(Type<Input>& type)
{
    type.StaticProperty("PointerPosition", &Input::PointerPosition)
        .StaticProperty("TouchCount", [] { return static_cast<int>(Touches().size()); })
        .StaticMethod("KeyWentDown", &Input::KeyWentDown);
}

} // namespace Platform
