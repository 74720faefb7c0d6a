#include "game/screens/cloud/win_local_sign_in.h"

#include "engine/core/container.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/screens/options/win_player_name.h"
#include "platform/text/format.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"

namespace Game::Windows
{

void WinLocalSignIn::Describe(Type<WinLocalSignIn>& type)
{
    type.Base<WinInputText>();
}

LocalAccountPrompt WinLocalSignIn::Prompt()
{
    return [](const std::string& provider, const std::string& lastName,
              Callback<void(std::optional<std::string>)> answer) {
        auto* windows = Container::TryGet<IWindowsManager>();
        auto* window = windows ? windows->OpenWindow<WinLocalSignIn>({provider, lastName}) : nullptr;
        if (!window)
        {
            answer(std::nullopt);
            return;
        }
        window->onAnswer = std::move(answer);
    };
}

void WinLocalSignIn::Initialize(const WindowArgs& args)
{
    WinInputText::Initialize({});
    const std::string provider = args[0].GetOr<std::string>("");
    SetMessageText(Format(Locale()->GetString("MESSAGE"), provider));
    SetInputValidation({this, &WinLocalSignIn::FilterCharacter});
    SetOkValidation(&WinPlayerName::IsValidName);
    SetInputFieldText(args[1].GetOr<std::string>(""));
    btnOk->SetInteractable(WinPlayerName::IsValidName(InputFieldText()));
    onTextEntered = {this, &WinLocalSignIn::OnNameEntered};
    onCancelButton = {this, [this] { Answer(std::nullopt); }};
    ActivateInputField();
}

char32_t WinLocalSignIn::FilterCharacter(const std::string& /*text*/, int /*index*/, char32_t character)
{
    return WinPlayerName::AcceptsCharacter(*inputField, character) ? character : 0;
}

void WinLocalSignIn::OnNameEntered(const std::string& name)
{
    Answer(WinPlayerName::IsValidName(name) ? std::optional<std::string>(name) : std::nullopt);
}

void WinLocalSignIn::Answer(std::optional<std::string> name)
{
    if (!answered)
    {
        answered = true;
        // The answer may open the next window, so this one leaves first.
        Close();
        onAnswer(std::move(name));
    }
}

void WinLocalSignIn::OnClose(bool forced)
{
    if (!answered)
    {
        answered = true;
        onAnswer(std::nullopt);
    }
    WinInputText::OnClose(forced);
}

} // namespace Game::Windows
