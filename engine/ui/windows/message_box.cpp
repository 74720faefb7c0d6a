/*
 * Shows messages through an exchangeable box. Callers take the current box from the provider and
 * either pass a callback or await a completion; the awaitable forms are built on the virtual
 * callback forms, so a new kind of box only implements the latter. The native box translates the
 * system alert's answers into results.
 */
#include "engine/ui/windows/message_box.h"

#include "platform/os/alerts.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

Completion<> IMessageBox::MessageAsync(const std::string& title, const std::string& message, const std::string& btnText)
{
    Completion<> closed;
    // The completion itself serves as the callback, so the box closing is what finishes it.
    Message(title, message, btnText, closed);
    return closed;
}

Completion<MessageBoxResult> IMessageBox::MessageAsync(const std::string& title, const std::string& message,
                                                       const std::string& btnOkText, const std::string& btnCancelText)
{
    Completion<MessageBoxResult> answered;
    Message(title, message, btnOkText, btnCancelText, answered);
    return answered;
}

void IMessageBox::Describe(Type<IMessageBox>& type)
{
    using Text = const std::string&;
    using OneButton = void (IMessageBox::*)(Text, Text, Text, Callback<void()>);
    using TwoButtons = void (IMessageBox::*)(Text, Text, Text, Text, Callback<void(MessageBoxResult)>);
    // Both overloads share one name, so the casts are needed to choose between them.
    type.Method("Message", static_cast<OneButton>(&IMessageBox::Message))
        .Method("Message", static_cast<TwoButtons>(&IMessageBox::Message));
}

void MessageBoxNative::Message(const std::string& title, const std::string& message, const std::string& btnText,
                               Callback<void()> onComplete)
{
    Alerts::Show({title, message, btnText, {}}, [onComplete](AlertAnswer) { onComplete(); });
}

void MessageBoxNative::Message(const std::string& title, const std::string& message, const std::string& btnOkText,
                               const std::string& btnCancelText, Callback<void(MessageBoxResult)> onComplete)
{
    Alerts::Show({title, message, btnOkText, btnCancelText}, [onComplete](AlertAnswer answer) {
        // An answer that is neither positive nor negative counts as closed.
        onComplete(answer == AlertAnswer::Positive   ? MessageBoxResult::Ok
                   : answer == AlertAnswer::Negative ? MessageBoxResult::Cancel
                                                     : MessageBoxResult::Closed);
    });
}

void IMessageBoxProvider::Describe(Type<IMessageBoxProvider>& type)
{
    type.Property("Current", &IMessageBoxProvider::Current);
}

void MessageBoxProvider::SetMessageBox(std::shared_ptr<IMessageBox> messageBox)
{
    // Current is never null, since null is replaced here. The old box may be freed at this point,
    // which leaves earlier pointers from Current dangling.
    current = messageBox ? std::move(messageBox) : std::make_shared<MessageBoxNative>();
}

} // namespace OrvelEngine
