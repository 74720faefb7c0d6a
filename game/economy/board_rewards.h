#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Types
{

/// The two parts of a board item's key: the chain's letters and the level's digits, not yet parsed.
struct BoardItemKeyTexts
{
    std::string_view chain;
    std::string_view digits;
};

/// One to four letters, then at most ten digits. A line feed at the end is ignored: the last key of a list that a
/// script writes over several lines ends in one.
std::optional<BoardItemKeyTexts> MatchBoardItemKey(std::string_view key);

/// What rewards ask of the main game's board: whether an item exists, and to put items on its stack. The rewards own
/// the interface; the main game registers its side of it beside its storage and sprites.
class IBoardRewards : public virtual Object
{
public:
    static void Describe(Type<IBoardRewards>& type);

    virtual bool ValidateItem(const std::string& key) = 0;
    virtual void AddItemToStack(const std::string& key) = 0;
    virtual void AddItemsToStack(const std::vector<std::string>& keys) = 0;
};

} // namespace Game::Types
