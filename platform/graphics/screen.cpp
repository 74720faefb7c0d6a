#include "platform/graphics/screen.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/screen_changes.h"

namespace Platform
{
namespace
{

int screenWidth = Screen::DefaultWidth;
int screenHeight = Screen::DefaultHeight;
int displayHeight = 0;
/// The tallest the picture has been drawn, once that was taller than the screen.
int heldPictureHeight = 0;
int targetFrameRate = -1;
int sleepTimeout = Screen::SystemSetting;

} // namespace

int Screen::Width()
{
    return screenWidth;
}

int Screen::Height()
{
    return screenHeight;
}

Vector2 Screen::Size()
{
    return {static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
}

Rect Screen::Area()
{
    return {0, 0, Size().x, Size().y};
}

void Screen::SetSize(int width, int height)
{
    if (width < 1 || height < 1)
    {
        throw std::invalid_argument("The screen's size must be positive");
    }
    ScreenChanges::Set(screenWidth, width);
    ScreenChanges::Set(screenHeight, height);
    heldPictureHeight = 0;
}

int Screen::MaxPictureHeight()
{
    return std::max(screenHeight, displayHeight);
}

void Screen::SetDisplayHeight(int pixels)
{
    displayHeight = pixels;
}

int Screen::HeldPictureHeight()
{
    return std::max(screenHeight, heldPictureHeight);
}

bool Screen::ShowPictureOfHeight(int pixels)
{
    if (pixels <= HeldPictureHeight())
    {
        return false;
    }
    // Once it grows, the picture may well grow as far as it can: art is read again once, for that.
    heldPictureHeight = std::max(pixels, MaxPictureHeight());
    return true;
}

int Screen::TargetFrameRate()
{
    return targetFrameRate;
}

void Screen::SetTargetFrameRate(int rate)
{
    targetFrameRate = rate;
}

int Screen::SleepTimeout()
{
    return sleepTimeout;
}

void Screen::SetSleepTimeout(int seconds)
{
    sleepTimeout = seconds;
}

} // namespace Platform
