#pragma once

#include "engine/scenes/ho/abstract_ho_location.h"
#include "engine/scenes/tasks/task_panel.h"

#include <memory>

namespace Game
{
class GamePanel;
class HoHintsManager;
class PanelInventoryView;

/// The game's hidden-object location. Its tasks are the texts of the panel "ui_game_panel", its bag is that panel's
/// inventory, and its cursor is the one on a node of the scene. By default a visit searches `amountOfItemsToFind`
/// items, preferring those never found, in the mix of difficulties that the script's global `difficulty_mix` gives.
class HoLocation final : public HO::AbstractHoLocation
{
public:
    static void Describe(Type<HoLocation>& type);

    HoLocation();
    ~HoLocation() override;

    IGameCursor* GameCursor() const override;
    IInventoryView* InventoryView() const override;

    /// Uses the carried item where it is: on a tap with an item on the cursor, and at the end of a drag from the bag.
    bool DropCarried();

    HO::IHintsManager* HintsManager() const override;

protected:
    int TaskListSize() const override;
    TaskSystem::ITask* GetTask(int index) const override;
    int GetAmountOfItemsToFind() override { return amountOfItemsToFind; }
    std::vector<std::string> GetRandomItems(const HO::NoCaseKeySet& sourceItems, const HO::NoCaseKeySet& foundItems,
                                            int numberOfItems) override;
    void SetTaskActive(int taskIndex, bool value) override;
    void SetTaskData(int taskIndex, const std::string& itemName, int itemIndex) override;
    void PlayItemFoundSound() override;
    void PlayShowHintSound() override;
    void OnAddToSearchList(const std::string& hoItemName, int taskTextIndex) override;
    /// A slot that nothing waits to fill once its mark has faded leaves the list.
    void OnTaskCompleteAnimFinish(const std::shared_ptr<HOItemTask>& task) override;

    void _onInit() override;
    void _onDeactivate() override;
    void OnActivate() override;

private:
    GamePanel* Panel() const;
    std::vector<TaskSystem::IPanelItem*> Tasks() const;
    std::optional<std::map<int, int>> DifficultyMix() const;

    int amountOfItemsToFind = 8;
    /// The slot that the last item added to the search list went to.
    int lastFilledSlot = -1;
    std::shared_ptr<HoHintsManager> hintsManager;
    std::shared_ptr<PanelInventoryView> inventoryView;
};
} // namespace Game
