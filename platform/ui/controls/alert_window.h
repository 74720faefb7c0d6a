#pragma once

namespace Platform
{

/// The alert that waits, shown in the game's own window above everything else, for where the system's alert box
/// cannot be: the same title, message and buttons, and the same answer.
class AlertWindow
{
public:
    /// Becomes the alerts' window view.
    static void Install();
};

} // namespace Platform
