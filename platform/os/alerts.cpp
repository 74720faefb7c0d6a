#include "platform/os/alerts.h"

#include "platform/core/console.h"
#include "platform/objects/frame.h"
#include "platform/os/desktop.h"
#include "platform/text/format.h"

#include <SDL.h>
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

void LogAlert(const Alert& alert)
{
    Console::Warning(Format("Alert \"{0}\": {1}", alert.title, alert.message));
}

AlertAnswer RunMessageBox(const Alert& alert)
{
    const bool hasChoice = !alert.negativeButton.empty();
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
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
    {
        Console::Warning(Format("The alert could not be shown: {0}", SDL_GetError()));
    }
    if (!hasChoice)
    {
        return AlertAnswer::Positive;
    }
    return pressed < 0 ? AlertAnswer::Dismissed : static_cast<AlertAnswer>(pressed);
}

std::shared_ptr<AlertQueue> OpenQueue()
{
    std::shared_ptr<AlertQueue> queue = currentQueue.lock();
    if (!queue)
    {
        currentQueue = queue = std::make_shared<AlertQueue>();
        Frame::On(FramePhase::Begin).AddListener([queue] {
            if (!queue->empty() && Desktop::HasDisplay())
            {
                Alerts::Answer(RunMessageBox(queue->front().alert));
            }
        });
    }
    return queue;
}

} // namespace

void Alerts::Show(Alert alert, Callback<void(AlertAnswer)> onAnswer)
{
    LogAlert(alert);
    OpenQueue()->push_back({std::move(alert), std::move(onAnswer)});
}

AlertAnswer Alerts::ShowBlocking(const Alert& alert)
{
    LogAlert(alert);
    return Desktop::HasDisplay() ? RunMessageBox(alert) : AlertAnswer::Positive;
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
    const WaitingAlert answered = std::move(queue->front());
    queue->pop_front();
    answered.onAnswer(answered.alert.negativeButton.empty() ? AlertAnswer::Positive : answer);
    return true;
}

} // namespace Platform
