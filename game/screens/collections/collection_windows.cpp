/*
 * Shows a collection's cards, one card in detail, and the notice of a completed collection.
 * WinCollection fills its fixed card views and opens WinCollectionItem for a tapped card. The
 * badges of the cards are keyed by item name and cleared through ClearBadge, either when a card's
 * detail window closes or for all views when the collection window does.
 */
#include "game/screens/collections/collection_windows.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/media/audio/sound_player.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/merge/collections/views/collection_icon.h"
#include "game/merge/collections/views/collection_item_view.h"
#include "game/ui/rewards/rewards_panel.h"
#include "platform/types/references.h"
#include "platform/types/type.h"

namespace Game::Windows
{

using Collections::CollectionItemView;
using Collections::ICollection;
using Collections::ICollectionItem;

// The three windows below inherit this, so each of them asks for the same sprites.
std::vector<ResourceSystem::ResourceLoadTask> UsesCollectionSprites::GetResourcesForLoading()
{
    return {{ResourceSystem::ResourceType::UISprite, "collections_common", this}};
}

void WinCollection::Describe(Type<WinCollection>& type)
{
    type.Base<WindowAbstract>()
        .Field("rewardPanel", &WinCollection::rewardPanel)
        .Field("rewardText", &WinCollection::rewardText)
        .Field("rewardContent", &WinCollection::rewardContent)
        .Field("itemViews", &WinCollection::itemViews);
    References::Required(type, {"titleText"});
}

void WinCollection::Initialize(const WindowArgs& args)
{
    const auto collection = args[0].Get<Ref<ICollection>>();
    badgeHandler = Container::Get<UI::Badges::IBadgeHandler>();
    SetTitleText(collection->Caption());

    rewardText->SetText(Locale()->GetString(collection->Completed() ? "COMPLETE_CAPTION" : "REWARD_CAPTION"));
    rewardContent->SetActive(!collection->Completed());
    // The reward is read only while it can still be earned; a completed collection shows just the
    // caption.
    if (!collection->Completed())
    {
        rewardPanel->AddReward(*collection->Reward());
    }

    const auto& cards = collection->Items();
    // A mismatch is logged but not fatal, as the loop stops at the shorter list. With 9 cards and
    // 8 views the last card is left out; with 8 cards and 9 views the last view gets neither an
    // item nor a click handler.
    if (cards.size() != itemViews.size())
    {
        ConsoleLogger(typeid(*this)).Error("Items count not equal with 'itemViews' count! ");
    }
    for (std::size_t slot = 0; slot < std::min(cards.size(), itemViews.size()); ++slot)
    {
        itemViews[slot]->SetItem(*cards[slot], CollectionItemView::Mode::List);
        itemViews[slot]->onClick = {this, &WinCollection::OnItemClick};
    }
}

void WinCollection::OnItemClick(CollectionItemView& view)
{
    // Relies on the item being set, which holds because Initialize gives the handler only to views
    // that it has filled. Cards not yet opened have no detail to show.
    if (!view.Item()->Opened())
    {
        return;
    }
    if (auto* window = WindowsManager()->OpenWindow<WinCollectionItem>({view.Item()}))
    {
        // The badge goes when the detail window closes, not when it opens. If no window could be
        // opened, it stays until OnClose.
        window->onClosed = {this, [this, &view] { ClearBadge(view); }};
    }
}

void WinCollection::ClearBadge(const CollectionItemView& view)
{
    // Views left over by a count mismatch have no item, and OnClose passes them in too.
    if (badgeHandler && view.Item())
    {
        badgeHandler->SetBadgeStatus(view.Item()->Name(), 0);
    }
}

void WinCollection::OnClose(bool forced)
{
    {
        // Groups the badge changes of all cards into one transaction. The inner block ends it
        // before the base class goes on with closing.
        const TransactionScope transaction;
        for (const auto& view : itemViews)
        {
            ClearBadge(*view);
        }
    }
    WindowAbstract::OnClose(forced);
}

void WinCollectionItem::Describe(Type<WinCollectionItem>& type)
{
    type.Base<WindowAbstract>().Field("itemView", &WinCollectionItem::itemView);
}

void WinCollectionItem::Initialize(const WindowArgs& args)
{
    itemView->SetItem(*args[0].Get<Ref<ICollectionItem>>(), CollectionItemView::Mode::Detail);
}

void WinCollectionCompleted::Describe(Type<WinCollectionCompleted>& type)
{
    type.Base<WinReward>().Field("collectionIcon", &WinCollectionCompleted::collectionIcon);
    References::Optional(type, {"msgText"});
}

void WinCollectionCompleted::Initialize(const WindowArgs& args)
{
    const auto collection = args[0].Get<Ref<ICollection>>();
    collectionIcon->SetCollection(*collection, true);
    SetReward(collection->Reward());
    DisableAnimation();
    Audio::SoundPlayer::PlayOnce("common:collection_completed");
}

} // namespace Game::Windows
