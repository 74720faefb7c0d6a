#pragma once

#include "platform/core/callback.h"

#include <optional>
#include <string>

namespace Platform
{

struct Alert
{
    std::string title;
    std::string message;
    std::string positiveButton;
    /// Empty for an alert with one button.
    std::string negativeButton;
};

enum class AlertAnswer
{
    Positive,
    Negative,
    /// Closed without a button. An alert with one button always answers Positive.
    Dismissed,
};

/// The system's own alert boxes, for when the game's windows are not up. Every alert is logged. Without
/// a display it waits, oldest first, until a test answers it. Main thread only.
class Alerts
{
public:
    /// Returns at once; the box opens, and is answered, at the start of the next frame.
    static void Show(Alert alert, Callback<void(AlertAnswer)> onAnswer = nullptr);
    /// Returns when the player has answered. Without a display: Positive, at once.
    static AlertAnswer ShowBlocking(const Alert& alert);

    /// The oldest alert that has no answer yet.
    static std::optional<Alert> Pending();
    /// Answers that alert; false when there is none.
    static bool Answer(AlertAnswer answer);
};

} // namespace Platform
