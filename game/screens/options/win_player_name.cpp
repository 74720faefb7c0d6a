/*
 * Lets the player type a name: single characters are filtered as they come, the whole text is
 * checked for OK, and an accepted name goes to the player's record first and then, if the flag
 * allows it, to the leaderboard. `Initialize` wires both checks and the handler before it
 * activates the field. The window stays open beneath the confirmation and closes when that dialog
 * does.
 */
#include "game/screens/options/win_player_name.h"

#include "engine/core/container.h"
#include "engine/core/routine_starter.h"
#include "engine/online/leaderboard_service.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/player_game.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"

namespace Game::Windows
{

bool WinPlayerName::IsValidName(const std::string& name)
{
    // Decoded first, so that the last element is a whole character and not one byte of it. "Ann "
    // fails for its final space, while " Ann" passes.
    const std::u32string characters = Utf8::Decode(name);
    return !characters.empty() && !Utf8::IsWhiteSpace(characters.back());
}

bool WinPlayerName::AcceptsCharacter(const InputField& field, char32_t character)
{
    return InvalidSymbols.find(character) == InvalidSymbols.npos && field.Label()->HasGlyph(character);
}

void WinPlayerName::Describe(Type<WinPlayerName>& type)
{
    type.Base<WinInputText>().Method("SetMakeChangeNameRequestsFlag", &WinPlayerName::SetMakeChangeNameRequestsFlag);
}

void WinPlayerName::Initialize(const WindowArgs& args)
{
    WinInputText::Initialize(args);
    const IPlayerGame* player = Container::Get<IPlayerGame>();
    // A player still on the default name starts with an empty field, and so with OK disabled.
    playerName = player->Name() == player->DefaultName() ? std::string() : player->Name();

    SetInputValidation({this, &WinPlayerName::FilterCharacter});
    SetOkValidation(&IsValidName);
    SetInputFieldText(playerName);
    btnOk->SetInteractable(IsValidName(InputFieldText()));
    onTextEntered = {this, &WinPlayerName::OnNameEntered};
    ActivateInputField();
}

char32_t WinPlayerName::FilterCharacter(const std::string& /*text*/, int /*index*/, char32_t character)
{
    return AcceptsCharacter(*inputField, character) ? character : 0;
}

void WinPlayerName::OnNameEntered(const std::string& newName)
{
    // Checked again here: an invalid or unchanged name just closes the window, with nothing
    // stored, no request and no dialog.
    if (!IsValidName(newName) || newName == playerName)
    {
        Close();
        return;
    }

    Container::Get<IPlayerGame>()->SetName(newName);
    auto* leaderboard = Container::TryGet<Services::ILeaderboardService>();
    if (leaderboard && makeChangeNameRequestsFlag)
    {
        RoutineStarter::StartRoutine(leaderboard->UpdatePlayer(newName));
    }

    inputField->Deactivate();
    // The greeting may wrap, but never inside the name.
    const std::string unbroken = Strings::Replace(newName, " ", "\u00A0");
    if (auto* dialog =
            WindowsManager()->OpenWindow<Win1BtnDlg>({Format(Locale()->GetString("NAME_CHANGED"), unbroken)}))
    {
        dialog->onClosed = {this, &WinPlayerName::Close};
    }
}

} // namespace Game::Windows
