/*
 * Shows the stored items as rows of cells that are used again for other slots. Initialize connects
 * a row's callbacks and adds listeners, so it belongs once to each row; Setup may then run any
 * number of times to show another range of slots. A tap travels the other way: the cell reports
 * the slot index that the last Setup gave it, and the info button reports the key of the item that
 * it shows now.
 */
#include "game/merge/main/inventory/inventory_views.h"

#include "game/ui/hud/currency_buttons.h"

#include <algorithm>

namespace Game::MergeGames::MergeGame
{

void InventoryItem::Describe(Platform::Type<InventoryItem>& type)
{
    type.Base<BaseBoardItem>()
        .Field("taskMark", &InventoryItem::taskMark)
        .Field("btnInfo", &InventoryItem::btnInfo)
        .Property("TaskMark", &InventoryItem::TaskMark);
}

void InventoryItem::Setup(const Common::MergeGameSettingsAbstract& boardSettings, ItemKeyCallback onClickInfo)
{
    Setup(boardSettings);
    // The key is read at the tap, not captured here, because the cell is given other items later.
    btnInfo->OnClick.AddListener(this, [this, onClickInfo] { onClickInfo(Key()); });
}

void InventoryItem::Hide()
{
    BaseBoardItem::Hide();
    // TaskMark reads the mark's own flag, so without this a hidden item would still report the
    // mark of the item before it.
    SetTaskMark(false);
}

void InventoryCell::Describe(Type<InventoryCell>& type)
{
    type.Base<Component>()
        .Field("item", &InventoryCell::item)
        .Property("Item", &InventoryCell::Item)
        .Property("Index", &InventoryCell::Index);
}

void InventoryCell::Initialize(SlotCallback onClickAction, ItemKeyCallback onClickInfo,
                               const Common::MergeGameSettingsAbstract& settings)
{
    onClick = std::move(onClickAction);
    item->Setup(settings, std::move(onClickInfo));
}

void InventoryCell::OnPointerClick(PointerEvent& /*event*/)
{
    // Row setup hides the item of a cell that has no slot, so NoSlot is not reported as a tapped
    // slot.
    if (item->IsActive())
    {
        onClick(index);
    }
}

void InventoryRow::Describe(Type<InventoryRow>& type)
{
    type.Base<UiComponent>()
        .Field("items", &InventoryRow::items)
        .Field("buyPanel", &InventoryRow::buyPanel)
        .Field("btnBuySlot1", &InventoryRow::btnBuySlot1)
        .Field("btnBuySlot2", &InventoryRow::btnBuySlot2);
}

void InventoryRow::Initialize(const Common::MergeGameSettingsAbstract& settings, const SlotCallback& onClick,
                              const Callback<void()>& onClickBuySlot, const ItemKeyCallback& onClickInfo)
{
    for (const auto& cell : items)
    {
        cell->Initialize(onClick, onClickInfo, settings);
    }
    // Without a callback the buy buttons simply get no listener.
    if (onClickBuySlot)
    {
        btnBuySlot1->OnClick.AddListener(onClickBuySlot);
        btnBuySlot2->OnClick.AddListener(onClickBuySlot);
    }
}

void InventoryRow::Setup(int startIndex, const std::vector<std::string>& slots,
                         const std::set<std::string>& lockedItems, int slotPrice)
{
    // With 4 cells in a row and 6 slots, the row that starts at 4 has two spare places and shows
    // the offer. With 8 slots that row is full, and the offer moves to the row that starts at 8,
    // where no cell is visible.
    const bool hasSparePlace = startIndex + ItemsCount() > std::ssize(slots);
    buyPanel->SetActive(hasSparePlace);
    if (hasSparePlace)
    {
        btnBuySlot2->SetValue(slotPrice, CurrencyType::Gold);
    }

    auto slot = static_cast<std::size_t>(startIndex);
    for (const auto& cell : items)
    {
        const bool exists = slot < slots.size();
        cell->SetIndex(exists ? static_cast<int>(slot) : InventoryCell::NoSlot);
        cell->SetVisible(exists);
        if (exists && !slots[slot].empty())
        {
            cell->Item().AssignKey(slots[slot]);
            // The match is by key, so every slot that holds a wanted key is marked, duplicates
            // included.
            cell->Item().SetTaskMark(lockedItems.contains(slots[slot]));
        }
        else
        {
            cell->Item().Hide();
        }
        ++slot;
    }
}

void InventoryScrollView::Describe(Type<InventoryScrollView>& type)
{
    type.Base<DelegatedScrollView<InventoryRow>>();
}

float InventoryScrollView::GetCenteredPositionByIndex(int index) const
{
    // With 10 rows of which 4 fit, row 5 is centred when 3.5 rows are scrolled away. The travel is
    // 6 rows, so the result is 1 - 3.5 / 6, about 0.42. Row 0 is clamped to the top and gives 1.
    const float firstShown = std::max(static_cast<float>(index) + 0.5f - viewPortCapacity / 2, 0.f);
    const float travel = static_cast<float>(ListSize()) - viewPortCapacity;
    // This also covers a list that fits the view whole: its travel is 0 or less, and the division
    // is not reached.
    return firstShown >= travel ? 0 : 1 - firstShown / travel;
}

} // namespace Game::MergeGames::MergeGame
