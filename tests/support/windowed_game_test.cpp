/*
 * Runs the game in a real window: frames are stepped and presented here, while clicks come from a
 * separate xdotool process. OpenWindow has to succeed before RunUntil, which pumps that window's
 * events and presents to it on each pass. CloseWindowsUntilQuiet is built on RunUntil and
 * TopWindow. TopWindow answers null while a scene loads or fades, so such moments count as having
 * no window in front.
 */
#include "tests/support/windowed_game_test.h"

#include "engine/core/container.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/window_abstract.h"
#include "engine/ui/windows/windows_manager.h"
#include "platform/graphics/screen.h"
#include "platform/objects/node.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Testing
{

OrvelEngine::Windows::WindowAbstract* WindowedGameTest::TopWindow()
{
    auto* windows = Game::Container::TryGet<OrvelEngine::Windows::IWindowsManager>();
    auto* scenes = Game::Container::TryGet<Game::IScenesManager>();
    if (!windows || !scenes || scenes->IsLoading() || Game::FadeScreen::Fading())
    {
        return nullptr;
    }
    return dynamic_cast<OrvelEngine::Windows::WindowsManager*>(windows)->TopWindow();
}

bool WindowedGameTest::Shows(std::string_view windowName)
{
    auto* top = TopWindow();
    return top && top->GetNode().Name() == windowName && top->Interactive();
}

void WindowedGameTest::CloseWindowsUntilQuiet()
{
    // A window found after one of the seconds sets the count back to zero: quiet, quiet, window,
    // quiet, quiet, quiet ends after six rounds.
    for (int settled = 0; settled < 3;)
    {
        // The condition never holds, so this runs the game for one second.
        RunUntil([] { return false; }, 1);
        auto* top = TopWindow();
        if (top)
        {
            top->Close();
        }
        settled = top ? 0 : settled + 1;
    }
}

void WindowedGameTest::Click(Platform::Node& node)
{
    // xdotool counts y from the top edge and the game from the bottom: on a screen 800 high, a
    // centre at y 200 is clicked at 600.
    const Platform::Vector2 point = node.GetComponent<Platform::RectTransform>()->ScreenBounds().Center();
    // The ampersand leaves the command in the background. Waiting for it would hold up the very
    // frames that have to take the pointer's move and the click.
    std::system(
        Platform::Format("xdotool search --sync --name 'Orvel Merge' mousemove --window %1 {0} {1} sleep 0.1 click 1 &",
                         static_cast<int>(point.x), Platform::Screen::Height() - static_cast<int>(point.y))
            .c_str());
}

bool WindowedGameTest::OpenWindow()
{
    auto opened = Platform::Window::Open("Orvel Merge");
    if (!opened)
    {
        ADD_FAILURE() << opened.Error();
        return false;
    }
    window = std::move(*opened);
    return true;
}

bool WindowedGameTest::RunUntil(const std::function<bool()>& condition, double seconds)
{
    // Videos, fades and timers run on the game's clock, clicks and keys from outside on the wall's. On a busy machine
    // frames come slowly, so the wall's time alone would run out before the game's has moved enough.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const double gameEnd = Platform::Clock::RealSeconds() + seconds;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end && Platform::Clock::RealSeconds() >= gameEnd)
        {
            return false;
        }
        StepFrames();
        window->PumpEvents();
        window->Present();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace Testing
