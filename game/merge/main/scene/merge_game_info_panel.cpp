// The panel under the board, and the window about an item.

#include "engine/ui/windows/i_windows_manager.h"
#include "game/merge/common/scene/merge_items_controller.h"
#include "game/merge/main/emitters/emitter.h"
#include "game/merge/main/merge_game_settings.h"
#include "game/merge/main/scene/lua_api.h"
#include "game/merge/main/scene/merge_game_scene.h"
#include "game/ui/hud/currency_buttons.h"

#include <algorithm>

namespace Game::MergeGames::MergeGame
{

using namespace Common;

void MergeGameScene::SetUpInfoPanel()
{
    btnUndoButton->SetText(Locale()->GetString("BTN_UNDO"));
    btnSellItem->SetText(Locale()->GetString("BTN_SELL"));

    btnItemInfo->OnClick.AddListener(this, &MergeGameScene::OnItemInfoButtonClick);
    btnSellItem->OnClick.AddListener(this, &MergeGameScene::OnClickSellItem);
    btnRemoveBubbleAds->OnClick.AddListener(this, &MergeGameScene::OnClickRemoveBubbleByAds);
    btnRemoveBubble->OnClick.AddListener(this, &MergeGameScene::OnClickRemoveBubble);
    btnUndoButton->OnClick.AddListener(this, &MergeGameScene::OnClickUndoButton);
}

void MergeGameScene::ShowCellInfo()
{
    const BubbleType bubble = infoItem ? infoItem->GetBubbleType() : BubbleType::None;
    const bool opensForDiamonds = bubble == BubbleType::UnlockByDiamonds;
    const int bubblePrice = opensForDiamonds ? Script().GetRemoveBubblePrice(Level(), *infoItem) : 0;
    const bool opensForVideo =
        bubble == BubbleType::UnlockByAds || (opensForDiamonds && luaApi->CanOpenBubbleByAds(bubblePrice));
    const bool sellable = IsInfoItemSellable();

    btnItemInfo->GetNode().SetActive(infoItem && !infoItem->IsBlocked());
    btnUndoButton->GetNode().SetActive(HasUndoData());
    btnSellItem->GetNode().SetActive(sellable);
    btnRemoveBubble->GetNode().SetActive(opensForDiamonds);
    btnRemoveBubbleAds->GetNode().SetActive(opensForVideo && IsRewardedVideoOffered());
    buttonsSection->SetActive(
        std::ranges::any_of(buttonSectionItems, [](const Ref<Node>& button) { return button->ActiveSelf(); }));

    if (opensForDiamonds)
    {
        btnRemoveBubble->SetValue(bubblePrice, CurrencyType::Diamonds);
    }
    if (sellable)
    {
        btnSellItem->SetValue(GetItemSellPrice(*infoItem), CurrencyType::Gold);
    }
    if (infoItem)
    {
        UpdateBubbleTime(*infoItem);
    }

    const ItemTexts texts = GetInfoTexts();
    itemInfo->SetText(texts.title);
    itemDesc->SetText(texts.description);
    itemDesc->GetNode().SetActive(!texts.description.empty());
    if (nothingSelected)
    {
        nothingSelected->SetActive(texts.title.empty());
    }
}

void MergeGameScene::UpdateBubbleTime(const UiBoardItemAbstract& item)
{
    if (item.InBubble())
    {
        const std::string timeLeft = MergeItemsController::GetLocalizedTime(item.BubbleEndTime());
        btnRemoveBubble->SetText(timeLeft);
        btnRemoveBubbleAds->SetText(timeLeft);
    }
}

void MergeGameScene::OnItemInfoButtonClick()
{
    if (const CellAbstract* cell = SelectedCell(); cell && cell->HasItem())
    {
        ShowWinItemInformation(cell->BoardItem());
    }
}

void MergeGameScene::ShowWinItemInformation(const IBoardItem& item)
{
    WindowAbstract* window =
        windowsManager->OpenWindow("WinItemInformation", {Locale(), &item, settings, itemsPropertiesStorage});
    if (!window)
    {
        return;
    }

    // The emitters that the item comes from shine through the window's shade.
    std::vector<Ref<Node>> copies;
    for (const Emitter* emitter : LevelEmitters())
    {
        if (emitter->Config().LeadsTo(item))
        {
            copies.emplace_back(
                &Emitter::CreateCopy(emitter->GetRectTransform(), *canvas, *windowsManager->GetCanvas()));
        }
    }
    window->onClosed = [copies] {
        for (const Ref<Node>& copy : copies)
        {
            if (copy)
            {
                copy->Destroy();
            }
        }
    };
}

void MergeGameScene::OnClickRemoveBubble()
{
    // The view is empty while a dropped item lands, and may hold another by the time the payment is through.
    const bool isShown = infoItem && infoItem->IsActive();
    const auto item = isShown ? BoardItem::TryCreate(infoItem->Key(), settings->ChainsInfo()) : std::nullopt;
    if (!item)
    {
        return;
    }
    const int price = Script().GetRemoveBubblePrice(Level(), *item);
    RemoveBubbleByDiamonds(
        price, "bubble_purchased",
        {this, [this, item, price] { analytics->BubblePurchased(*item, CurrencyType::Diamonds, price); }});
}

void MergeGameScene::OnClickRemoveBubbleByAds()
{
    switch (infoItem ? infoItem->GetBubbleType() : BubbleType::None)
    {
    case BubbleType::UnlockByAds:
        RemoveBubbleByAds("mg_bubble", {luaApi.get(), &LuaApiAbstract::AdsBubbleItemRemoved});
        break;
    case BubbleType::UnlockByDiamonds:
        RemoveBubbleByAds("mg_open_bubble", {luaApi.get(), &LuaApiAbstract::OpenBubbleByAds});
        break;
    case BubbleType::None:
        break;
    }
}

} // namespace Game::MergeGames::MergeGame
