#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/math/vector.h"

#include <string>

namespace OrvelEngine
{
class IInventoryItem;

/// Shows the quest inventory on screen. A location that has one gives it from LocationScene::InventoryView.
class IInventoryView : public virtual Object
{
public:
    virtual void ReturnToInventoryItemOnCursor(bool onlyItemsFromInventory = false, bool playReturnSound = true) = 0;
    virtual IInventoryItem* GetItemUnderCursor() const = 0;
    virtual void RemoveSelectedItem() = 0;
    virtual bool Active() const = 0;
    virtual void SetActive(bool value) = 0;
    virtual bool HasSelectedInventoryItem() const = 0;
    /// The selected item was taken by a click rather than by a drag.
    virtual bool HasItemSelectedByClick() const = 0;
    virtual void SetCaptionTextPosition(Vector2 position) = 0;
    virtual void SkipSelection() = 0;

    Callback<void()> OnDragBeginItemFromInventory;
    Callback<void()> OnDrageEndItemFromInventory;
    Callback<void(IInventoryItem*)> OnEndDragItemInInventory;
    Callback<std::string(IInventoryItem*)> ItemTakeSoundKey;
    Callback<std::string(IInventoryItem*)> ItemPutSoundKey;
};
} // namespace OrvelEngine
