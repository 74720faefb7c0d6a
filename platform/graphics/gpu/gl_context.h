#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

struct SDL_Window;

namespace Platform
{

/// The process's one OpenGL ES 3 context and the window it belongs to. Once made it stays, so whatever holds a GPU
/// object can give it back at any time.
class GlContext
{
public:
    /// Makes the context with a window that is still hidden. Gives the reason, as a sentence, when it can't.
    static std::optional<std::string> CreateOnDisplay(const std::string& title, int width, int height);

    /// Makes an offscreen context unless there is one already, and takes it back when it is lent. False, after an error
    /// line, when that fails.
    static bool Ensure();

    /// Runs `work` on a thread of its own with the context current there, while this thread goes on without the GPU
    /// until its next call that needs it, which waits for `work` to end. `stop` turns true then: work that can end
    /// early should. The context is made first if there is none.
    static void Lend(std::function<void(const std::atomic<bool>& stop)> work);

    /// Waits for lent work to end and makes the context current here again; does nothing unless this thread lent it.
    static void TakeBack();

    /// Whether this thread has lent the context and not taken it back yet.
    static bool IsLent();

    /// Known from when the context was made, so asking needs no context.
    static bool SupportsDxt();

    /// Null before there is a context.
    static SDL_Window* Window();

    /// Whether the context is that of a window on a display, which frames are copied into, rather than offscreen.
    static bool OnDisplay();

    /// The graphics device, as its driver names it. Nothing before there is a context.
    static std::optional<std::string> DeviceName();
};

} // namespace Platform
