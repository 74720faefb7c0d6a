#pragma once

#include "game/ui/dialogs/dialogs.h"
#include "platform/services/local_accounts.h"

#include <optional>
#include <string>

namespace Game::Windows
{

/// Stands in for an outside sign-in on this computer: it says that the account is a local one, and asks for its name,
/// then in a second window for its password, which the first sign-in of a name sets. Arguments: [0] the provider's
/// name, [1] the name used last time, or in the password window the account's name, [2] "password" in that window.
/// It answers once, with none when declined.
class WinLocalSignIn final : public WinInputText
{
public:
    static void Describe(Type<WinLocalSignIn>& type);

    /// Opens these windows for each question of a desktop sign-in.
    static LocalAccountPrompt Prompt();

    /// 4-64 characters, as the services keep them.
    static bool IsValidPassword(const std::string& password);

    void OnClose(bool forced) override;

    Callback<void(std::optional<std::string>)> onAnswer;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    char32_t FilterCharacter(const std::string& text, int index, char32_t character);
    void OnTextEntered(const std::string& text);
    void Answer(std::optional<std::string> text);

    bool answered = false;
    bool asksPassword = false;
};

} // namespace Game::Windows
