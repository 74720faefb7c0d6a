/*
 * Shows messages in the game's dialogs and reports the answer through a callback. Both Message
 * forms try a window first and, when none opens, hand the same arguments to the native alert. The
 * two-button form leads OK, Cancel and closing into one completion. WindowsHelpers opens the
 * one-button dialog directly with localized texts and has no native alert to fall back on.
 */
#include "game/ui/dialogs/message_box.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/ui/dialogs/dialogs.h"
#include "platform/types/type.h"

namespace Game
{
namespace
{
// Only the native alert is given the title, so a caller that passes one is told of it in the log.
void WarnOfTitle(const std::string& title)
{
    if (!title.empty())
    {
        EngineLog.WarningFormat("{0}: title not implemented!", "MessageBox");
    }
}
} // namespace

MessageBox::MessageBox() : wm(Container::Get<IWindowsManager>()) {}

// Where a dialog cannot be opened, a native alert takes its place: the caller may be waiting for the answer.

void MessageBox::Message(const std::string& title, const std::string& message, const std::string& btnText,
                         Callback<void()> onComplete)
{
    WarnOfTitle(title);
    // An empty caption is left out instead of passed on, so the dialog sees no second argument at
    // all.
    const WindowArgs args = btnText.empty() ? WindowArgs{message} : WindowArgs{message, btnText};
    if (auto* dialog = wm->OpenWindow<Windows::Win1BtnDlg>(args))
    {
        // The callback is moved either here or into the native alert below, and the return keeps
        // the two apart.
        dialog->onClosed = std::move(onComplete);
        return;
    }
    MessageBoxNative::Message(title, message, btnText, std::move(onComplete));
}

void MessageBox::Message(const std::string& title, const std::string& message, const std::string& btnOkText,
                         const std::string& btnCancelText, Callback<void(MessageBoxResult)> onComplete)
{
    WarnOfTitle(title);
    auto* dialog = wm->OpenWindow<Windows::Win2BtnDlg>({message, btnOkText, btnCancelText});
    if (!dialog)
    {
        MessageBoxNative::Message(title, message, btnOkText, btnCancelText, std::move(onComplete));
        return;
    }
    const Completion<MessageBoxResult> result;
    // The listener is attached before the dialog gets its handlers, so no answer can come before
    // there is someone to receive it.
    result.Then([onComplete](const MessageBoxResult& first) { onComplete(first); });
    // Builds the handler of one button, so OK and Cancel differ only in the choice they report.
    const auto answer = [dialog, result](MessageBoxResult choice) {
        return Callback<void()>(dialog, [dialog, result, choice] {
            // Cleared before Close, which could otherwise run onClosed and report Closed ahead of
            // the button's choice.
            dialog->onClosed = nullptr;
            dialog->Close();
            result.Complete(choice);
        });
    };
    // Covers a dialog that goes away without either button, so the caller still gets an answer.
    dialog->onClosed = [result] { result.Complete(MessageBoxResult::Closed); };
    dialog->onOkButton = answer(MessageBoxResult::Ok);
    dialog->onCancelButton = answer(MessageBoxResult::Cancel);
}

namespace Helpers
{
void WindowsHelpers::Describe(Type<WindowsHelpers>& type)
{
    using String = const std::string&;
    // The lambdas choose the overload by their parameters, as the bare method name would be
    // ambiguous.
    type.StaticMethod("ShowMessageBoxDialog", [](String group, String id) { return ShowMessageBoxDialog(group, id); })
        .StaticMethod("ShowMessageBoxDialog", [](String message) { return ShowMessageBoxDialog(message); });
}

WindowAbstract* WindowsHelpers::ShowMessageBoxDialog(const std::string& message)
{
    const std::string ok = LocaleManager::Instance()->GetString("common", "BTN_OK");
    return Container::Get<IWindowsManager>()->OpenWindow<Windows::Win1BtnDlg>({message, ok});
}

WindowAbstract* WindowsHelpers::ShowMessageBoxDialog(const std::string& localeGroupName, const std::string& stringId)
{
    return ShowMessageBoxDialog(LocaleManager::Instance()->GetString(localeGroupName, stringId));
}
} // namespace Helpers
} // namespace Game
