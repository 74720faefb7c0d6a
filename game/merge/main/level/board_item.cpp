/*
 * Turns item keys into checked values and back into text, and gives items an order. TryCreate
 * takes a key through three steps, each relying on the one before: parsing, finding the chain, and
 * checking the level against it.
 */
#include "game/merge/main/level/board_item.h"

#include "game/merge/common/model/chain_info.h"
#include "game/merge/common/model/data_mapper.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

void BoardItem::Describe(Platform::Type<BoardItem>& type)
{
    type.Base<IBoardItem>().StaticMethod("Compare", &Compare);
}

std::optional<BoardItem> BoardItem::TryCreate(std::string_view itemKey, const Common::ChainsInfoMap& chains)
{
    auto parts = Common::DataMapper::TryParseBoardItemKey(itemKey);
    const Common::BaseChainInfo* chain = parts ? chains.TryGetInfo(parts->type) : nullptr;
    if (!chain || !chain->ValidateLevel(parts->level))
    {
        return std::nullopt;
    }
    return BoardItem(std::move(parts->type), parts->level);
}

int BoardItem::Compare(const IBoardItem& a, const IBoardItem& b)
{
    const int byChain = a.Type().compare(b.Type());
    // Only the sign matters: in one chain, levels 3 and 5 give -2.
    return byChain != 0 ? byChain : a.Level() - b.Level();
}

std::string BoardItem::ToString() const
{
    return Common::DataMapper::ToKey(*this);
}

// The pointers lead into `items`, so they hold only while that vector lives and is not resized.
std::vector<const Common::IBoardItem*> PointersTo(const BoardItems& items)
{
    std::vector<const Common::IBoardItem*> pointers;
    for (const BoardItem& item : items)
    {
        pointers.push_back(&item);
    }
    return pointers;
}

} // namespace Game::MergeGames::MergeGame
