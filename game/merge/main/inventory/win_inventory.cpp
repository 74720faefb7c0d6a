/*
 * Feeds the slot list to a scroll view that asks for rows through two delegates: CreateRow makes
 * and connects one, SetUpRow fills it for a list index. Initialize only stores its arguments; the
 * list gets its size when UpdateCapacity or UpdateItems calls Rebuild. The wanted keys are set
 * once, at opening, while slots and price can change later.
 */
#include "game/merge/main/inventory/win_inventory.h"

#include "game/merge/common/views/ui_helper.h"
#include "game/merge/main/merge_game_settings.h"

namespace Game::Windows
{

void WinInventory::Describe(Type<WinInventory>& type)
{
    type.Base<WindowAbstract>()
        .Field("rowTemplate", &WinInventory::rowTemplate)
        .Field("scrollView", &WinInventory::scrollView);
}

void WinInventory::Initialize(const WindowArgs& args)
{
    // Rebuild divides by this, so the template must have at least one cell.
    itemsInRow = rowTemplate->ItemsCount();
    scrollView->Initialize();
    scrollView->SetDelegates({this, &WinInventory::CreateRow}, {this, &WinInventory::SetUpRow});

    settings = args[0].Get<MergeGames::MergeGame::MergeGameSettings*>();
    items = args[1].Get<std::vector<std::string>>();
    const auto wanted = args[2].Get<std::vector<std::string>>();
    taskItems = {wanted.begin(), wanted.end()};
}

void WinInventory::UpdateCapacity(int price, bool scrollToBottom)
{
    slotPrice = price;
    Rebuild();
    if (scrollToBottom)
    {
        // This comes after Rebuild, since the position depends on the new list size.
        scrollView->SetNormalizedPosition(scrollView->GetCenteredPositionByIndex(scrollView->ListSize() - 1));
    }
}

void WinInventory::UpdateItems(std::vector<std::string> slots)
{
    items = std::move(slots);
    Rebuild();
}

// With 4 cells in a row, 6 slots give 2 rows, and 8 slots give 3, the last one only for the offer.
void WinInventory::Rebuild()
{
    // There is always a place after the last slot, for the offer to buy one more.
    scrollView->SetListSize(static_cast<int>(items.size()) / itemsInRow + 1);
    scrollView->OnRectTransformChanged();
}

WinInventory::InventoryRow* WinInventory::CreateRow(RectTransform& parent)
{
    InventoryRow& row = MergeGames::Common::UiHelper::CreateElementFromTemplate(*rowTemplate, parent.GetNode());
    // The lambdas look up the window's callbacks at the tap, so the opener may set or replace them
    // after the rows are made.
    row.Initialize(*settings, {this, [this](int slot) { OnClickItem(slot); }}, {this, [this] { OnClickBuySlot(); }},
                   {this, [this](const std::string& itemKey) { OnClickInfo(itemKey); }});
    return &row;
}

void WinInventory::SetUpRow(InventoryRow& row, int index)
{
    row.Setup(index * itemsInRow, items, taskItems, slotPrice);
}

} // namespace Game::Windows
