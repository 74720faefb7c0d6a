/*
 * Finds the search panel of the loaded scene, looks up its item templates, lists its items in a
 * stable order, and reports the area it covers. The outline component announces itself to the UI
 * panels handler when enabled and withdraws when disabled; the handler can ask it for its polygon
 * in between.
 */
#include "game/scenes/ho/game_panel.h"

#include "engine/core/container.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/types/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace Game
{
void GamePanel::Describe(Type<GamePanel>& type)
{
    type.Base<TaskSystem::TaskPanelAbstract>().Method("Items", &GamePanel::Items);
}

GamePanel* GamePanel::Find()
{
    auto* scenes = Container::TryGet<IScenesManager>();
    const Node* root = scenes ? scenes->GetSceneRoot(SceneName) : nullptr;
    return root ? root->GetComponentInChildren<GamePanel>(true) : nullptr;
}

// Searches only below the "templates" node. The result is null when that node, the named template
// or its IPanelItem component is missing.
TaskSystem::IPanelItem* GamePanel::GetItemTemplate(const std::string& templateName)
{
    const Node* templates = GetNode().FindDescendant(TemplatesName);
    const Node* found = templates ? templates->FindDescendant(templateName) : nullptr;
    return found ? found->GetComponent<TaskSystem::IPanelItem>() : nullptr;
}

std::vector<TaskSystem::IPanelItem*> GamePanel::Items(const std::string& contentName) const
{
    const TaskSystem::IPanelContent* content = GetContent(contentName);
    // This is a copy of the content's list, so the sort below leaves the content's own order
    // alone.
    std::vector<TaskSystem::IPanelItem*> items =
        content ? content->ItemsCollection() : std::vector<TaskSystem::IPanelItem*>();
    std::ranges::sort(items, {}, &TaskSystem::IPanelItem::Id);
    return items;
}

void GamePanelOutline::Describe(Type<GamePanelOutline>& type)
{
    type.Base<Component>().Base<UIPanels::IUIPanel>();
}

// Gives one contour made of the rectangle's world corners with their depth dropped, or no contour
// at all without a RectTransform.
GamePanelOutline::Contours GamePanelOutline::GetPolygon()
{
    const auto* rect = GetComponent<RectTransform>();
    if (!rect)
    {
        return {};
    }
    std::vector<Vector2> contour;
    for (const Vector3 corner : rect->WorldCorners())
    {
        contour.push_back(corner.XY());
    }
    return {contour};
}

void GamePanelOutline::OnEnable()
{
    // The handler may be absent, in which case the panel shows without being reported.
    if (auto* panels = Container::TryGet<UIPanels::IUIPanelsHandler>())
    {
        panels->OnPanelShow(*this);
    }
}

void GamePanelOutline::OnDisable()
{
    if (auto* panels = Container::TryGet<UIPanels::IUIPanelsHandler>())
    {
        panels->OnPanelHide(*this);
    }
}
} // namespace Game
