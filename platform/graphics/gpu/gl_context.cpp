#include "platform/graphics/gpu/gl_context.h"

#include <cstdlib>
#include <string_view>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/core/console.h"
#include "platform/graphics/gpu/compiler_code.h"

namespace Platform
{
namespace
{

SDL_Window* window = nullptr;

/// SDL falls back to a driver without a display silently. That is welcome only when the user asked for it.
bool HasDisplay()
{
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return (driver != "offscreen" && driver != "dummy" && driver != "evdev") || (requested && driver == requested);
}

bool CreateWindowAndContext(const char* title, int width, int height, Uint32 flags)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    SDL_Window* created = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                           flags | SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (created && !SDL_GL_CreateContext(created))
    {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(created);
        SDL_SetError("%s", reason.c_str());
        return false;
    }
    window = created;
    if (window)
    {
        CompilerCode::ReleaseWhileRunning();
    }
    return window != nullptr;
}

} // namespace

std::optional<std::string> GlContext::CreateOnDisplay(const std::string& title, int width, int height)
{
    if (window)
    {
        return "The window must be opened once, before anything is drawn.";
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Trying Wayland in vain would print a message of its own.
    if (!std::getenv("WAYLAND_DISPLAY"))
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !HasDisplay())
    {
        return "No display was found. Start the game from a desktop session, or set DISPLAY.";
    }
    if (!CreateWindowAndContext(title.c_str(), width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI))
    {
        return std::string("OpenGL ES 3 is not available (") + SDL_GetError() + "). Install a graphics driver.";
    }
    return std::nullopt;
}

bool GlContext::Ensure()
{
    if (window)
    {
        return true;
    }
    // Nobody pumps the events of an offscreen run, so signals must keep their usual effect.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_VideoInit("offscreen") != 0 || !CreateWindowAndContext("", 1, 1, 0))
    {
        Console::Error(std::string("Can't draw offscreen: ") + SDL_GetError());
        return false;
    }
    return true;
}

SDL_Window* GlContext::Window()
{
    return window;
}

std::optional<std::string> GlContext::DeviceName()
{
    const GLubyte* name = window ? glGetString(GL_RENDERER) : nullptr;
    return name ? std::optional<std::string>(reinterpret_cast<const char*>(name)) : std::nullopt;
}

} // namespace Platform
