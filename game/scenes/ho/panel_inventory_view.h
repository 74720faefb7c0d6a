#pragma once

#include "engine/scenes/inventory/inventory_view.h"
#include "engine/scenes/tasks/task_panel.h"

#include <memory>

namespace Game
{
class GamePanel;

/// The quest inventory in the slots of the panel's content "inventory". A tap on a slot puts its item on the cursor
/// until the next tap; a drag carries it until the finger lifts, and then asks OnEndDragItemInInventory what to do.
class PanelInventoryView final : public IInventoryView
{
public:
    static void Describe(Type<PanelInventoryView>& type);

    explicit PanelInventoryView(GamePanel& panel);
    ~PanelInventoryView() override;

    /// Shows the inventory's items from the first, as many as there are slots.
    void Refresh();

    void ReturnToInventoryItemOnCursor(bool onlyItemsFromInventory = false, bool playReturnSound = true) override;
    IInventoryItem* GetItemUnderCursor() const override;
    void RemoveSelectedItem() override;
    bool Active() const override;
    void SetActive(bool value) override;
    bool HasSelectedInventoryItem() const override { return selected != nullptr; }
    bool HasItemSelectedByClick() const override { return selected && selectedByClick; }
    void SetCaptionTextPosition(Vector2 position) override;
    void SkipSelection() override;

private:
    std::vector<TaskSystem::PanelInventoryItem*> Slots() const;
    void Select(TaskSystem::PanelInventoryItem* slot, bool byClick);
    void OnSlotClick(TaskSystem::PanelInventoryItem* slot, PointerEvent* event);
    void OnSlotBeginDrag(TaskSystem::PanelInventoryItem* slot, PointerEvent* event);
    void OnSlotEndDrag(TaskSystem::PanelInventoryItem* slot, PointerEvent* event);

    Ref<GamePanel> panel;
    std::shared_ptr<TaskSystem::PanelInventoryItemEvents> events;
    std::shared_ptr<IInventoryItem> selected;
    bool selectedByClick = false;
};
} // namespace Game
