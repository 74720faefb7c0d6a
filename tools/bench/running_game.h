#pragma once

#include "engine/ui/debug_console/debug_console.h"
#include "platform/core/console.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/screen.h"
#include "tests/support/game_test.h"

namespace Bench
{

/// The whole game on its main screen, as a test runs it: on the stepped clock, with the story behind it.
class RunningGame : public Testing::GameTest
{
public:
    RunningGame()
    {
        Platform::Console::SetEcho(false);
        StartGame();
        Steps(60);
    }

    /// Frames, each drawn as a window would.
    static void Steps(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            StepFrames();
            Platform::Graphics::Draw(Platform::Screen::Width(), Platform::Screen::Height());
        }
    }

    using GameTest::StepFrames;
    using GameTest::StepUntil;
    using GameTest::Wait;

private:
    void TestBody() override {}
};

} // namespace Bench
