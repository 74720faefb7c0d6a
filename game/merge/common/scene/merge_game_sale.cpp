// The scene's side of the sale: its price and its script hook, and the buttons, which `BoardSale` serves.

#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"

namespace Game::MergeGames::Common
{

int MergeGameAbstract::GetItemSellPrice(const UiBoardItemAbstract& item)
{
    return luaApi->GetItemSellPrice(item);
}

void MergeGameAbstract::OnSellItem(CellAbstract& cell)
{
    luaApi->OnSellItem(cell);
}

void MergeGameAbstract::OnClickSellItem()
{
    MakeMove(BoardMove::Selling());
}

void MergeGameAbstract::OnClickUndoButton()
{
    MakeMove(BoardMove::UndoingSale());
}

void MergeGameAbstract::SkipUndoCellInternal()
{
    if (!sale.HasUndoData())
    {
        return;
    }
    SkipUndoCell();
    SkipSelectedCell();
}

} // namespace Game::MergeGames::Common
