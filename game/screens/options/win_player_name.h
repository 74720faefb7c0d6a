#pragma once

#include "engine/tournaments/i_win_player_name.h"
#include "game/ui/dialogs/dialogs.h"

#include <string>
#include <string_view>

namespace Game::Windows
{

/// Asks for the player's name, stores it and passes it on to the leaderboard.
class WinPlayerName final : public WinInputText, public OrvelEngine::GameOn::Tournaments::IWinPlayerName
{
public:
    static constexpr std::u32string_view InvalidSymbols = U"<>'\"/\\%&;=^*{}?#()+:";

    static void Describe(Type<WinPlayerName>& type);

    void SetMakeChangeNameRequestsFlag(bool value) override { makeChangeNameRequestsFlag = value; }

    /// The filter of typed names: none of `InvalidSymbols`, and only characters that the field's font has.
    static bool AcceptsCharacter(const InputField& field, char32_t character);
    /// Not empty, and not ending with white space.
    static bool IsValidName(const std::string& name);

protected:
    void Initialize(const WindowArgs& args) override;

private:
    char32_t FilterCharacter(const std::string& text, int index, char32_t character);
    void OnNameEntered(const std::string& newName);

    /// As shown at the opening.
    std::string playerName;
    bool makeChangeNameRequestsFlag = true;
};

} // namespace Game::Windows
