#pragma once

#include "engine/ui/windows/windows_manager.h"
#include "tests/support/scene_test.h"

#include <gmock/gmock.h>

namespace Testing
{

/// The scene fixture with the game's types, the window manager and the scene "ui_windows", set up as in the game. The
/// strings of "common" are loaded when the content has them. A test pack must include "scenes/ui_windows.lua",
/// "art/ui/common" and "art/ui/spinner".
class WindowTest : public SceneTest
{
protected:
    explicit WindowTest(const std::filesystem::path& contentFolder = "content");
    ~WindowTest() override;

    /// Opens a modal window and waits until it takes taps.
    template <class T>
    Platform::Ref<T> Open(const OrvelEngine::WindowArgs& args = {})
    {
        const Platform::Ref<T> window = windows->OpenWindow<T>(args);
        Settle();
        return window;
    }

    /// Waits for open and close animations.
    static void Settle();

    /// The component of the nearest node of that name in the top window. Throws when there is none.
    template <class T>
    T& Get(std::string_view name) const
    {
        return *Platform::Ref<T>(Find(name).GetComponent<T>());
    }

    /// The first text at or below that node of the top window.
    std::string TextOf(std::string_view name) const;
    /// The paths of the shown texts that stick out of their rectangles, and the texts that lack their string.
    std::vector<std::string> BrokenTexts() const;

    // Real input; each of these settles.
    void TapOn(std::string_view name) const;
    static void TapAt(Platform::Vector2 screenPoint);
    static void TapOutside();
    static void PressKey(Platform::Key key);

    /// For the windows that open from now on.
    static void UseLanguage(const std::string& language);
    /// Writes NAME.png into the folder that ORVEL_SCREENSHOTS names, when it is set.
    static void KeepScreenshot(const std::string& name);

    std::shared_ptr<OrvelEngine::Windows::WindowsManager> windows;

private:
    Platform::Node& Find(std::string_view name) const;
};

} // namespace Testing
