// The scene's side of the selection: the info panel's buttons and what it says about a plain item.

#include "engine/core/text/text_utils.h"
#include "engine/persistence/locale/locale_group.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/ui/hud/currency_buttons.h"

namespace Game::MergeGames::Common
{

using TextUtils::FArgs;

void MergeGameAbstract::SkipSelectedCell()
{
    SelectCell(nullptr);
    UpdateCellInfo(nullptr);
}

bool MergeGameAbstract::IsInfoItemSellable() const
{
    const BaseChainInfo* chain = InfoItem() ? ChainOf(*InfoItem()) : nullptr;
    return chain && chain->GetChainType() == ChainType::Item && InfoItem()->IsUsable() && !HasUndoData();
}

void MergeGameAbstract::ShowInfoPanel(BoardInfoPanel& panel)
{
    const UiBoardItemAbstract* item = InfoItem();
    UnlockOffer offer;
    if (item && item->InBubble())
    {
        offer.forDiamonds = item->GetBubbleType() == BubbleType::UnlockByDiamonds;
        offer.price = offer.forDiamonds ? GetRemoveBubblePrice(*item) : 0;
        offer.byVideo = !offer.forDiamonds || luaApi->CanOpenBubbleByAds(offer.price);
    }
    else if (item)
    {
        offer = OfferUnlock(*item);
    }
    if (offer.forDiamonds)
    {
        panel.Diamonds().SetParams(offer.caption, offer.price, CurrencyType::Diamonds);
    }
    if (item && item->InBubble())
    {
        panel.ShowBubbleTime(*item);
    }
    else
    {
        // What opens an item in no bubble has no time left: the caption of the last bubble shown must not stay.
        panel.Video().SetText("");
    }

    const bool sellable = IsInfoItemSellable();
    if (sellable)
    {
        panel.Sell().SetValue(GetItemSellPrice(*InfoItem()), CurrencyType::Gold);
    }
    const BoardSelection::Texts texts = GetInfoTexts();
    panel.Show({.info = item && !item->IsBlocked(),
                .undo = HasUndoData(),
                .sell = sellable,
                .video = offer.byVideo && IsRewardedVideoOffered(),
                .diamonds = offer.forDiamonds},
               texts.title, texts.description);
}

void MergeGameAbstract::OnItemInfoButtonClick()
{
    if (const CellAbstract* cell = SelectedCell(); cell && cell->HasItem())
    {
        ShowWinItemInformation(cell->BoardItem());
    }
}

bool MergeGameAbstract::RemoveInfoBubbleByAds(const std::string& prefix)
{
    switch (InfoItem() ? InfoItem()->GetBubbleType() : BubbleType::None)
    {
    case BubbleType::UnlockByAds:
        RemoveBubbleByAds(prefix + "_bubble", {luaApi.get(), &LuaApiAbstract::AdsBubbleItemRemoved});
        return true;
    case BubbleType::UnlockByDiamonds:
        RemoveBubbleByAds(prefix + "_open_bubble", {luaApi.get(), &LuaApiAbstract::OpenBubbleByAds});
        return true;
    case BubbleType::None:
        break;
    }
    return false;
}

BoardSelection::Texts MergeGameAbstract::GetInfoTexts() const
{
    return picked.InfoTexts(*Locale());
}

std::string MergeGameAbstract::DescribePlainItem(const UiBoardItemAbstract& /*item*/, const std::string& nextName) const
{
    return nextName.empty() ? Locale()->GetString("ITEM_DESC_MAX_LEVEL")
                            : FArgs(Locale()->GetString("ITEM_DESC_MERGE"), nextName);
}

} // namespace Game::MergeGames::Common
