/*
 * Opens the SDL window, turns its events into calls on Input and Lifecycle, and shows the drawn
 * picture between bars. FitScreen is the geometry they share: Open sizes the window with it,
 * Present places the picture with it and ToScreen maps the mouse back through it, so a click lands
 * on what is seen there. PumpEvents feeds Handle, which may reset shownRevision to 0; Present
 * compares that with the picture's revision and skips the copy and swap when nothing has changed.
 */
#include "platform/graphics/window/window.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/core/console.h"
#include "platform/graphics/gpu/gl_context.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/render_target.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/texture.h"
#include "platform/input/input.h"
#include "platform/objects/frame.h"
#include "platform/routines/frame_rest.h"

namespace Platform
{
namespace
{

/// Room for the title bar and the frame.
constexpr int DecorationSize = 64;
// Sets how far the window can be made smaller: a screen of 1920 by 1080 stops at 480 by 270.
constexpr int SmallestSizeDivisor = 4;

// Goes by what the key means in the current layout, not by where it sits. The system's back button
// counts as Escape, and None makes Handle ignore the key.
Key ToKey(SDL_Keycode code)
{
    switch (code)
    {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    default:
        return Key::None;
    }
}

/// In real pixels, which a scaled desktop has more of than it reports.
int TallestDisplay(SDL_Window* window)
{
    int tallest = 0;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display)
    {
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(display, &bounds);
        tallest = std::max(tallest, bounds.h);
    }
    int reported = 1;
    int real = 1;
    SDL_GetWindowSize(window, nullptr, &reported);
    SDL_GL_GetDrawableSize(window, nullptr, &real);
    // Multiplying first keeps a fractional scale in whole numbers: a display of 1440, with a
    // window that reports 720 but has 1080 real rows, gives 2160, where dividing first would give
    // 1440.
    return tallest * real / std::max(reported, 1);
}

void ShrinkToDisplay(SDL_Window* window)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0)
    {
        // Without known bounds the window keeps the size it was created with.
        return;
    }
    const PixelBox room = Window::FitScreen(usable.w, usable.h - DecorationSize);
    // Comparing heights is enough, since FitScreen keeps the screen's proportions. With 1920 by
    // 1040 usable, 976 rows are left under the title bar, so a 1920 by 1080 screen gets a window
    // of 1735 by 976. A roomier display changes nothing: the window is never enlarged here.
    if (room.Height() < Screen::Height())
    {
        SDL_SetWindowSize(window, room.Width(), room.Height());
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

/// Ends the loop's rest from any thread; the event itself is nothing to handle.
void WakeLoop()
{
    // SDL lets any thread push events, and this one ends the wait in PumpEvents; Handle then drops
    // it in its default case.
    SDL_Event wake = {};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

} // namespace

Result<std::unique_ptr<Window>> Window::Open(const std::string& title)
{
    if (std::optional<std::string> failure = GlContext::CreateOnDisplay(title, Screen::Width(), Screen::Height()))
    {
        return Failure{std::move(*failure)};
    }
    SDL_Window* handle = GlContext::Window();
    // Shrinking comes before the drawable size is read, as that size depends on it.
    ShrinkToDisplay(handle);
    Screen::SetDisplayHeight(TallestDisplay(handle));
    // What the art is first held for: a window drawn with more pixels than it reports shows a taller picture at once.
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(handle, &drawableWidth, &drawableHeight);
    Screen::ShowPictureOfHeight(FitScreen(drawableWidth, drawableHeight).Height());
    SDL_SetWindowMinimumSize(handle, Screen::Width() / SmallestSizeDivisor, Screen::Height() / SmallestSizeDivisor);
    // Makes a swap wait for the display's refresh. It applies to the current GL context, so it has
    // to follow the context's creation.
    SDL_GL_SetSwapInterval(1);
    SDL_ShowWindow(handle);
    FrameRest::SetWaker(&WakeLoop);
    return std::unique_ptr<Window>(new Window(handle));
}

// The smaller of the two ratios wins, so the whole screen fits and the bars take the rest. A 1920
// by 1080 screen in a 1600 by 1200 window scales by 0.833 to 1600 by 900, with 150 rows below and
// above. The result is in the caller's units: real pixels from Present, window units from
// ToScreen.
PixelBox Window::FitScreen(int windowWidth, int windowHeight)
{
    const float scale = std::min(std::min(windowWidth, MaxImageSide) / Screen::Size().x,
                                 std::min(windowHeight, MaxImageSide) / Screen::Size().y);
    // At least one pixel each way, even for a window of no size, because ToScreen divides by the
    // box's sides.
    const int width = std::max(1, static_cast<int>(std::lround(Screen::Size().x * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(Screen::Size().y * scale)));
    const int left = (windowWidth - width) / 2;
    const int bottom = (windowHeight - height) / 2;
    return {left, bottom, left + width, bottom + height};
}

// Takes back the waker set in Open before the window goes. The window is only hidden, not
// destroyed, as its handle came from GlContext.
Window::~Window()
{
    FrameRest::SetWaker(nullptr);
    SDL_HideWindow(handle);
}

// Only the first event is waited for; the rest are polled until the queue is empty. With a wait of
// 0 it returns at once if nothing has come.
void Window::PumpEvents(int waitMilliseconds)
{
    SDL_Event event;
    for (bool pending = SDL_WaitEventTimeout(&event, waitMilliseconds); pending; pending = SDL_PollEvent(&event))
    {
        Handle(event);
    }
}

void Window::Present()
{
    PixelBox whole;
    SDL_GL_GetDrawableSize(handle, &whole.right, &whole.top);
    const PixelBox box = FitScreen(whole.Width(), whole.Height());
    if (Screen::ShowPictureOfHeight(box.Height()))
    {
        Texture::HoldFinerEverywhere();
    }
    Graphics::Draw(box.Width(), box.Height());
    // A screenshot also brings the picture up to date, so what Draw reports is not enough to go by.
    const RenderTarget& picture = *Graphics::Picture();
    const Revision revision = picture.GetTexture()->CurrentRevision();
    // The exchange stores the new revision and compares the old one. When they match, there is no
    // swap to wait for either, so the frame rate then rests on the main loop's own sleep.
    if (std::exchange(shownRevision, revision) != revision)
    {
        picture.CopyToWindow(box, whole);
        SDL_GL_SwapWindow(handle);
        if (!shownAny)
        {
            shownAny = true;
            Console::Log("The first frame is shown");
        }
    }
}

void Window::Handle(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        Lifecycle::RequestQuit();
        break;
    case SDL_APP_LOWMEMORY:
        Lifecycle::ReportLowMemory();
        break;
    case SDL_WINDOWEVENT:
        Handle(event.window);
        break;
    case SDL_MOUSEMOTION:
        Input::MoveMouse(ToScreen(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
        {
            const Vector2 position = ToScreen(event.button.x, event.button.y);
            event.type == SDL_MOUSEBUTTONDOWN ? Input::PressMouse(position) : Input::ReleaseMouse(position);
        }
        break;
    case SDL_MOUSEWHEEL:
        Input::TurnWheel({event.wheel.preciseX, event.wheel.preciseY});
        break;
    // Letters and digits are not lost when ToKey gives None: typed characters arrive apart from
    // this, as SDL_TEXTINPUT.
    case SDL_KEYDOWN:
        // These two are read where they sit, so a layout that types another letter there still has them.
        if (event.key.keysym.scancode == SDL_SCANCODE_GRAVE || event.key.keysym.scancode == SDL_SCANCODE_TAB)
        {
            Input::PressKey(event.key.keysym.scancode == SDL_SCANCODE_TAB ? Key::Tab : Key::BackQuote,
                            event.key.repeat != 0);
        }
        else if (const Key key = ToKey(event.key.keysym.sym); key != Key::None)
        {
            Input::PressKey(key, event.key.repeat != 0);
        }
        break;
    case SDL_TEXTINPUT:
        Input::TypeText(event.text.text);
        break;
    default:
        break;
    }
}

// Restores first, since a minimised window has to be back on the desktop before it can come to the
// front.
void Window::Raise()
{
    SDL_RestoreWindow(handle);
    SDL_RaiseWindow(handle);
}

void Window::Handle(const SDL_WindowEvent& event)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The old contents are gone or have the wrong size, so the next Present must show the
        // picture again even if it is unchanged.
        shownRevision = 0;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // The button's release may never reach a hidden window, so a press under way is cancelled
        // rather than left down. The report is queued, and as no frame runs during the pause it
        // takes effect in the first one after.
        Input::CancelFinger(Input::MouseFingerId);
        Lifecycle::SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        shownRevision = 0;
        Lifecycle::SetPaused(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Lifecycle::SetFocused(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        Input::LeaveWithMouse();
        break;
    default:
        break;
    }
}

// Uses the window's reported size rather than the drawable one, since SDL gives mouse positions in
// those units. SDL counts y down from the top and the screen counts up from the bottom, hence the
// flip. In a 1600 by 1200 window showing a 1920 by 1080 screen, (800, 600) becomes (800.5, 449.5)
// in the box and (960.6, 539.4) on the screen. Positions over the bars are not clamped and fall
// outside the screen.
Vector2 Window::ToScreen(int x, int y) const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(handle, &width, &height);
    const PixelBox box = FitScreen(width, height);
    const Vector2 pixelCentre{x - box.left + 0.5f, height - y - box.bottom - 0.5f};
    return pixelCentre * Vector2{Screen::Size().x / box.Width(), Screen::Size().y / box.Height()};
}

} // namespace Platform
