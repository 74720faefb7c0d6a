#pragma once

#include "platform/core/callback.h"

#include <functional>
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

/// The system's own alert boxes, for when the game's windows are not up. Every alert is logged. Where the system
/// cannot show one, it is written to standard error and shown in the game's own window by the view that is set.
/// Without a display it waits, oldest first, until a test or that view answers it. Main thread only.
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

    /// Hears which alert the game's window must show in place of the system's: the oldest waiting one, or none.
    /// Its buttons call Answer.
    static void SetWindowView(std::function<void(const Alert*)> view);
};

} // namespace Platform
