#pragma once

namespace Game
{
/// One run of the game on a platform that is set up, which must outlive it. The next frame loads the first scene.
class Launch
{
public:
    Launch();
    /// Reports the quit, and tears the scenes and the engine down while settings can still be saved.
    ~Launch();
    Launch(const Launch&) = delete;

    /// Lists for the renderer's warm-up the drawing states that the main screen's first frame is the first to draw.
    static void ListMainScreenDrawingStates();

    /// Lists for the renderer's warm-up the drawing states that the windows and boards shown after the main screen
    /// are the first to draw, once the effects' shaders are known. The warm-up draws them aside while the main screen
    /// rests, so that the driver generates their code in one burst soon after the launch, while the game holds the
    /// least memory, and not in a burst of its own as each first shows, over a screen that holds more.
    static void ListLaterDrawingStates();

    Launch& operator=(const Launch&) = delete;
};
} // namespace Game
