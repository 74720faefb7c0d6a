#pragma once

#include <string>
#include <string_view>

namespace Platform
{

/// The user's desktop: its clipboard and its browser. Without a display the clipboard is the process's
/// own and addresses are only logged. Main thread only.
class Desktop
{
public:
    /// Whether the game has a window that somebody can see.
    static bool HasDisplay();

    static std::string Clipboard();
    static void SetClipboard(std::string_view text);

    /// Hands an http, https or mailto address to the user's browser or mail program. Any other address
    /// is refused with a warning.
    static bool OpenUrl(std::string_view url);
    /// The last address that OpenUrl accepted.
    static std::string LastOpenedUrl();
};

} // namespace Platform
