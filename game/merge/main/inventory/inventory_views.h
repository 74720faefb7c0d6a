#pragma once

// The list of slots in the inventory window. Rows are recycled, so a view is filled again whenever it scrolls in.

#include "engine/ui/widgets/optimized_scroll_view.h"
#include "game/merge/common/views/base_board_item.h"
#include "platform/ui/events/handlers.h"

#include <set>

namespace Platform
{
class Button;
}

namespace Game::UI
{
class CurrencyButton;
}

namespace Game::MergeGames::MergeGame
{

using SlotCallback = Callback<void(int slot)>;
using ItemKeyCallback = Callback<void(const std::string& itemKey)>;

/// A stored item, with a button that asks about it.
class InventoryItem final : public Common::BaseBoardItem
{
public:
    static void Describe(Platform::Type<InventoryItem>& type);

    using BaseBoardItem::Setup;
    void Setup(const Common::MergeGameSettingsAbstract& boardSettings, ItemKeyCallback onClickInfo);
    void Hide() override;

    /// Whether a task wants the item.
    bool TaskMark() const { return taskMark->ActiveSelf(); }
    void SetTaskMark(bool flag) { taskMark->SetActive(flag); }

private:
    Ref<Node> taskMark;
    Ref<Button> btnInfo;
};

/// One slot. A tap on it counts only while it holds an item.
class InventoryCell final : public Component, public IPointerClickHandler
{
public:
    static constexpr int NoSlot = -1;

    static void Describe(Type<InventoryCell>& type);

    void Initialize(SlotCallback onClickAction, ItemKeyCallback onClickInfo,
                    const Common::MergeGameSettingsAbstract& settings);
    void OnPointerClick(PointerEvent& event) override;

    InventoryItem& Item() const { return *item; }
    int Index() const { return index; }
    void SetIndex(int value) { index = value; }
    void SetVisible(bool flag) { GetNode().SetActive(flag); }

private:
    Ref<InventoryItem> item;
    SlotCallback onClick;
    int index = NoSlot;
};

/// A row of slots. The row with the first place after the last slot offers to buy one more.
class InventoryRow final : public UiComponent
{
public:
    static void Describe(Type<InventoryRow>& type);

    void Initialize(const Common::MergeGameSettingsAbstract& settings, const SlotCallback& onClick,
                    const Callback<void()>& onClickBuySlot, const ItemKeyCallback& onClickInfo);
    /// `slots` holds an empty key for a free slot; `lockedItems` are the keys that tasks want.
    void Setup(int startIndex, const std::vector<std::string>& slots, const std::set<std::string>& lockedItems,
               int slotPrice);
    int ItemsCount() const { return static_cast<int>(items.size()); }

private:
    std::vector<Ref<InventoryCell>> items;
    Ref<Node> buyPanel;
    Ref<Button> btnBuySlot1;
    Ref<Game::UI::CurrencyButton> btnBuySlot2;
};

class InventoryScrollView final : public OrvelEngine::UI::DelegatedScrollView<InventoryRow>
{
public:
    static void Describe(Type<InventoryScrollView>& type);

    /// The normalized position, 1 at the top, that puts a row as near the middle as the list allows.
    float GetCenteredPositionByIndex(int index) const;
};

} // namespace Game::MergeGames::MergeGame
