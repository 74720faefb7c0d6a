/*
 * Keeps the list of shown panels and turns their outlines into integer polygons on request. Each
 * vertex goes through the caller's transform or, without one, through the screen from the scene UI
 * camera's world to the active camera's. That default path depends on the cameras member, which
 * GetCurrentUIPolygon fills before TransformPoint reads it.
 */
#include "engine/input/ui_panels_handler.h"

#include "engine/core/app_global.h"
#include "engine/core/logger.h"
#include "engine/media/cameras/camera_manager.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine::UIPanels
{

using CameraTools::CameraManager;

void IUIPanel::Describe(Type<IUIPanel>& type)
{
    type.Method("GetPolygon", &IUIPanel::GetPolygon);
}

void IUIPanelsHandler::Describe(Type<IUIPanelsHandler>& type)
{
    type.Method("OnPanelShow", &IUIPanelsHandler::OnPanelShow)
        .Method("OnPanelHide", &IUIPanelsHandler::OnPanelHide)
        .Method("GetCurrentUIPolygon", &IUIPanelsHandler::GetCurrentUIPolygon);
}

void UIPanelsHandler::Describe(Type<UIPanelsHandler>& type)
{
    type.Base<IUIPanelsHandler>().Constructor<>();
}

void UIPanelsHandler::OnPanelShow(IUIPanel& panel)
{
    // Compared by address, so showing a panel twice keeps one entry and a single hide removes it.
    if (std::ranges::count(panels, &panel, &Ref<IUIPanel>::Get) == 0)
    {
        panels.emplace_back(&panel);
    }
}

void UIPanelsHandler::OnPanelHide(IUIPanel& panel)
{
    std::erase_if(panels, [&](const Ref<IUIPanel>& shown) { return shown == &panel; });
}

IUIPanelsHandler::Polygons UIPanelsHandler::GetCurrentUIPolygon(PointTransform transformFunc)
{
    if (!transformFunc)
    {
        // Looked up again on each call without a transform, so a change of the active camera is
        // followed.
        cameras = GetCameras();
        if (!cameras.source || !cameras.target)
        {
            // Without both cameras no panel can be placed over the scene.
            EngineLog.Error("UIPanelsHandler: no camera to place the panels over the scene.");
            return {};
        }
        transformFunc = {this, &UIPanelsHandler::TransformPoint};
    }

    // References to panels that no longer exist are dropped here, since such a panel may never
    // have been hidden.
    std::erase_if(panels, [](const Ref<IUIPanel>& panel) { return !panel; });
    Polygons polygons;
    // The loop walks a copy, so a panel that shows or hides panels from within GetPolygon cannot
    // invalidate the iteration.
    for (const Ref<IUIPanel>& panel : std::vector(panels))
    {
        const IUIPanel::Contours contours = panel->GetPolygon();
        for (auto contour = contours.rbegin(); contour != contours.rend(); ++contour)
        {
            auto& polygon = polygons.emplace_back();
            for (const Vector2 vertex : *contour)
            {
                const Vector2 point = transformFunc(vertex);
                // The cast cuts towards zero and does not round: 2.9 becomes 2 and -2.9 becomes
                // -2.
                polygon.push_back({static_cast<int>(point.x), static_cast<int>(point.y)});
            }
        }
    }
    return polygons;
}

UIPanelsHandler::Cameras UIPanelsHandler::GetCameras()
{
    return {CameraManager::GetCamera(AppGlobal::Constants::SceneUICameraName), CameraManager::ActiveCamera()};
}

Vector2 UIPanelsHandler::TransformPoint(Vector2 point)
{
    return cameras.target->ScreenToWorldPoint(cameras.source->WorldToScreenPoint(point));
}

} // namespace OrvelEngine::UIPanels
