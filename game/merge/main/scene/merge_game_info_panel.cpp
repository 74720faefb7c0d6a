// The panel under the board, and the window about an item.

#include "engine/ui/windows/i_windows_manager.h"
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
    // Undo and sell get their captions here. The two ways to remove a bubble, by video and by
    // diamonds, have separate handlers.
    panel.SetUp(Locale()->GetString("BTN_UNDO"), Locale()->GetString("BTN_SELL"),
                {.info = {this, &MergeGameScene::OnItemInfoButtonClick},
                 .sell = {this, &MergeGameScene::OnClickSellItem},
                 .undo = {this, &MergeGameScene::OnClickUndoButton},
                 .video = {this, &MergeGameScene::OnClickRemoveBubbleByAds},
                 .diamonds = {this, &MergeGameScene::OnClickRemoveBubble}});
}

void MergeGameScene::ShowCellInfo()
{
    ShowInfoPanel(panel);
}

int MergeGameScene::GetRemoveBubblePrice(const UiBoardItemAbstract& item) const
{
    // The script sets the price by the player's level and the item's type and level, so it is
    // asked each time and not stored.
    return Script().GetRemoveBubblePrice(Level(), item);
}

void MergeGameScene::UpdateBubbleTime(const UiBoardItemAbstract& item)
{
    panel.ShowBubbleTime(item);
}

void MergeGameScene::ShowWinItemInformation(const IBoardItem& item)
{
    WindowAbstract* window =
        WindowsManager()->OpenWindow("WinItemInformation", {Locale(), &item, BoardSettings(), ItemsProperties()});
    // The copies below belong to the window, so there is nothing to make without one.
    if (!window)
    {
        return;
    }

    // The emitters that the item comes from shine through the window's shade while it is open.
    for (const Emitter* emitter : LevelEmitters())
    {
        // Only views that the level uses are considered, and several can match, each adding its
        // own copy.
        if (emitter->Config().LeadsTo(item))
        {
            // The copy is made from the board's canvas onto the windows' canvas, while the real
            // emitter stays where it is. Handing it to the window ties it to the time that the
            // window is open.
            window->KeepWhileOpen(
                &Emitter::CreateCopy(emitter->GetRectTransform(), *canvas, *WindowsManager()->GetCanvas()));
        }
    }
}

void MergeGameScene::OnBubbleBought(const UiBoardItemAbstract& item, int price)
{
    // The currency is fixed as diamonds, so this suits only purchases made with them and not
    // removal by video.
    analytics->BubblePurchased(item, CurrencyType::Diamonds, price);
}

void MergeGameScene::OnClickRemoveBubble()
{
    RemoveBubbleByDiamonds();
}

void MergeGameScene::OnClickRemoveBubbleByAds()
{
    RemoveInfoBubbleByAds("mg");
}

} // namespace Game::MergeGames::MergeGame
