/*
 * Feeds mouse, finger and key input in between frames and checks what each following frame
 * reports. TouchesOver steps the frames and turns the touches of each into one text, so a test
 * compares a whole sequence at once. The input calls only queue up; nothing shows in the touches
 * until a frame is stepped.
 */
#include "platform/input/input.h"

#include "platform/text/enum_names.h"
#include "tests/support/platform_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace
{

using namespace Platform;
using testing::ElementsAre;

class InputTest : public Testing::PlatformTest
{
protected:
    /// For each of the next frames, its touches as "<finger> <phase> <x>".
    static std::vector<std::string> TouchesOver(int frames)
    {
        std::vector<std::string> seen(frames);
        for (std::string& frame : seen)
        {
            StepFrames();
            for (const Touch& touch : Input::Touches())
            {
                frame += fmt::format("{}{} {} {}", frame.empty() ? "" : ", ", touch.fingerId, EnumName(touch.phase),
                                     touch.position.x);
            }
        }
        return seen;
    }
};

TEST_F(InputTest, WhatHappensWithinOneFrameIsSpreadOverSeveral)
{
    std::vector<RawPointerEvent> raw;
    Input::OnRawPointer().AddListener([&](RawPointerEvent event) { raw.push_back(event); });
    Input::MoveMouse({5, 0});
    Input::PressMouse({10, 0});
    Input::MoveMouse({20, 0});
    Input::ReleaseMouse({30, 0});
    Input::PressMouse({30, 0});
    Input::ReleaseMouse({30, 0});
    Input::MoveMouse({40, 0});

    // The move to 20 and the release at 30 merge into one Moved at 30, a frame before Ended; the
    // second press waits for that. Moves with no button held give neither a touch nor a Drag.
    EXPECT_THAT(TouchesOver(6), ElementsAre("0 Began 10", "0 Moved 30", "0 Ended 30", "0 Began 30", "0 Ended 30", ""));
    using enum RawPointerEvent;
    EXPECT_THAT(raw, ElementsAre(Down, Drag, Up, Down, Up));
    EXPECT_EQ(Input::PointerPosition().x, 40);
}

TEST_F(InputTest, FingersDoNotWaitForEachOther)
{
    Input::PressFinger(1, {10, 0});
    Input::CancelFinger(1);
    Input::PressFinger(2, {20, 0});
    Input::ReleaseFinger(7);

    // Finger 7 was never pressed, so its release leaves no touch.
    EXPECT_THAT(TouchesOver(3),
                ElementsAre("1 Began 10, 2 Began 20", "1 Canceled 10, 2 Stationary 20", "2 Stationary 20"));
}

TEST_F(InputTest, AKeyIsDownForOneFrameAndARepeatOnlyTypes)
{
    Input::PressKey(Key::Escape);
    StepFrames();
    EXPECT_TRUE(Input::KeyWentDown(Key::Escape));

    Input::PressKey(Key::Escape, true);
    StepFrames();
    EXPECT_FALSE(Input::KeyWentDown(Key::Escape));
    EXPECT_EQ(Input::Keystrokes().size(), 1);
}

} // namespace
