#pragma once

#include "engine/ui/windows/message_box.h"

#include <string>

namespace OrvelEngine::Windows
{
class IWindowsManager;
class WindowAbstract;
} // namespace OrvelEngine::Windows

namespace Game
{
/// Shows messages in the game's own dialogs, which have no title.
class MessageBox final : public MessageBoxNative
{
public:
    /// Needs the window manager to be registered.
    MessageBox();

    void Message(const std::string& title, const std::string& message, const std::string& btnText,
                 Callback<void()> onComplete) override;
    void Message(const std::string& title, const std::string& message, const std::string& btnOkText,
                 const std::string& btnCancelText, Callback<void(MessageBoxResult)> onComplete) override;

private:
    Ref<OrvelEngine::Windows::IWindowsManager> wm;
};

namespace Helpers
{
class WindowsHelpers
{
public:
    static void Describe(Type<WindowsHelpers>& type);

    /// Opens a dialog with the message and an OK button. Null when it could not be opened.
    static OrvelEngine::Windows::WindowAbstract* ShowMessageBoxDialog(const std::string& message);
    static OrvelEngine::Windows::WindowAbstract* ShowMessageBoxDialog(const std::string& localeGroupName,
                                                                      const std::string& stringId);
};
} // namespace Helpers
} // namespace Game
