#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/objects/component.h"

namespace Platform
{
class Button;
}

namespace Game::MergeGames::MergeGame
{

/// The button that opens the inventory, and on which an item is dropped to store it.
class InventoryButton final : public Component
{
public:
    static void Describe(Type<InventoryButton>& type);

    void Setup(Callback<void()> onClickAction);
    /// The mark says that a task wants one of the stored items.
    void SetTaskMark(bool flag) { taskMark->SetActive(flag); }
    /// Only the button's own node counts, not its children.
    bool TryPutItem(const Node* entered) const;
    void Click() { onClick(); }

private:
    Ref<Button> btnInventory;
    Ref<Node> taskMark;
    Callback<void()> onClick;
};

} // namespace Game::MergeGames::MergeGame
