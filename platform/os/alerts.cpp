/*
 * Queues alerts and shows them one at a time from a listener at the beginning of a frame. The
 * front alert goes to an SDL message box, or, without a display or once a box has failed, to the
 * window view and standard error. Either way the answer arrives through Alerts::Answer, which
 * removes the alert and calls its callback. ShowBlocking goes round the queue and returns the
 * answer itself.
 */
#include "platform/os/alerts.h"

#include "platform/core/console.h"
#include "platform/objects/frame.h"
#include "platform/os/desktop.h"
#include "platform/text/format.h"

#include <SDL.h>
#include <cstdio>
#include <deque>
#include <vector>

namespace Platform
{
namespace
{

struct WaitingAlert
{
    Alert alert;
    Callback<void(AlertAnswer)> onAnswer;
};

using AlertQueue = std::deque<WaitingAlert>;

/// The queue belongs to its frame listener, so resetting the frame empties it.
std::weak_ptr<AlertQueue> currentQueue;

std::function<void(const Alert*)> windowView;
/// Once the system has failed to show an alert, the rest go to the window at once.
bool systemBoxFails = false;
/// The alert that the window shows.
const Alert* shownInWindow = nullptr;

void WriteToStandardError(const Alert& alert)
{
    std::string text = alert.title.empty() ? alert.message : alert.title + "\n" + alert.message;
    text += "\n[" + alert.positiveButton + "]";
    if (!alert.negativeButton.empty())
    {
        text += " [" + alert.negativeButton + "]";
    }
    std::fputs((text + "\n").c_str(), stderr);
}

/// Every alert that the system does not show goes to the game's window and to standard error, each once.
void ShowInWindow(const Alert* alert)
{
    // The frame listener comes here every frame while the alert waits, so without this check it
    // would be written out each time.
    if (alert == shownInWindow)
    {
        return;
    }
    shownInWindow = alert;
    WriteToStandardError(*alert);
    if (windowView)
    {
        windowView(alert);
    }
}

void LogAlert(const Alert& alert)
{
    Console::Warning(Format("Alert \"{0}\": {1}", alert.title, alert.message));
}

/// Nothing when the system could not show the box.
std::optional<AlertAnswer> RunMessageBox(const Alert& alert)
{
    const bool hasChoice = !alert.negativeButton.empty();
    // The button ids are the AlertAnswer values, which lets the pressed id be cast straight back
    // to an answer. The texts are only pointed to, so `alert` must outlive the box.
    std::vector<SDL_MessageBoxButtonData> buttons = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT,
                                                      static_cast<int>(AlertAnswer::Positive),
                                                      alert.positiveButton.c_str()}};
    if (hasChoice)
    {
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(AlertAnswer::Negative),
                           alert.negativeButton.c_str()});
    }
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION,
                                    SDL_GL_GetCurrentWindow(),
                                    alert.title.c_str(),
                                    alert.message.c_str(),
                                    static_cast<int>(buttons.size()),
                                    buttons.data(),
                                    nullptr};
    // Stays negative when the box is closed without a button, which becomes Dismissed if there was
    // a choice.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
    {
        Console::Warning(Format("The alert could not be shown: {0}", SDL_GetError()));
        return std::nullopt;
    }
    if (!hasChoice)
    {
        return AlertAnswer::Positive;
    }
    return pressed < 0 ? AlertAnswer::Dismissed : static_cast<AlertAnswer>(pressed);
}

std::shared_ptr<AlertQueue> OpenQueue()
{
    // Fails when no queue was opened yet or the frame's listeners were reset; a new queue and
    // listener are then made. The listener holds the lasting reference, while `currentQueue` only
    // observes.
    std::shared_ptr<AlertQueue> queue = currentQueue.lock();
    if (!queue)
    {
        currentQueue = queue = std::make_shared<AlertQueue>();
        Frame::On(FramePhase::Begin).AddListener([queue] {
            if (queue->empty())
            {
                return;
            }
            const Alert& alert = queue->front().alert;
            if (!Desktop::HasDisplay() || systemBoxFails)
            {
                ShowInWindow(&alert);
                return;
            }
            if (const std::optional<AlertAnswer> answer = RunMessageBox(alert))
            {
                // Answering removes the front alert, so `alert` must not be used after this call.
                // The next alert gets its box in the next frame.
                Alerts::Answer(*answer);
                return;
            }
            systemBoxFails = true;
            ShowInWindow(&alert);
        });
    }
    return queue;
}

} // namespace

void Alerts::Show(Alert alert, Callback<void(AlertAnswer)> onAnswer)
{
    LogAlert(alert);
    // Adding at the end of a deque leaves references to its elements valid, so an alert that the
    // window is showing stays where it is.
    OpenQueue()->push_back({std::move(alert), std::move(onAnswer)});
}

AlertAnswer Alerts::ShowBlocking(const Alert& alert)
{
    LogAlert(alert);
    if (!Desktop::HasDisplay())
    {
        WriteToStandardError(alert);
        return AlertAnswer::Positive;
    }
    const std::optional<AlertAnswer> answer = RunMessageBox(alert);
    if (!answer)
    {
        // A failed box counts as Positive, as a missing display does, so the caller always gets an
        // answer.
        WriteToStandardError(alert);
    }
    return answer.value_or(AlertAnswer::Positive);
}

std::optional<Alert> Alerts::Pending()
{
    const std::shared_ptr<AlertQueue> queue = currentQueue.lock();
    return queue && !queue->empty() ? std::optional(queue->front().alert) : std::nullopt;
}

bool Alerts::Answer(AlertAnswer answer)
{
    const std::shared_ptr<AlertQueue> queue = currentQueue.lock();
    if (!queue || queue->empty())
    {
        return false;
    }
    // Taken out of the queue before the callback runs, so that the callback may show or answer
    // other alerts without meeting this one again.
    const WaitingAlert answered = std::move(queue->front());
    queue->pop_front();
    // The window turns to the next alert, if any, before the answer can add another.
    shownInWindow = nullptr;
    if (windowView)
    {
        windowView(nullptr);
    }
    // With one button any answer turns into Positive, including a Dismissed passed in by the
    // caller.
    answered.onAnswer(answered.alert.negativeButton.empty() ? AlertAnswer::Positive : answer);
    return true;
}

void Alerts::SetWindowView(std::function<void(const Alert*)> view)
{
    windowView = std::move(view);
    // Forgetting the shown alert makes the listener hand a still waiting one to the new view.
    shownInWindow = nullptr;
}

} // namespace Platform
