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
    Launch& operator=(const Launch&) = delete;
};
} // namespace Game
