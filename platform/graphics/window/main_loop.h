#pragma once

#include <functional>

namespace Platform
{

class Window;

/// Runs frames in real time, at the screen's target frame rate, until Lifecycle is asked to quit. `step` runs one
/// frame and is given the seconds since the last. No frame runs while the application is paused. The speakers are
/// on for as long as the loop runs.
void RunMainLoop(Window& window, const std::function<void(float)>& step);

} // namespace Platform
