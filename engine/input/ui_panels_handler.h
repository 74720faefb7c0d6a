#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/math/vector.h"

#include <vector>

namespace Platform
{
class Camera;
}

namespace OrvelEngine::UIPanels
{

/// A piece of UI that covers a part of the scene.
class IUIPanel : public virtual Object
{
public:
    using Contours = std::vector<std::vector<Vector2>>;

    static void Describe(Type<IUIPanel>& type);

    /// In the world of the scene UI's camera.
    virtual Contours GetPolygon() = 0;
};

/// Collects the outlines of the panels on show, so that scene code can leave out what they cover.
class IUIPanelsHandler : public virtual Object
{
public:
    using Polygons = std::vector<std::vector<Vector2Int>>;
    using PointTransform = Callback<Vector2(Vector2)>;

    static void Describe(Type<IUIPanelsHandler>& type);

    virtual void OnPanelShow(IUIPanel& panel) = 0;
    virtual void OnPanelHide(IUIPanel& panel) = 0;
    /// Without `transformFunc`, in the world of the active camera. The polygons may overlap.
    virtual Polygons GetCurrentUIPolygon(PointTransform transformFunc = {}) = 0;
};

class UIPanelsHandler : public IUIPanelsHandler
{
public:
    static void Describe(Type<UIPanelsHandler>& type);

    void OnPanelShow(IUIPanel& panel) override;
    void OnPanelHide(IUIPanel& panel) override;
    Polygons GetCurrentUIPolygon(PointTransform transformFunc = {}) override;

protected:
    struct Cameras
    {
        Ref<Camera> source;
        Ref<Camera> target;
    };

    virtual Cameras GetCameras();
    /// From the source camera's world to the target's, through the screen.
    virtual Vector2 TransformPoint(Vector2 point);

private:
    std::vector<Ref<IUIPanel>> panels;
    Cameras cameras;
};

} // namespace OrvelEngine::UIPanels
