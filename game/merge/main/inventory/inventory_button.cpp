/*
 * Forwards taps on the inventory button to the action given to Setup, and tells by node identity
 * whether an item was dropped on it. Setup stores the action before it subscribes Click, so a tap
 * finds it in place.
 */
#include "game/merge/main/inventory/inventory_button.h"

#include "platform/types/type.h"
#include "platform/ui/controls/button.h"

namespace Game::MergeGames::MergeGame
{

void InventoryButton::Describe(Type<InventoryButton>& type)
{
    type.Base<Component>()
        .Field("btnInventory", &InventoryButton::btnInventory)
        .Field("taskMark", &InventoryButton::taskMark)
        .Method("Click", &InventoryButton::Click);
}

void InventoryButton::Setup(Callback<void()> onClickAction)
{
    onClick = std::move(onClickAction);
    btnInventory->OnClick.AddListener(this, &InventoryButton::Click);
    SetTaskMark(false);
}

bool InventoryButton::TryPutItem(const Node* entered) const
{
    return entered == &btnInventory->GetNode();
}

} // namespace Game::MergeGames::MergeGame
