#pragma once

#include "game/app/launch.h"
#include "platform/core/callback.h"
#include "tests/support/platform_test.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace Testing
{
/// Counts the story, the tutorial's first lessons and the intro as seen, as a returning player's save has them. Does
/// nothing before the tutorial is up, nor once they are seen.
void SkipStory();

/// A fixture that runs the whole game, in English, on a data folder of its own. Nothing runs until it is started, so a
/// test can prepare files and settings first. The privacy consent has been given, and the story and the tutorial are
/// skipped.
class GameTest : public PlatformTest
{
public:
    /// Skips the intro when it plays: it may begin before the story can count as seen.
    static void LeaveIntro();

protected:
    /// `contentFolder` is relative to the test program's folder: "content", or "test-content/NAME".
    explicit GameTest(const std::filesystem::path& contentFolder = "content");
    ~GameTest() override;

    /// Launches the game and waits until it is ready.
    void StartGame();
    /// Only launches it; the next frame loads the first scene.
    void LaunchGame();
    /// Steps frames until start-up has ended and nothing is loading, decoding art over frames or fading. Fails the test
    /// on an alert.
    static void WaitForGame();
    /// Ends the run as closing the window does, and sets the platform up for the next one.
    void QuitGame();
    void Relaunch();
    static void SoftRestart(Platform::Callback<void()> handler = {});
    /// The saves that start-up has set aside beside the data file, as "data-DATE.db".
    static std::vector<std::filesystem::path> KeptSaves();

    /// Takes effect at the next `QuitGame`.
    std::filesystem::path contentPath;

private:
    std::optional<Game::Launch> game;
};
} // namespace Testing
