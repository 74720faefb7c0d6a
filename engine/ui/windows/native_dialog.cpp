/*
 * Puts up system alerts through static calls that keep no state; the answer arrives later through
 * the callback, which the alert's handler holds as a copy.
 */
#include "engine/ui/windows/native_dialog.h"

#include "platform/os/alerts.h"
#include "platform/types/type.h"

namespace OrvelEngine::Windows
{

void NativeDialog::Describe(Type<NativeDialog>& type)
{
    type.StaticMethod("Message", &NativeDialog::Message).StaticMethod("Create", &NativeDialog::Create);
}

void NativeDialog::Message(const std::string& title, const std::string& message, const std::string& btnText,
                           Callback<void()> onComplete)
{
    Alerts::Show({title, message, btnText, ""}, [onComplete](AlertAnswer) { onComplete(); });
}

void NativeDialog::Create(const std::string& title, const std::string& message, const std::string& yes,
                          const std::string& no, Callback<void(NativeDialogResult)> onActionComplete)
{
    Alerts::Show({title, message, yes, no}, [onActionComplete](AlertAnswer answer) {
        // Dismissal is sorted out first, because the other branch reports everything but a
        // positive answer as No. Rated, Remind and Declined are never reported from here.
        if (answer == AlertAnswer::Dismissed)
        {
            onActionComplete(NativeDialogResult::Closed);
        }
        else
        {
            onActionComplete(answer == AlertAnswer::Positive ? NativeDialogResult::Yes : NativeDialogResult::No);
        }
    });
}

} // namespace OrvelEngine::Windows
