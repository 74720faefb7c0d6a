#include "game/scenes/ho/panel_inventory_view.h"

#include "engine/media/audio/sound_player.h"
#include "engine/scenes/inventory/inventory.h"
#include "engine/scenes/inventory/inventory_item.h"
#include "game/scenes/ho/game_cursor.h"
#include "game/scenes/ho/game_panel.h"
#include "platform/types/type.h"

namespace Game
{
using TaskSystem::PanelInventoryItem;

void PanelInventoryView::Describe(Type<PanelInventoryView>& type)
{
    using Self = PanelInventoryView;
    type.Base<IInventoryView>()
        .Property("Active", &Self::Active, &Self::SetActive)
        .Property("HasSelectedInventoryItem", &Self::HasSelectedInventoryItem)
        .Property("HasItemSelectedByClick", &Self::HasItemSelectedByClick)
        .Method("Refresh", &Self::Refresh)
        .Method("ReturnToInventoryItemOnCursor", &Self::ReturnToInventoryItemOnCursor, {false, true})
        .Method("RemoveSelectedItem", &Self::RemoveSelectedItem)
        .Method("SkipSelection", &Self::SkipSelection);
}

PanelInventoryView::PanelInventoryView(GamePanel& panel)
    : panel(&panel), events(std::make_shared<TaskSystem::PanelInventoryItemEvents>())
{
    events->OnClickEvent = {this, &PanelInventoryView::OnSlotClick};
    events->OnBeginDragEvent = {this, &PanelInventoryView::OnSlotBeginDrag};
    events->OnEndDragEvent = {this, &PanelInventoryView::OnSlotEndDrag};
    if (InventoryEvents* inventoryEvents = Inventory::Events())
    {
        inventoryEvents->OnAddItem.AddListener(this, [this](const std::string&) { Refresh(); });
        inventoryEvents->OnRemoveItem.AddListener(this, [this](const std::string&, int) { Refresh(); });
    }
}

// The inventory's listeners go with the view, as their owner.
PanelInventoryView::~PanelInventoryView() = default;

std::vector<PanelInventoryItem*> PanelInventoryView::Slots() const
{
    std::vector<PanelInventoryItem*> slots;
    if (panel)
    {
        for (TaskSystem::IPanelItem* item : panel->Items(GamePanel::InventoryContentName))
        {
            if (auto* slot = dynamic_cast<PanelInventoryItem*>(item))
            {
                slots.push_back(slot);
            }
        }
    }
    return slots;
}

void PanelInventoryView::Refresh()
{
    const Inventory* inventory = Inventory::Instance();
    int index = 0;
    for (PanelInventoryItem* slot : Slots())
    {
        Inventory::ItemPtr item = inventory ? inventory->Get(index++) : nullptr;
        if (item)
        {
            item->GenerateResourceKeys();
        }
        slot->SetInventoryItem(item, item ? events : nullptr);
    }
}

void PanelInventoryView::Select(PanelInventoryItem* slot, bool byClick)
{
    const Inventory* inventory = Inventory::Instance();
    IGameCursor* cursor = GameCursor::Instance();
    if (!cursor || !inventory || !slot->InventoryItem())
    {
        return;
    }
    std::shared_ptr<IInventoryItem> item = inventory->Get(slot->InventoryItem()->Name());
    cursor->SetItem(item.get(), true);
    if (!cursor->ItemOnCursor())
    {
        return;
    }
    selected = std::move(item);
    selectedByClick = byClick;
    if (ItemTakeSoundKey)
    {
        Audio::SoundPlayer::PlayOnce(ItemTakeSoundKey(selected.get()));
    }
}

void PanelInventoryView::OnSlotClick(PanelInventoryItem* slot, PointerEvent*)
{
    // A second tap on the item that is carried puts it back.
    const bool same = selected && slot->InventoryItem() && selected->NameEquals(slot->InventoryItem()->Name());
    if (selected)
    {
        ReturnToInventoryItemOnCursor(true, true);
    }
    if (!same)
    {
        Select(slot, true);
    }
}

void PanelInventoryView::OnSlotBeginDrag(PanelInventoryItem* slot, PointerEvent*)
{
    if (selected)
    {
        ReturnToInventoryItemOnCursor(true, false);
    }
    Select(slot, false);
    if (selected && OnDragBeginItemFromInventory)
    {
        OnDragBeginItemFromInventory();
    }
}

void PanelInventoryView::OnSlotEndDrag(PanelInventoryItem*, PointerEvent*)
{
    if (!selected || selectedByClick)
    {
        return;
    }
    const std::shared_ptr<IInventoryItem> item = selected;
    if (OnEndDragItemInInventory)
    {
        OnEndDragItemInInventory(item.get());
    }
    else
    {
        ReturnToInventoryItemOnCursor(true, true);
    }
    if (OnDrageEndItemFromInventory)
    {
        OnDrageEndItemFromInventory();
    }
}

void PanelInventoryView::ReturnToInventoryItemOnCursor(bool onlyItemsFromInventory, bool playReturnSound)
{
    IGameCursor* cursor = GameCursor::Instance();
    if (cursor && cursor->ItemOnCursor() && (!onlyItemsFromInventory || cursor->HasCursorItemFromInventory()))
    {
        cursor->RemoveItem();
        if (playReturnSound && selected && ItemPutSoundKey)
        {
            Audio::SoundPlayer::PlayOnce(ItemPutSoundKey(selected.get()));
        }
    }
    SkipSelection();
}

IInventoryItem* PanelInventoryView::GetItemUnderCursor() const
{
    const IGameCursor* cursor = GameCursor::Instance();
    if (!cursor || !cursor->HasCursorOver(CursorOverType::Inventory))
    {
        return nullptr;
    }
    return selected.get();
}

void PanelInventoryView::RemoveSelectedItem()
{
    if (!selected)
    {
        return;
    }
    const std::string name = selected->Name();
    ReturnToInventoryItemOnCursor(true, false);
    if (Inventory* inventory = Inventory::Instance())
    {
        inventory->Remove(name, true);
    }
}

bool PanelInventoryView::Active() const
{
    const TaskSystem::IPanelContent* content = panel ? panel->GetContent(GamePanel::InventoryContentName) : nullptr;
    return content && content->Active();
}

void PanelInventoryView::SetActive(bool value)
{
    if (panel)
    {
        panel->SetContentActive(GamePanel::InventoryContentName, value);
    }
}

void PanelInventoryView::SetCaptionTextPosition(Vector2 position)
{
    Node* caption = panel ? panel->GetNode().FindDescendant("caption") : nullptr;
    if (caption)
    {
        caption->SetPosition(Vector3(position, caption->Position().z));
    }
}

void PanelInventoryView::SkipSelection()
{
    selected.reset();
    selectedByClick = false;
}
} // namespace Game
