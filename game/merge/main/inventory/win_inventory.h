#pragma once

#include "engine/ui/windows/window_abstract.h"
#include "game/merge/main/inventory/inventory_views.h"

namespace Game::Windows
{

/// The main game's inventory. It only shows slots and reports taps; its opener tells it of every change.
/// Arguments: the board's settings, one item key for each slot, the keys that tasks want.
class WinInventory final : public WindowAbstract
{
public:
    static void Describe(Type<WinInventory>& type);

    void UpdateCapacity(int price, bool scrollToBottom);
    void UpdateItems(std::vector<std::string> slots);

    MergeGames::MergeGame::SlotCallback OnClickItem;
    Callback<void()> OnClickBuySlot;
    MergeGames::MergeGame::ItemKeyCallback OnClickInfo;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    using InventoryRow = MergeGames::MergeGame::InventoryRow;

    InventoryRow* CreateRow(RectTransform& parent);
    void SetUpRow(InventoryRow& row, int index);
    void Rebuild();

    Ref<InventoryRow> rowTemplate;
    Ref<MergeGames::MergeGame::InventoryScrollView> scrollView;

    Ref<MergeGames::Common::MergeGameSettingsAbstract> settings;
    std::vector<std::string> items;
    std::set<std::string> taskItems;
    int slotPrice = 0;
    int itemsInRow = 0;
};

} // namespace Game::Windows
