// The panel under the board, its unlocks for diamonds and videos, and the window about an item.

#include "engine/core/text/text_utils.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/ui/widgets/orvel_text_button.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/scene/merge_items_controller.h"
#include "game/merge/events/board.h"
#include "game/merge/events/emitter.h"
#include "game/merge/events/lua_api.h"
#include "game/merge/events/merge_event_scene.h"
#include "game/merge/events/merge_event_settings.h"
#include "game/ui/hud/currency_buttons.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"

#include <algorithm>

namespace Game::MergeGames::MergeEvent1
{

using namespace Common;

void MergeEventSceneAbstract::SetUpInfoPanel()
{
    panel.SetUp(Locale()->GetString("BTN_UNDO"), Locale()->GetString("BTN_SELL"),
                {.info = {this, &MergeEventSceneAbstract::OnItemInfoButtonClick},
                 .sell = {this, &MergeEventSceneAbstract::OnClickSellItem},
                 .undo = {this, &MergeEventSceneAbstract::OnClickUndoButton},
                 .video = {this, &MergeEventSceneAbstract::OnClickUnlockByAds},
                 .diamonds = {this, &MergeEventSceneAbstract::OnClickUnlock}});
}

bool MergeEventSceneAbstract::AllowsSale(const UiBoardItemAbstract& item) const
{
    // An emitter sells only when its configuration says so, and no item of a chain with emitters sells at all.
    const auto* eventItem = dynamic_cast<const UiBoardItem*>(&item);
    const Emitter* emitter = eventItem ? eventItem->GetEmitter() : nullptr;
    // Config() is used unchecked, which holds as long as GetEmitter gives null for an item without
    // a configuration.
    if (emitter && !emitter->Config()->SellFlag)
    {
        return false;
    }
    // The test looks at the chain and not the level, so it also stops the low levels that cannot
    // drop anything yet.
    return !Settings().EmitterTypes().contains(item.Type());
}

void MergeEventSceneAbstract::ShowCellInfo()
{
    ShowInfoPanel(panel);
}

int MergeEventSceneAbstract::GetRemoveBubblePrice(const UiBoardItemAbstract& item) const
{
    return Script().GetRemoveBubblePrice(item);
}

BoardSelection::UnlockOffer MergeEventSceneAbstract::OfferUnlock(const UiBoardItemAbstract& item) const
{
    // A locked emitter skips the rest of its charge for diamonds, or charges for a video when the script grants any.
    const auto* emitterItem = dynamic_cast<const UiBoardItem*>(&item);
    const Emitter* emitter = emitterItem ? emitterItem->GetEmitter() : nullptr;
    if (!emitter || !emitter->Locked())
    {
        // An empty offer stands for no unlock: the item is plain, or its emitter can still drop.
        return {};
    }
    // The video is offered only for a count above 0, while diamonds are offered for every locked
    // emitter at the price of the seconds left.
    return {.byVideo = Script().GetUnlockEmitterItemCountByAds(*emitterItem) > 0,
            .forDiamonds = true,
            .price = Script().GetUnlockEmitterPrice(*emitterItem),
            .caption = LocaleManager::Instance()->GetString("common", "BTN_SKIP")};
}

// An empty nextName marks the top level, which has its own texts because there is no next item to
// name. Together with the lock this makes four texts for emitters.
std::string MergeEventSceneAbstract::DescribePlainItem(const UiBoardItemAbstract& item, const std::string& nextName,
                                                       const LocaleGroup& texts) const
{
    const auto* eventItem = dynamic_cast<const UiBoardItem*>(&item);
    const Emitter* emitter = eventItem ? eventItem->GetEmitter() : nullptr;
    if (!emitter)
    {
        return BoardSelection::DescribeMerge(nextName, texts);
    }
    if (emitter->Locked())
    {
        return nextName.empty() ? texts.GetString("ITEM_DESC_LOCKED_EMITTER_MAX_LEVEL")
                                : TextUtils::FArgs(texts.GetString("ITEM_DESC_LOCKED_EMITTER"), nextName);
    }
    return nextName.empty() ? texts.GetString("ITEM_DESC_EMITTER_MAX_LEVEL")
                            : TextUtils::FArgs(texts.GetString("ITEM_DESC_EMITTER"), nextName);
}

void MergeEventSceneAbstract::UpdateBubbleTime(const UiBoardItemAbstract& item)
{
    panel.ShowBubbleTime(item);
}

void MergeEventSceneAbstract::UpdateEmitterTextInfo()
{
    if (InfoEmitterItem())
    {
        // The price is asked for anew each time, since the remaining seconds that it is based on
        // keep falling.
        btnDiamonds->SetValue(GetUnlockPrice(), CurrencyType::Diamonds);
    }
}

// Gives 0 when there is nothing to buy, which OnClickUnlock takes as a reason to stop.
int MergeEventSceneAbstract::GetUnlockPrice() const
{
    if (!InfoItem())
    {
        return 0;
    }
    // The bubble comes first: an emitter inside one is quoted the price of the bubble, not that of
    // its charge.
    if (InfoItem()->GetBubbleType() == BubbleType::UnlockByDiamonds)
    {
        return GetRemoveBubblePrice(*InfoItem());
    }
    const UiBoardItem* emitterItem = InfoEmitterItem();
    return emitterItem && emitterItem->GetEmitter()->Locked() ? Script().GetUnlockEmitterPrice(*emitterItem) : 0;
}

void MergeEventSceneAbstract::OnBubbleBought(const UiBoardItemAbstract& item, int price)
{
    analytics->BubblePurchased(item, CurrencyType::Diamonds, price);
}

void MergeEventSceneAbstract::OnClickUnlock()
{
    // Worked out at the click rather than read from the button, so the player pays for the seconds
    // that remain now.
    const int price = GetUnlockPrice();
    // This also covers an empty selection, so InfoItem() is not null below.
    if (price == 0)
    {
        return;
    }
    // Keeps the order of GetUnlockPrice. If the emitter were tried first, a bubble's price would
    // be paid for a charge.
    if (InfoItem()->InBubble())
    {
        RemoveBubbleByDiamonds();
        return;
    }
    if (UiBoardItem* emitterItem = InfoEmitterItem())
    {
        UnlockEmitter(*emitterItem, price);
    }
}

void MergeEventSceneAbstract::OnClickUnlockByAds()
{
    // True means that the click was spent on a bubble, so one click does not start a second video
    // for the emitter.
    if (RemoveInfoBubbleByAds(EventPrefix()))
    {
        return;
    }
    UiBoardItem* emitterItem = InfoEmitterItem();
    if (emitterItem && emitterItem->GetEmitter()->Locked())
    {
        UnlockEmitterByAds(*emitterItem);
    }
}

// Finds the emitters from which the item can be had and opens the window with their keys. The
// window opens even when there are none.
void MergeEventSceneAbstract::ShowWinItemInformation(const IBoardItem& item)
{
    std::vector<MergeGame::BoardItem> sources;
    for (const auto& [key, config] : Settings().Emitters())
    {
        const bool drops = std::ranges::any_of(config->Items, [&item](const MergeGame::BoardItem& drop) {
            // A lower level counts because it can be merged up. For an item of level 4, an emitter
            // dropping levels 1 and 2 of its chain is a source, and one dropping only level 5 is
            // not.
            return drop.Type() == item.Type() && drop.Level() <= item.Level();
        });
        // A configuration whose own key did not parse has no emitter item to show. Each of the
        // others is added once, however many of its drops match.
        if (drops && config->EmitterItem)
        {
            sources.push_back(*config->EmitterItem);
        }
    }
    // Sorted as items, so the list does not depend on the order in which the settings hold their
    // emitters.
    std::ranges::sort(sources, [](const MergeGame::BoardItem& a, const MergeGame::BoardItem& b) {
        return MergeGame::BoardItem::Compare(a, b) < 0;
    });
    std::vector<std::string> keys;
    std::ranges::transform(sources, std::back_inserter(keys), &MergeGame::BoardItem::ToString);
    WindowsManager()->OpenWindow("WinItemInformation",
                                 {Locale(), &item, BoardSettings(), ItemsProperties(), Value::From(keys)});
}

} // namespace Game::MergeGames::MergeEvent1
