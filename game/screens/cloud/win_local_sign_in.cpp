/*
 * Asks for a local account in two windows of one type, first the name and then the password, and
 * hands both back as one set of credentials. Each window learns from its arguments which question
 * it puts, and picks its text and validation to suit. Entered text, a cancel and a plain close all
 * lead to one answer, guarded by a shared flag. None at either step ends the whole sequence with
 * none.
 */
#include "game/screens/cloud/win_local_sign_in.h"

#include "engine/core/container.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/ui/widgets/localized_text.h"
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

namespace
{

/// Opens one of the two windows; none when no window can open.
void Ask(const WindowArgs& args, Callback<void(std::optional<std::string>)> answer)
{
    auto* windows = Container::TryGet<IWindowsManager>();
    auto* window = windows ? windows->OpenWindow<WinLocalSignIn>(args) : nullptr;
    if (!window)
    {
        answer(std::nullopt);
        return;
    }
    // Set only after the window has opened, so nothing that runs during opening may answer.
    window->onAnswer = std::move(answer);
}

} // namespace

LocalAccountPrompt WinLocalSignIn::Prompt()
{
    return [](const std::string& provider, const std::string& lastName,
              Callback<void(std::optional<LocalCredentials>)> answer) {
        Ask({provider, lastName}, [provider, answer](std::optional<std::string> name) {
            if (!name)
            {
                answer(std::nullopt);
                return;
            }
            // The third argument turns the same window into the password question: for the name
            // "ann" it gets {provider, "ann", "password"}. Declining here drops the name too.
            Ask({provider, *name, std::string("password")},
                [name = *name, answer](std::optional<std::string> password) {
                    answer(password ? std::optional<LocalCredentials>(LocalCredentials{name, std::move(*password)})
                                    : std::nullopt);
                });
        });
    };
}

bool WinLocalSignIn::IsValidPassword(const std::string& password)
{
    return password.size() >= 4 && password.size() <= 64;
}

void WinLocalSignIn::Initialize(const WindowArgs& args)
{
    WinInputText::Initialize({});
    const std::string provider = args[0].GetOr<std::string>("");
    // The name question passes two arguments, so the absent third falls back to an empty string
    // and this is false.
    asksPassword = args[2].GetOr<std::string>("") == "password";
    if (asksPassword)
    {
        // Never filled in from anything kept: the password lives only until it is sent.
        SetMessageText(Format(Locale()->GetString("PASSWORD_MESSAGE"), provider, args[1].GetOr<std::string>("")));
        SetInputParams(InputContentType::Password, 64);
        SetOkValidation(&WinLocalSignIn::IsValidPassword);
        auto* hint = inputField->GetNode().GetComponentInChildren<LocalizedText>();
        if (hint != nullptr && hint->LocKey() == "PLACEHOLDER")
        {
            hint->SetText(Locale()->GetString("PASSWORD_PLACEHOLDER"));
        }
    }
    else
    {
        SetMessageText(Format(Locale()->GetString("MESSAGE"), provider));
        SetInputValidation({this, &WinLocalSignIn::FilterCharacter});
        SetOkValidation(&WinPlayerName::IsValidName);
        SetInputFieldText(args[1].GetOr<std::string>(""));
    }
    // The password field is not filled in, so OK starts disabled; a name kept from last time may
    // already be valid.
    btnOk->SetInteractable(asksPassword ? false : WinPlayerName::IsValidName(InputFieldText()));
    onTextEntered = {this, &WinLocalSignIn::OnTextEntered};
    onCancelButton = {this, [this] { Answer(std::nullopt); }};
    ActivateInputField();
}

char32_t WinLocalSignIn::FilterCharacter(const std::string& /*text*/, int /*index*/, char32_t character)
{
    return WinPlayerName::AcceptsCharacter(*inputField, character) ? character : 0;
}

void WinLocalSignIn::OnTextEntered(const std::string& text)
{
    // Text that fails this check counts as declining and is not asked for again.
    const bool valid = asksPassword ? IsValidPassword(text) : WinPlayerName::IsValidName(text);
    Answer(valid ? std::optional<std::string>(text) : std::nullopt);
}

void WinLocalSignIn::Answer(std::optional<std::string> text)
{
    if (!answered)
    {
        // Set before Close, because an OnClose that found it unset would send none ahead of the
        // real text.
        answered = true;
        // The answer may open the next window, so this one leaves first.
        Close();
        onAnswer(std::move(text));
    }
}

void WinLocalSignIn::OnClose(bool forced)
{
    // A window that goes without an answer still reports none, so the waiting caller is not left
    // hanging.
    if (!answered)
    {
        answered = true;
        onAnswer(std::nullopt);
    }
    WinInputText::OnClose(forced);
}

} // namespace Game::Windows
