/*
 * Ties the mark on a card view to the badge named after its item. AssignItem moves the
 * registration from the old name to the new one, and an empty name means that there is no stored
 * badge behind the mark.
 */
#include "game/merge/collections/views/item_card_badge.h"

#include "engine/core/container.h"
#include "game/economy/collection_interfaces.h"
#include "platform/types/type.h"

namespace Game::Collections
{

void ItemCardBadge::Describe(Type<ItemCardBadge>& type)
{
    type.Base<Badge>()
        .Method("AssignItem", &ItemCardBadge::AssignItem)
        .Method("SetVisibility", &ItemCardBadge::SetVisibility)
        .Method("ClickOnPainting", &ItemCardBadge::ClickOnPainting);
}

void ItemCardBadge::RegisterInHandler()
{
    // Only fetches the handler. The registration is left to AssignItem, which knows the name.
    badgeHandler = Container::Get<UI::Badges::IBadgeHandler>();
}

void ItemCardBadge::AssignItem(const ICollectionItem* item)
{
    // Must happen before SetBadgeName, while the badge still has the name it was registered under.
    if (badgeHandler && !BadgeName().empty())
    {
        badgeHandler->UnregisterBadge(*this);
    }
    SetBadgeName(item ? item->Name() : std::string());
    SetDefaultState();
    if (badgeHandler && item)
    {
        badgeHandler->RegisterBadge(*this);
    }
}

void ItemCardBadge::OnStatusChanged()
{
    // The listener is told in either case, while the base class only hears of a badge that has a
    // name.
    onStatusChanged(GetValue() > 0);
    if (!BadgeName().empty())
    {
        Badge::OnStatusChanged();
    }
}

} // namespace Game::Collections
