#pragma once

#include "game/merge/common/model/board_item.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Game::MergeGames::Common
{
class ChainsInfoMap;
}

namespace Game::MergeGames::MergeGame
{

/// An item as a plain value: a level that exists, of a chain that exists.
class BoardItem final : public Common::IBoardItem
{
public:
    static void Describe(Platform::Type<BoardItem>& type);

    /// A failure is logged.
    static std::optional<BoardItem> TryCreate(std::string_view itemKey, const Common::ChainsInfoMap& chains);
    /// Orders by chain name and then by level; negative when `a` comes first.
    static int Compare(const IBoardItem& a, const IBoardItem& b);

    const std::string& Type() const override { return chainName; }
    int Level() const override { return level; }
    /// The item's key.
    std::string ToString() const override;

private:
    BoardItem(std::string chainName, int level) : chainName(std::move(chainName)), level(level) {}

    std::string chainName;
    int level;
};

using BoardItems = std::vector<BoardItem>;

/// The same items, in the form that the board and the visibility storage take.
std::vector<const Common::IBoardItem*> PointersTo(const BoardItems& items);

} // namespace Game::MergeGames::MergeGame
