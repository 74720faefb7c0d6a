#pragma once

#include "engine/input/ui_panels_handler.h"
#include "engine/scenes/tasks/task_panel.h"

#include <vector>

namespace Game
{
/// The strip of a search: the task texts, the bag of quest items, the hint button and the way back. Its item
/// templates are the nodes below its child "templates", which stays inactive.
class GamePanel final : public TaskSystem::TaskPanelAbstract
{
public:
    static constexpr const char* SceneName = "ui_game_panel";
    static constexpr const char* TasksContentName = "tasks";
    static constexpr const char* InventoryContentName = "inventory";
    static constexpr const char* TemplatesName = "templates";

    static void Describe(Type<GamePanel>& type);

    /// The panel of the loaded scene "ui_game_panel"; null when it is not loaded.
    static GamePanel* Find();

    TaskSystem::IPanelItem* GetItemTemplate(const std::string& templateName) override;
    /// The items of a content in the order of their ids.
    std::vector<TaskSystem::IPanelItem*> Items(const std::string& contentName) const;
};

/// Tells the scene what part of it the panel's background covers, while the panel shows.
class GamePanelOutline final : public Component, public UIPanels::IUIPanel
{
public:
    static void Describe(Type<GamePanelOutline>& type);

    Contours GetPolygon() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace Game
