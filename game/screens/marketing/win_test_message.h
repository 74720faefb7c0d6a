#pragma once

#include "engine/ui/windows/window_abstract.h"
#include "platform/services/in_app_messages.h"

namespace Game::Windows
{

/// A local test message of the desktop messaging stand-in, labelled as such. Arguments: title, text, button caption.
/// `onButton` runs when its button is tapped, `onDismissed` when it is closed otherwise; one of them, once.
class WinTestMessage final : public WindowAbstract
{
public:
    static void Describe(Type<WinTestMessage>& type);

    /// Opens this window for each test message.
    static TestMessagePresenter Presenter();

    void OnClose(bool forced) override;

    Callback<void()> onButton;
    Callback<void()> onDismissed;

private:
    void Initialize(const WindowArgs& args) override;
    void Answer(bool tapped);

    Ref<Text> messageText;
    bool answered = false;
};

} // namespace Game::Windows
