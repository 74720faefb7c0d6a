/*
 * Shows a test message in a window and reports how it ended. Presenter opens the window and then
 * hands it both callbacks; Answer and OnClose share the `answered` flag, so that just one of them
 * reports.
 */
#include "game/screens/marketing/win_test_message.h"

#include "engine/core/container.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

namespace Game::Windows
{

void WinTestMessage::Describe(Type<WinTestMessage>& type)
{
    type.Base<WindowAbstract>().Field("messageText", &WinTestMessage::messageText);
    References::Required(type, {"titleText", "btnOk"});
}

TestMessagePresenter WinTestMessage::Presenter()
{
    return [](const InAppMessage& message, Callback<void()> onButton, Callback<void()> onDismissed) {
        auto* windows = Container::TryGet<IWindowsManager>();
        auto* window =
            windows ? windows->OpenWindow<WinTestMessage>({message.title, message.text, message.button}) : nullptr;
        // With no window manager or no window, the message counts as dismissed, so the sender
        // still gets its answer.
        if (!window)
        {
            onDismissed();
            return;
        }
        window->onButton = std::move(onButton);
        window->onDismissed = std::move(onDismissed);
    };
}

void WinTestMessage::Initialize(const WindowArgs& args)
{
    SetTitleText(args[0].GetOr<std::string>(""));
    messageText->SetText(args[1].GetOr<std::string>(""));
    // An empty caption leaves the button with the text it already has.
    if (const std::string caption = args[2].GetOr<std::string>(""); !caption.empty())
    {
        SetButtonText(btnOk, caption);
    }
    onOkButton = {this, [this] { Answer(true); }};
}

void WinTestMessage::Answer(bool tapped)
{
    if (answered)
    {
        return;
    }
    // Set before Close, because OnClose would otherwise take the tapped message for a dismissed
    // one and report it as well.
    answered = true;
    // What the button leads to may open the next window, so this one leaves first.
    Close();
    tapped ? onButton() : onDismissed();
}

void WinTestMessage::OnClose(bool forced)
{
    // Reached unanswered when the window is closed by something other than its button.
    if (!answered)
    {
        answered = true;
        onDismissed();
    }
    WindowAbstract::OnClose(forced);
}

} // namespace Game::Windows
