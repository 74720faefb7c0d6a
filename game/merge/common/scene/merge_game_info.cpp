// The selection, and what the info panel says about an item.

#include "engine/core/text/text_utils.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/locale/locale_manager.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/common/views/ui_helper.h"
#include "game/ui/hud/currency_buttons.h"

namespace Game::MergeGames::Common
{

using TextUtils::FArgs;

void MergeGameAbstract::SelectCell(CellAbstract* cell, bool animated)
{
    if (cell == selectedCell)
    {
        return;
    }
    Node& frame = selection->GetNode();
    if (cell)
    {
        frame.SetPosition(UiHelper::WorldCentre(cell->GetRectTransform()));
    }
    if (cell && animated)
    {
        itemsAnimator->Selection(frame);
    }
    frame.SetActive(cell != nullptr);
    SkipUndoCell();
    selectedCell = cell;
}

void MergeGameAbstract::UpdateCellInfo(UiBoardItemAbstract* item)
{
    infoItem = item && item->IsActive() ? item : nullptr;
    if (!infoItem || ChainOf(*infoItem))
    {
        ShowCellInfo();
    }
}

void MergeGameAbstract::SkipSelectedCell()
{
    SelectCell(nullptr);
    UpdateCellInfo(nullptr);
}

bool MergeGameAbstract::IsInfoItemSellable() const
{
    const BaseChainInfo* chain = infoItem ? ChainOf(*infoItem) : nullptr;
    return chain && chain->GetChainType() == ChainType::Item && infoItem->IsUsable() && !HasUndoData();
}

void MergeGameAbstract::ShowInfoPanel(BoardInfoPanel& panel, bool byVideo, bool forDiamonds)
{
    const bool sellable = IsInfoItemSellable();
    if (sellable)
    {
        panel.Sell().SetValue(GetItemSellPrice(*infoItem), CurrencyType::Gold);
    }
    const ItemTexts texts = GetInfoTexts();
    panel.Show({.info = infoItem && !infoItem->IsBlocked(),
                .undo = HasUndoData(),
                .sell = sellable,
                .video = byVideo && IsRewardedVideoOffered(),
                .diamonds = forDiamonds},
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
    switch (infoItem ? infoItem->GetBubbleType() : BubbleType::None)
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

MergeGameAbstract::ItemTexts MergeGameAbstract::GetInfoTexts() const
{
    const LocaleGroup& texts = *Locale();
    const BaseChainInfo* chain = infoItem ? ChainOf(*infoItem) : nullptr;
    if (!chain)
    {
        return {HasUndoData() ? texts.GetString("ITEM_UNDO") : "", ""};
    }
    if (!infoItem->IsBlocked())
    {
        return {GetItemTitle(*infoItem, *chain), GetItemDescription(*infoItem, *chain)};
    }

    const int level = infoItem->BlockLevel();
    return {texts.GetString("ITEM_INFO_BLOCKER"), level == BlockerInfo::OpenedByMerge
                                                      ? texts.GetString("ITEM_DESC_BLOCKER")
                                                      : FArgs(texts.GetString("ITEM_DESC_BLOCKER_LEVEL"), level)};
}

std::string MergeGameAbstract::GetItemTitle(const UiBoardItemAbstract& item, const BaseChainInfo& chain) const
{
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

    const LocaleGroup& texts = *Locale();
    const std::string levelText = chain.MaxLevel() > 1 ? FArgs(texts.GetString("ITEM_INFO_LEVEL"), item.Level()) : "";
    return FArgs(texts.GetString(format), texts.GetString(chain.GetItemLocaleKey(item.Level())), levelText);
}

std::string MergeGameAbstract::GetItemDescription(const UiBoardItemAbstract& item, const BaseChainInfo& chain) const
{
    const LocaleGroup& texts = *Locale();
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

    const bool atTop = item.Level() >= chain.MaxLevel();
    const std::string next = atTop ? "" : texts.GetString(chain.GetItemLocaleKey(item.Level() + 1));
    if (chain.GetChainType() == ChainType::Item)
    {
        return DescribePlainItem(item, next);
    }
    if (chain.GetChainType() == ChainType::Box)
    {
        return atTop ? texts.GetString("ITEM_DESC_BOX_MAX") : FArgs(texts.GetString("ITEM_DESC_BOX"), next);
    }

    const std::int64_t amount = luaApi->GetCurrencyValue(item.Type(), item.Level());
    const std::string currencyName =
        LocaleManager::Instance()->GetString("common", Format("CURRENCY_{0}_{1}", chain.LocaleResourceId(),
                                                              TextUtils::GetPluralIndex(static_cast<int>(amount))));
    return FArgs(texts.GetString(atTop ? "ITEM_DESC_CURRENCY_MAX" : "ITEM_DESC_CURRENCY"), amount, currencyName, next);
}

std::string MergeGameAbstract::DescribePlainItem(const UiBoardItemAbstract& /*item*/, const std::string& nextName) const
{
    return nextName.empty() ? Locale()->GetString("ITEM_DESC_MAX_LEVEL")
                            : FArgs(Locale()->GetString("ITEM_DESC_MERGE"), nextName);
}

} // namespace Game::MergeGames::Common
