#pragma once

#include "engine/core/vocabulary.h"
#include "platform/routines/completion.h"

#include <memory>
#include <string>

namespace OrvelEngine
{

enum class MessageBoxResult
{
    /// Closed without a choice.
    Closed,
    Ok,
    Cancel,
};

/// Tells the player something, or asks a question. An empty title shows none.
class IMessageBox : public virtual Object
{
public:
    /// One button; `onComplete` runs when the box closes.
    virtual void Message(const std::string& title, const std::string& message, const std::string& btnText,
                         Callback<void()> onComplete) = 0;
    /// Two buttons; exactly one result is reported.
    virtual void Message(const std::string& title, const std::string& message, const std::string& btnOkText,
                         const std::string& btnCancelText, Callback<void(MessageBoxResult)> onComplete) = 0;

    /// The same two boxes, for a routine to await.
    Completion<> MessageAsync(const std::string& title, const std::string& message, const std::string& btnText);
    Completion<MessageBoxResult> MessageAsync(const std::string& title, const std::string& message,
                                              const std::string& btnOkText, const std::string& btnCancelText);

    static void Describe(Type<IMessageBox>& type);
};

/// Uses the system's own alerts, which work before the game's windows exist.
class MessageBoxNative : public IMessageBox
{
public:
    void Message(const std::string& title, const std::string& message, const std::string& btnText,
                 Callback<void()> onComplete) override;
    void Message(const std::string& title, const std::string& message, const std::string& btnOkText,
                 const std::string& btnCancelText, Callback<void(MessageBoxResult)> onComplete) override;
};

/// Holds the message box in use. It is swapped during start-up, so fetch `Current` for every message.
class IMessageBoxProvider : public virtual Object
{
public:
    virtual IMessageBox* Current() const = 0;
    /// Null goes back to a native box.
    virtual void SetMessageBox(std::shared_ptr<IMessageBox> messageBox) = 0;

    static void Describe(Type<IMessageBoxProvider>& type);
};

class MessageBoxProvider final : public IMessageBoxProvider
{
public:
    IMessageBox* Current() const override { return current.get(); }
    void SetMessageBox(std::shared_ptr<IMessageBox> messageBox) override;

private:
    std::shared_ptr<IMessageBox> current = std::make_shared<MessageBoxNative>();
};

} // namespace OrvelEngine
