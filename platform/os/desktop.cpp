/*
 * Reaches the desktop's clipboard through SDL and hands web or mail addresses to xdg-open.
 * HasDisplay picks the path for both: without a display the clipboard lives in a string of this
 * process and no program is started. Those strings are shared without a lock, so the calls belong
 * on one thread.
 */
#include "platform/os/desktop.h"

#include "platform/core/console.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Platform
{
namespace
{

std::string ownClipboard;
std::string lastOpenedUrl;

// The scheme must come first, so an address can never start with a dash and be read by xdg-open as
// an option.
bool IsOpenable(std::string_view url)
{
    constexpr std::array Schemes = {"http://", "https://", "mailto:"};
    return std::ranges::any_of(Schemes,
                               [url](const char* scheme) { return Strings::StartsWithIgnoreCase(url, scheme); }) &&
           std::ranges::none_of(url, [](unsigned char character) { return character < ' '; });
}

// Starts the opener without a shell, so the address stays one argument whatever it contains. True
// means that the process started, not that a page opened. The detached thread reaps the child,
// which would otherwise stay a zombie.
bool Launch(std::string url)
{
    std::string program = "xdg-open";
    const std::array<char*, 3> arguments = {program.data(), url.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
    {
        return false;
    }
    // The opener may live as long as the browser does.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

} // namespace

bool Desktop::HasDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is initialised.
    return driver != nullptr && driver != std::string_view("offscreen") && driver != std::string_view("dummy");
}

std::string Desktop::Clipboard()
{
    if (!HasDisplay())
    {
        return ownClipboard;
    }
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void Desktop::SetClipboard(std::string_view text)
{
    ownClipboard = text;
    if (HasDisplay())
    {
        SDL_SetClipboardText(ownClipboard.c_str());
    }
}

bool Desktop::OpenUrl(std::string_view url)
{
    if (!IsOpenable(url))
    {
        Console::Warning(Format("Refused to open '{0}': not a web or mail address", url));
        return false;
    }
    // Kept before the launch, so LastOpenedUrl also tells an address whose launch failed.
    lastOpenedUrl = url;
    // The query may carry the player's ids, which do not belong in a log.
    const std::string_view shown = url.substr(0, url.find('?'));
    if (HasDisplay() && !Launch(lastOpenedUrl))
    {
        Console::Warning(Format("Can't open '{0}': xdg-open is not installed", shown));
        return false;
    }
    Console::Log(Format("Opening '{0}'", shown));
    return true;
}

std::string Desktop::LastOpenedUrl()
{
    return lastOpenedUrl;
}

} // namespace Platform
