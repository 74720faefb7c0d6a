#pragma once

#include "engine/scenes/inventory/inventory_item.h"
#include "platform/core/callback.h"

namespace OrvelEngine
{
enum class CursorOverType
{
    Scene,
    UI,
    Inventory,
};

enum class CursorItemDropTypes
{
    Drop,
    DropToOrigin,
    DropToOriginAsActive,
    DropToOriginAsInactive,
};

/// Carries a scene item or an inventory item under the player's finger.
class IGameCursor : public virtual Object
{
public:
    using PriorityChooser = Callback<InventoryItemChoicePriority(IInventoryItem*)>;

    virtual IInventoryItem* ItemOnCursor() const = 0;
    virtual void SetItem(ISceneItem* sceneItem) = 0;
    virtual void SetItem(IInventoryItem* inventoryItem, bool isActive) = 0;
    virtual void RemoveItem() = 0;

    /// How the cursor asks the location in focus to pick up one of its own items.
    virtual Callback<void(ISceneItem*)> OnSetItemOnCursor() const = 0;
    virtual void SetOnSetItemOnCursor(Callback<void(ISceneItem*)> handler) = 0;
    virtual PriorityChooser OverrideItemOnCursorChoicePriority() const = 0;
    virtual void SetOverrideItemOnCursorChoicePriority(PriorityChooser chooser) = 0;

    virtual bool HasCursorItemFromInventory() const = 0;
    virtual Vector2 Position() const = 0;
    virtual bool HasCursorOver(CursorOverType cursorOverType) const = 0;
};
} // namespace OrvelEngine
