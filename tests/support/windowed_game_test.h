#pragma once

#include "platform/graphics/window/window.h"
#include "tests/support/game_test.h"

namespace OrvelEngine::Windows
{
class WindowAbstract;
}
namespace Platform
{
class Node;
}

#include <functional>
#include <memory>
#include <string_view>

namespace Testing
{
/// The whole game in a real window on the virtual display, driven by pointer and keys from outside the program.
class WindowedGameTest : public GameTest
{
protected:
    using GameTest::GameTest;

    /// Opens the window that the game draws into; false, with the failure added, when none opens.
    bool OpenWindow();
    /// Frames in real time, with the window's events, until `condition` holds; false once `seconds` have passed both on
    /// the wall's clock and on the game's.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 30);

    /// Closes each window in front until none has come for three seconds running: what a first visit of the main
    /// screen shows, the story's conversation, when that is not what a test is about.
    void CloseWindowsUntilQuiet();

    /// The window in front, once no scene loads or fades; null before.
    static OrvelEngine::Windows::WindowAbstract* TopWindow();
    /// Whether the window in front is the one of that name, and takes taps.
    static bool Shows(std::string_view windowName);
    /// A real click at the node's centre, from outside the program.
    static void Click(Platform::Node& node);

    std::unique_ptr<Platform::Window> window;
};
} // namespace Testing
