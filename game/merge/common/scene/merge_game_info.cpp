// The scene's side of the selection: the info panel and its buttons, which `BoardSelection` serves.

#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"

namespace Game::MergeGames::Common
{

void MergeGameAbstract::SkipSelectedCell()
{
    // Selecting no cell is not enough to clear the panel: a drag does the same and then shows the
    // dragged item there.
    SelectCell(nullptr);
    UpdateCellInfo(nullptr);
}

void MergeGameAbstract::ShowInfoPanel(BoardInfoPanel& panel)
{
    picked.ShowPanel(panel, *Locale());
}

void MergeGameAbstract::OnItemInfoButtonClick()
{
    if (const CellAbstract* cell = SelectedCell(); cell && cell->HasItem())
    {
        ShowWinItemInformation(cell->BoardItem());
    }
}

// The prefix "shop" gives "shop_bubble" for an ads bubble and "shop_open_bubble" for a diamond
// one. False means that the panel shows no bubble, or no item at all.
bool MergeGameAbstract::RemoveInfoBubbleByAds(const std::string& prefix)
{
    switch (InfoItem() ? InfoItem()->GetBubbleType() : BubbleType::None)
    {
    case BubbleType::UnlockByAds:
        RemoveBubbleByAds(prefix + "_bubble");
        return true;
    case BubbleType::UnlockByDiamonds:
        RemoveBubbleByAds(prefix + "_open_bubble");
        return true;
    case BubbleType::None:
        break;
    }
    return false;
}

} // namespace Game::MergeGames::Common
