/*
 * Connects the engine's hidden-object logic to this game's cursor, panel, bag and hints, and
 * chooses which items a visit searches for. The hints manager is made at initialization, while the
 * bag's view is made on activation, once the panel can be found, and dropped on deactivation. Task
 * slots are not stored: each access reads them from the panel again, in the order of their ids. A
 * finished task's slot is switched off unless the base class has just refilled it.
 */
#include "game/scenes/ho/ho_location.h"

#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/ho/items_random_generator.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/scenes/ho/game_cursor.h"
#include "game/scenes/ho/game_panel.h"
#include "game/scenes/ho/ho_hints_manager.h"
#include "game/scenes/ho/panel_inventory_view.h"
#include "platform/types/type.h"

namespace Game
{
void HoLocation::Describe(Type<HoLocation>& type)
{
    type.Base<HO::AbstractHoLocation>()
        .Constructor<>()
        .Field("amountOfItemsToFind", &HoLocation::amountOfItemsToFind)
        .Property("HintsManager", &HoLocation::HintsManager)
        .Method("DropCarried", &HoLocation::DropCarried);
}

HoLocation::HoLocation() = default;

HoLocation::~HoLocation() = default;

void HoLocation::_onInit()
{
    // Made before the base initializes, so that HintsManager() already returns it if the base
    // asks.
    hintsManager = std::make_shared<HoHintsManager>(*this);
    AbstractHoLocation::_onInit();
}

GamePanel* HoLocation::Panel() const
{
    return GamePanel::Find();
}

IGameCursor* HoLocation::GameCursor() const
{
    return Game::GameCursor::Instance();
}

IInventoryView* HoLocation::InventoryView() const
{
    return inventoryView.get();
}

HO::IHintsManager* HoLocation::HintsManager() const
{
    return hintsManager.get();
}

void HoLocation::OnActivate()
{
    // The view is built once per active period; a later activation without a deactivation in
    // between only refreshes it. If the panel is not loaded, the location runs without a bag until
    // a later activation finds one.
    if (GamePanel* panel = Panel(); panel && !inventoryView)
    {
        panel->SwitchToContent(GamePanel::TasksContentName);
        panel->SetContentActive(GamePanel::InventoryContentName, true);
        inventoryView = std::make_shared<PanelInventoryView>(*panel);
        inventoryView->OnEndDragItemInInventory = {this, [this](IInventoryItem*) { DropCarried(); }};
    }
    if (inventoryView)
    {
        inventoryView->Refresh();
    }
    // The base comes last, so that InventoryView() already returns the refreshed bag to it.
    AbstractHoLocation::OnActivate();
}

void HoLocation::_onDeactivate()
{
    // The base goes first, while the bag's view still exists.
    AbstractHoLocation::_onDeactivate();
    inventoryView.reset();
}

bool HoLocation::DropCarried()
{
    // Stays open until the method returns, so the use, the drop and the follow-up all happen
    // within one scope.
    TransactionScope transaction;
    if (!IsItemOnCursor())
    {
        return false;
    }
    // A refused use sends a quest item back to the bag.
    const bool used = OnClickWithItemOnCursor();
    // The cursor is asked again because the use may have taken the item off it. Only an item that
    // did not come from the inventory is dropped to its origin here.
    if (!used && IsItemOnCursor() && !GameCursor()->HasCursorItemFromInventory())
    {
        DropItemFromCursor(CursorItemDropTypes::DropToOrigin);
    }
    if (!used)
    {
        AfterClickItem(false);
    }
    return used;
}

std::vector<TaskSystem::IPanelItem*> HoLocation::Tasks() const
{
    const GamePanel* panel = Panel();
    return panel ? panel->Items(GamePanel::TasksContentName) : std::vector<TaskSystem::IPanelItem*>();
}

int HoLocation::TaskListSize() const
{
    return static_cast<int>(Tasks().size());
}

// The index is a position in id order, not an id: with ids 3, 7 and 9, index 1 is the item with id
// 7. An index out of range, a missing panel or an item that is no ITask gives null.
TaskSystem::ITask* HoLocation::GetTask(int index) const
{
    const std::vector<TaskSystem::IPanelItem*> tasks = Tasks();
    return index >= 0 && index < static_cast<int>(tasks.size()) ? dynamic_cast<TaskSystem::ITask*>(tasks[index])
                                                                : nullptr;
}

void HoLocation::SetTaskActive(int taskIndex, bool value)
{
    if (TaskSystem::ITask* task = GetTask(taskIndex))
    {
        task->SetActive(value);
    }
}

void HoLocation::SetTaskData(int taskIndex, const std::string& itemName, int itemIndex)
{
    auto* text = dynamic_cast<TaskSystem::ITaskText*>(GetTask(taskIndex));
    if (!text)
    {
        return;
    }
    // A set member is asked for by its set's name: the player looks for "the watering can", wherever it is.
    const auto* objects = GetItemObjects(itemName);
    // The first object stands for all objects of that name. If its set is called "can", an item
    // named "can_2" is shown under the localized name of "can"; without a set the item's own name
    // is used.
    const HO::HiddenObjectBase* first = objects && !objects->empty() ? objects->front() : nullptr;
    const std::string key = first && !first->SetName().empty() ? first->SetName() : itemName;
    text->SetText(GetLocalizedName(key, itemIndex));
}

// No value means that the script sets no mix, because the global is null or not a table. An empty
// table still gives an empty mix, which GetRandomItems treats differently.
std::optional<std::map<int, int>> HoLocation::DifficultyMix() const
{
    const Value global = LuaHelper()->GetGlobal("difficulty_mix");
    const auto table = global.IsNull() ? std::nullopt : ConvertLuaValue<std::shared_ptr<LuaTable>>(global);
    if (!table || !*table)
    {
        return std::nullopt;
    }
    std::map<int, int> mix;
    for (const auto& [difficulty, count] : (*table)->Entries())
    {
        const auto d = ConvertLuaValue<int>(difficulty);
        const auto c = ConvertLuaValue<int>(count);
        if (d && c)
        {
            // Keys that convert to the same number add up, so counts of 3 and 2 make 5. Entries
            // that do not convert to integers are left out.
            mix[*d] += *c;
        }
    }
    return mix;
}

std::vector<std::string> HoLocation::GetRandomItems(const HO::NoCaseKeySet& sourceItems,
                                                    const HO::NoCaseKeySet& foundItems, int numberOfItems)
{
    std::vector<std::string> fresh;
    std::vector<std::string> seen;
    for (std::string& key : sourceItems.Keys())
    {
        (foundItems.Contains(key) ? seen : fresh).push_back(std::move(key));
    }
    // Each key is in just one of the two lists, so filling from both cannot pick an item twice for
    // being in both.
    HO::ItemsRandomGenerator chooser({this, [this](const std::string& key) { return GetHoItemDifficulty(key); }});
    std::vector<std::string> chosen;
    // Items never found come first; the others make up what is missing.
    std::optional<std::map<int, int>> mix = DifficultyMix();
    chooser.FillListWithRandomItems(fresh, chosen, numberOfItems, mix ? 0 : -1, mix);
    // If 8 items are wanted and the fresh ones yield 5, the remaining 3 are drawn from those found
    // before, this time without the mix.
    const int missing = numberOfItems - static_cast<int>(chosen.size());
    if (missing > 0)
    {
        chooser.FillListWithRandomItems(seen, chosen, missing, -1, std::nullopt);
    }
    return chosen;
}

void HoLocation::PlayItemFoundSound()
{
    SoundPlay("found");
}

void HoLocation::PlayShowHintSound()
{
    SoundPlay("hint");
}

void HoLocation::OnAddToSearchList(const std::string& /*hoItemName*/, int taskTextIndex)
{
    lastFilledSlot = taskTextIndex;
}

void HoLocation::OnTaskCompleteAnimFinish(const std::shared_ptr<HOItemTask>& task)
{
    // Cleared first, so that afterwards the field tells whether the base call added an item,
    // through OnAddToSearchList, and to which slot. When slot 2 finishes and is refilled, the
    // field is 2 and the slot stays on; if nothing was added it is still -1, and slot 2 is
    // switched off.
    lastFilledSlot = -1;
    AbstractHoLocation::OnTaskCompleteAnimFinish(task);
    if (lastFilledSlot != task->textContentIdx)
    {
        SetTaskActive(task->textContentIdx, false);
    }
}
} // namespace Game
