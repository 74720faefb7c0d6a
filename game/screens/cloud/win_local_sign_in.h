#pragma once

#include "game/ui/dialogs/dialogs.h"
#include "platform/services/local_accounts.h"

#include <optional>
#include <string>

namespace Game::Windows
{

/// Stands in for an outside sign-in on this computer: it says that the account is a local one, and asks for its name.
/// Arguments: [0] the provider's name, [1] the name used last time. It answers once, with none when declined.
class WinLocalSignIn final : public WinInputText
{
public:
    static void Describe(Type<WinLocalSignIn>& type);

    /// Opens this window for each question of a desktop sign-in.
    static LocalAccountPrompt Prompt();

    void OnClose(bool forced) override;

    Callback<void(std::optional<std::string>)> onAnswer;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    char32_t FilterCharacter(const std::string& text, int index, char32_t character);
    void OnNameEntered(const std::string& name);
    void Answer(std::optional<std::string> name);

    bool answered = false;
};

} // namespace Game::Windows
