/*
 * Tracks two things that can differ: the selected cell under its frame, and the item that the info
 * panel describes. `ShowInfo` stores the item and hands over to the board's `ShowCellInfo`;
 * `ShowPanel` then turns the stored item into buttons, prices and texts. With no item stored, the
 * panel falls back to the offer to undo the last sale, so the sale's record is read here as well
 * as dropped. Chain type and item state choose the wording, and the hooks supply what differs
 * between boards.
 */
#include "game/merge/common/scene/board_selection.h"

#include "engine/core/text/text_utils.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/ui/widgets/orvel_text_button.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/board_info_panel.h"
#include "game/merge/common/scene/board_sale.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/views/ui_helper.h"
#include "game/ui/hud/currency_buttons.h"

namespace Game::MergeGames::Common
{

using TextUtils::FArgs;

void BoardSelection::Select(CellAbstract* cell, bool animated)
{
    Node& frame = uses.frame->GetNode();
    // Selecting the same cell again returns before `Forget`, so the undo record outlives it. After
    // a sale nothing is selected, and selecting nothing once more keeps the undo on offer.
    if (cell == selected)
    {
        // The frame also goes when the selected cell has gone.
        if (!cell)
        {
            frame.SetActive(false);
        }
        return;
    }
    if (cell)
    {
        // The frame is moved before it is made active, so that it does not show over the previous
        // cell.
        frame.SetPosition(UiHelper::WorldCentre(cell->GetRectTransform()));
    }
    if (cell && animated)
    {
        uses.animator->Selection(frame);
    }
    frame.SetActive(cell != nullptr);
    uses.sale.Forget();
    selected = cell;
}

void BoardSelection::ShowInfo(UiBoardItemAbstract* item)
{
    // A hidden item counts as none, so the panel can then show the undo text instead.
    infoItem = item && item->IsActive() ? item : nullptr;
    if (!infoItem || uses.scene.ChainOf(*infoItem))
    {
        uses.hooks.ShowCellInfo();
    }
}

BoardSelection::Texts BoardSelection::InfoTexts(const LocaleGroup& texts) const
{
    const BaseChainInfo* chain = infoItem ? uses.scene.ChainOf(*infoItem) : nullptr;
    // Covers both no item and an item of an unknown chain. Past this point `infoItem` is set,
    // since the chain was found through it.
    if (!chain)
    {
        return {uses.sale.HasUndoData() ? texts.GetString("ITEM_UNDO") : "", ""};
    }
    if (!infoItem->IsBlocked())
    {
        return {Title(*infoItem, *chain, texts), Description(*infoItem, *chain, texts)};
    }

    const int level = infoItem->BlockLevel();
    return {texts.GetString("ITEM_INFO_BLOCKER"), level == BlockerInfo::OpenedByMerge
                                                      ? texts.GetString("ITEM_DESC_BLOCKER")
                                                      : FArgs(texts.GetString("ITEM_DESC_BLOCKER_LEVEL"), level)};
}

std::string BoardSelection::Title(const UiBoardItemAbstract& item, const BaseChainInfo& chain,
                                  const LocaleGroup& texts) const
{
    // The first state that holds wins, in the order bubble, task, locked. `Description` tests them
    // in the same order, so a marked item in a bubble gets the bubble's title and the bubble's
    // text; change both together.
    const char* format = "ITEM_INFO";
    if (item.InBubble())
    {
        format = "ITEM_INFO_BUBBLE";
    }
    else if (item.TaskMark())
    {
        format = "ITEM_INFO_TASK";
    }
    else if (item.Locked())
    {
        format = "ITEM_INFO_LOCKED";
    }

    // A chain with a single level shows no level in its titles.
    const std::string levelText = chain.MaxLevel() > 1 ? FArgs(texts.GetString("ITEM_INFO_LEVEL"), item.Level()) : "";
    return FArgs(texts.GetString(format), texts.GetString(chain.GetItemLocaleKey(item.Level())), levelText);
}

std::string BoardSelection::Description(const UiBoardItemAbstract& item, const BaseChainInfo& chain,
                                        const LocaleGroup& texts) const
{
    if (item.InBubble())
    {
        return texts.GetString(item.GetBubbleType() == BubbleType::UnlockByAds ? "ITEM_DESC_ADS_BUBBLE"
                                                                               : "ITEM_DESC_BUBBLE");
    }
    if (item.TaskMark())
    {
        return texts.GetString("ITEM_DESC_TASK");
    }
    if (item.Locked())
    {
        return texts.GetString("ITEM_DESC_LOCKED");
    }

    // In a chain of 5 levels, an item of level 4 gets the name of level 5 as `next`; at level 5
    // there is no next name to look up, and the texts for the top level are used.
    const bool atTop = item.Level() >= chain.MaxLevel();
    const std::string next = atTop ? "" : texts.GetString(chain.GetItemLocaleKey(item.Level() + 1));
    if (chain.GetChainType() == ChainType::Item)
    {
        return uses.hooks.DescribePlainItem(item, next, texts);
    }
    if (chain.GetChainType() == ChainType::Box)
    {
        return atTop ? texts.GetString("ITEM_DESC_BOX_MAX") : FArgs(texts.GetString("ITEM_DESC_BOX"), next);
    }

    // What is left here is a currency chain. The amount also picks the plural form of the
    // currency's name.
    const std::int64_t amount = uses.script->GetCurrencyValue(item.Type(), item.Level());
    const std::string currencyName =
        LocaleManager::Instance()->GetString("common", Format("CURRENCY_{0}_{1}", chain.LocaleResourceId(),
                                                              TextUtils::GetPluralIndex(static_cast<int>(amount))));
    return FArgs(texts.GetString(atTop ? "ITEM_DESC_CURRENCY_MAX" : "ITEM_DESC_CURRENCY"), amount, currencyName, next);
}

bool BoardSelection::IsForSale(const UiBoardItemAbstract& item) const
{
    // `ChainOf` may give null, and an item of an unknown chain cannot be sold. The board's own
    // `AllowsSale` is asked last, so it sees only usable items of ordinary chains.
    const BaseChainInfo* chain = uses.scene.ChainOf(item);
    return chain && chain->GetChainType() == ChainType::Item && item.IsUsable() && uses.hooks.AllowsSale(item);
}

bool BoardSelection::InfoItemSellable() const
{
    return infoItem && IsForSale(*infoItem) && !uses.sale.HasUndoData();
}

void BoardSelection::ShowPanel(BoardInfoPanel& panel, const LocaleGroup& texts)
{
    const UiBoardItemAbstract* item = infoItem.Get();
    // Starts with nothing on offer, which is what stays when the panel shows no item.
    UnlockOffer offer;
    if (item && item->InBubble())
    {
        offer.forDiamonds = item->GetBubbleType() == BubbleType::UnlockByDiamonds;
        offer.price = offer.forDiamonds ? uses.hooks.GetRemoveBubblePrice(*item) : 0;
        // A bubble of another kind than diamonds offers a video without asking the script. For a
        // diamond bubble the script decides by the price, so one bubble may offer both ways.
        offer.byVideo = !offer.forDiamonds || uses.script->CanOpenBubbleByAds(offer.price);
    }
    else if (item)
    {
        offer = uses.hooks.OfferUnlock(*item);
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

    // True only when an info item is set, which is why `item` can be read below without a check of
    // its own.
    const bool sellable = InfoItemSellable();
    if (sellable)
    {
        panel.Sell().SetValue(uses.prices.GetItemSellPrice(*item), CurrencyType::Gold);
    }
    const Texts said = InfoTexts(texts);
    panel.Show({.info = item && !item->IsBlocked(),
                .undo = uses.sale.HasUndoData(),
                .sell = sellable,
                .video = offer.byVideo && uses.scene.OffersRewardedVideo(),
                .diamonds = offer.forDiamonds},
               said.title, said.description);
}

std::string BoardSelection::DescribeMerge(const std::string& nextName, const LocaleGroup& texts)
{
    return nextName.empty() ? texts.GetString("ITEM_DESC_MAX_LEVEL")
                            : FArgs(texts.GetString("ITEM_DESC_MERGE"), nextName);
}

std::string BoardSelection::Hooks::DescribePlainItem(const UiBoardItemAbstract& /*item*/, const std::string& nextName,
                                                     const LocaleGroup& texts) const
{
    return DescribeMerge(nextName, texts);
}

} // namespace Game::MergeGames::Common
