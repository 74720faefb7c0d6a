#pragma once

#include <memory>
#include <string>

#include "platform/graphics/pixel_box.h"
#include "platform/graphics/revision.h"
#include "platform/math/vector.h"
#include "platform/types/result.h"

struct SDL_Window;
union SDL_Event;
struct SDL_WindowEvent;

namespace Platform
{

/// The game's window on the desktop. It shows the screen as large as fits, between bars, at the window's real
/// resolution, and passes what the player and the system do on to Input and Lifecycle.
class Window
{
public:
    /// Opens at the screen's size, or as large as the display allows. Call it before anything is drawn. The failure
    /// is one sentence for the player.
    static Result<std::unique_ptr<Window>> Open(const std::string& title);

    /// The part of a window that the screen fills.
    static PixelBox FitScreen(int windowWidth, int windowHeight);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Handles the events that have come, waiting that long for the first.
    void PumpEvents(int waitMilliseconds = 0);

    /// Draws and shows the picture if it has changed.
    void Present();

    /// Brings the window to the front, restored if it was minimised.
    void Raise();

private:
    explicit Window(SDL_Window* handle) : handle(handle) {}

    void Handle(const SDL_Event& event);
    void Handle(const SDL_WindowEvent& event);
    Vector2 ToScreen(int x, int y) const;

    SDL_Window* handle;
    Revision shownRevision = 0; ///< Of the picture; 0 when the window has lost what it showed.
    bool shownAny = false;
};

} // namespace Platform
