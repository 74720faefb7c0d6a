#include "tests/support/windowed_game_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Testing
{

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
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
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
