#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/screen_changes.h"
#include "platform/core/signal.h"
#include "platform/math/affine.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/objects/component.h"

namespace Platform
{

template <typename T>
class Type;

enum class CameraClear
{
    Nothing,
    SolidColor,
};

/// An orthographic view of the world, centred on its node. Enabled cameras draw in the order of their depth, each the
/// drawables on the layers of its culling mask. A camera sees everything at any z.
class Camera : public Component
{
public:
    static constexpr const char* MainTag = "MainCamera";

    static void Describe(Type<Camera>& type);

    Camera();
    ~Camera() override;

    /// The first enabled camera whose node is tagged "MainCamera".
    static Camera* Main();

    /// All that exist, enabled or not, oldest first.
    static const std::vector<Camera*>& All();

    /// Half the height of the view, in world units.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { ScreenChanges::Set(orthographicSize, size); }

    float Depth() const { return depth; }
    void SetDepth(float value) { ScreenChanges::Set(depth, value); }

    /// One bit for each node layer; -1 is all of them.
    std::int32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(std::int32_t mask) { ScreenChanges::Set(cullingMask, mask); }
    bool SeesLayer(int layer) const;

    CameraClear Clear() const { return clear; }
    void SetClear(CameraClear value) { ScreenChanges::Set(clear, value); }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color color) { ScreenChanges::Set(backgroundColor, color); }

    /// The part of the screen that the camera fills, in fractions of the screen.
    Rect Viewport() const { return viewport; }
    void SetViewport(Rect value) { ScreenChanges::Set(viewport, value); }

    /// The same in screen pixels.
    Rect PixelRect() const;
    float Aspect() const;

    /// From the node's space to the view, which runs from -1 to 1: the projection that was set, else the one that
    /// follows from size and aspect.
    Affine ProjectionMatrix() const;
    /// The projection that follows from size and aspect, whatever was set.
    Affine FittedProjectionMatrix() const;
    void SetProjectionMatrix(const Affine& matrix) { ScreenChanges::Set(projectionOverride, matrix); }
    void ResetProjectionMatrix() { ScreenChanges::Set(projectionOverride, std::nullopt); }

    Affine WorldToScreenMatrix() const;
    Vector2 WorldToScreenPoint(Vector2 world) const;
    Vector2 ScreenToWorldPoint(Vector2 screen) const;

    /// Raised each time the camera is about to gather what it sees.
    Signal<> OnPreCull;

private:
    float orthographicSize = 5;
    float depth = 0;
    std::int32_t cullingMask = -1;
    CameraClear clear = CameraClear::Nothing;
    Color backgroundColor{0, 0, 0, 1};
    Rect viewport{0, 0, 1, 1};
    std::optional<Affine> projectionOverride;
};

} // namespace Platform
