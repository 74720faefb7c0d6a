/*
 * Maps world positions to screen pixels and back, and keeps a list of the existing cameras, which
 * Main searches. The viewport gives the pixel rectangle, that gives the aspect, and the aspect
 * gives the fitted projection. WorldToScreenMatrix combines these with the node's pose afresh on
 * each call.
 */
#include "platform/graphics/camera.h"

#include "platform/graphics/screen.h"
#include "platform/types/type.h"

namespace Platform
{
namespace
{

std::vector<Camera*>& Cameras()
{
    // Never freed, so a camera destroyed during program exit can still take itself off the list.
    static auto& cameras = *new std::vector<Camera*>;
    return cameras;
}

} // namespace

void Camera::Describe(Type<Camera>& type)
{
    type.Base<Component>()
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clear", &Camera::clear)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("viewport", &Camera::viewport)
        .Property("PixelRect", &Camera::PixelRect)
        .Property("Aspect", &Camera::Aspect)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .StaticProperty("Main", &Camera::Main);
}

Camera::Camera()
{
    Cameras().push_back(this);
}

Camera::~Camera()
{
    // Erasing keeps the others in order, so Main still prefers the oldest.
    std::erase(Cameras(), this);
}

Camera* Camera::Main()
{
    for (Camera* camera : Cameras())
    {
        if (camera->IsActiveAndEnabled() && camera->GetNode().Tag() == MainTag)
        {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::All()
{
    return Cameras();
}

bool Camera::SeesLayer(int layer) const
{
    // Unsigned, the shift brings in zeros. A mask of 5 sees layers 0 and 2.
    return (static_cast<std::uint32_t>(cullingMask) >> layer & 1) != 0;
}

Rect Camera::PixelRect() const
{
    return Rect::FromCorners(viewport.Min() * Screen::Size(), viewport.Max() * Screen::Size());
}

float Camera::Aspect() const
{
    const Rect pixels = PixelRect();
    return pixels.IsEmpty() ? 1 : pixels.width / pixels.height;
}

Affine Camera::ProjectionMatrix() const
{
    return projectionOverride.value_or(FittedProjectionMatrix());
}

Affine Camera::FittedProjectionMatrix() const
{
    // A size of 0 gives a scale of 0 instead of a division by zero. Size 5 and aspect 2 scale y by
    // 0.2 and x by 0.1, so x from -10 to 10 fills the view.
    const float scale = orthographicSize != 0 ? 1 / orthographicSize : 0;
    return {.xAxis = {scale / Aspect(), 0}, .yAxis = {0, scale}};
}

Affine Camera::WorldToScreenMatrix() const
{
    const Rect pixels = PixelRect();
    const Affine viewToScreen{
        .xAxis = {pixels.width / 2, 0}, .yAxis = {0, pixels.height / 2}, .origin = pixels.Center()};
    // The node's scale doesn't zoom the camera.
    const Affine pose = Affine::Compose(GetNode().Position(), {0, 0, GetNode().Rotation()}, Vector3::One());
    // Applied right to left: world to node, node to view, view to pixels.
    return viewToScreen * ProjectionMatrix() * pose.Inverse();
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const
{
    return WorldToScreenMatrix().Apply(world);
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const
{
    return WorldToScreenMatrix().Inverse().Apply(screen);
}

} // namespace Platform
