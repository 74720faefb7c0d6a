#include "platform/graphics/gpu/gl_context.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/core/console.h"

namespace Platform
{
namespace
{

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
bool onDisplay = false;
std::optional<std::string> deviceName;
bool supportsDxt = false;

/// The thread that has the context while another one, the lender, goes on without it.
struct Loan
{
    std::thread::id lender = std::this_thread::get_id();
    std::atomic<bool> stop = false;
    std::function<void(const std::atomic<bool>& stop)> work;
    /// One of SDL's, which frees what SDL keeps for it when it ends.
    SDL_Thread* borrower = nullptr;
};

int Borrow(void* data)
{
    Loan& loan = *static_cast<Loan*>(data);
    SDL_GL_MakeCurrent(window, context);
    loan.work(loan.stop);
    glFlush();
    SDL_GL_MakeCurrent(window, nullptr);
    return 0;
}

std::unique_ptr<Loan>& CurrentLoan()
{
    static auto& loan = *new std::unique_ptr<Loan>;
    return loan;
}

} // namespace

void GlContext::TakeBack()
{
    std::unique_ptr<Loan>& loan = CurrentLoan();
    if (!loan || loan->lender != std::this_thread::get_id())
    {
        return;
    }
    loan->stop = true;
    SDL_WaitThread(loan->borrower, nullptr);
    loan.reset();
    SDL_GL_MakeCurrent(window, context);
}

bool GlContext::IsLent()
{
    const std::unique_ptr<Loan>& loan = CurrentLoan();
    return loan && loan->lender == std::this_thread::get_id();
}

namespace
{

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
    if (!created)
    {
        return false;
    }
    context = SDL_GL_CreateContext(created);
    if (!context)
    {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(created);
        SDL_SetError("%s", reason.c_str());
        return false;
    }
    window = created;
    if (const GLubyte* name = glGetString(GL_RENDERER))
    {
        deviceName = reinterpret_cast<const char*>(name);
    }
    supportsDxt = SDL_GL_ExtensionSupported("GL_EXT_texture_compression_s3tc");
    return true;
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
    onDisplay = true;
    return std::nullopt;
}

bool GlContext::Ensure()
{
    if (window)
    {
        TakeBack();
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

bool GlContext::OnDisplay()
{
    return onDisplay;
}

void GlContext::Lend(std::function<void(const std::atomic<bool>& stop)> work)
{
    if (!Ensure())
    {
        return;
    }
    // A process that ends before it draws again must not leave the context on a thread that is still running.
    [[maybe_unused]] static const bool takenBackAtExit = (std::atexit(TakeBack), true);
    SDL_GL_MakeCurrent(window, nullptr);
    std::unique_ptr<Loan>& loan = CurrentLoan();
    loan = std::make_unique<Loan>();
    loan->work = std::move(work);
    loan->borrower = SDL_CreateThread(Borrow, "GL warm-up", loan.get());
    if (!loan->borrower)
    {
        loan.reset();
        SDL_GL_MakeCurrent(window, context);
    }
}

bool GlContext::SupportsDxt()
{
    return (window || Ensure()) && supportsDxt;
}

std::optional<std::string> GlContext::DeviceName()
{
    return deviceName;
}

} // namespace Platform

/// The D-Bus library, which SDL loads for a window, never frees its bookkeeping, and the software GL drivers keep a
/// context's small allocations until the process ends. Here, beside the context, so that every program that draws
/// has it, also those that draw offscreen without a window.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1\n"
           "leak:_dri.so\n"
           "leak:libgallium\n";
}
