/*
 * Splits a board item key into one to four leading ASCII letters and one to ten digits, so "AB12"
 * gives "AB" and "12"; any other shape gives nothing, apart from one tolerated trailing newline.
 */
#include "game/economy/board_rewards.h"

#include "platform/types/type.h"

namespace Game::Types
{
namespace
{

constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::string_view Digits = "0123456789";
constexpr std::size_t MaxLetters = 4;
constexpr std::size_t MaxDigits = 10;

} // namespace

std::optional<BoardItemKeyTexts> MatchBoardItemKey(std::string_view key)
{
    if (key.ends_with('\n'))
    {
        key.remove_suffix(1);
    }

    const std::size_t letters = key.find_first_not_of(Letters);
    // An empty or all-letter key yields npos, which exceeds MaxLetters, so `digits` below is never
    // empty.
    if (letters == 0 || letters > MaxLetters)
    {
        return std::nullopt;
    }
    const std::string_view digits = key.substr(letters);
    // Bounds the length, not the value: 9999999999 passes but does not fit in 32 bits.
    if (digits.size() > MaxDigits || digits.find_first_not_of(Digits) != std::string_view::npos)
    {
        return std::nullopt;
    }
    return BoardItemKeyTexts{key.substr(0, letters), digits};
}

/// Known by name, so that a script can register the main game's side.
void IBoardRewards::Describe(Type<IBoardRewards>&) {}

} // namespace Game::Types
