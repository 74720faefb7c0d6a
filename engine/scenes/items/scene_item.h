#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <string>
#include <string_view>

namespace Platform
{
class Node;
}

namespace OrvelEngine
{
enum class SceneItemType
{
    Custom,
    Rect,
    ColorRect,
    Mask,
    Sprite,
    Animation,
    Text,
    Button,
    Video,
    ParticleSystem,
};

/// Something that a location shows or that the player can touch. Its position is its lower left corner as it lies
/// unrotated; angles are in degrees, counter-clockwise.
class ISceneItem : public virtual Object
{
public:
    static void Describe(Platform::Type<ISceneItem>& type);

    virtual SceneItemType Type() const = 0;
    /// The id of the item's node, which also names its polygon.
    virtual int Id() const = 0;
    virtual const std::string& Name() const = 0;
    /// Ignores letter case.
    virtual bool NameEquals(std::string_view itemName) const = 0;
    virtual Node& SceneObject() const = 0;

    /// These four are saved; the setters below are not.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;

    /// The item and all its ancestors are switched on.
    virtual bool Active() const = 0;
    virtual void SetActive(bool value) = 0;
    virtual bool ActiveSelf() const = 0;
    void SetActiveSelf(bool value) { SetActive(value); }
    /// A disabled item takes no touches. An item that is not active counts as disabled.
    virtual bool Disabled() const = 0;
    virtual void SetDisabled(bool value) = 0;

    virtual Vector2 Position() const = 0;
    virtual void SetPosition(Vector2 value) = 0;
    virtual Vector2 LocalPosition() const = 0;
    virtual void SetLocalPosition(Vector2 value) = 0;
    virtual Vector2 CenterPosition() const = 0;
    virtual void SetCenterPosition(Vector2 value) = 0;
    virtual Vector2 Scale() const = 0;
    virtual void SetScale(Vector2 value) = 0;
    virtual Vector2 Size() const = 0;
    /// The size at scale 1.
    virtual Vector2 NativeSize() const = 0;

    virtual float Angle() const = 0;
    virtual Vector2 RotCenter() const = 0;
    /// Turns the item from its default pose about a world point. Calls do not add up.
    virtual void SetAngle(Vector2 center, float angle) = 0;
    /// The same about a point given in fractions of the item's size.
    virtual void SetAngleSelf(Vector2 center, float angle) = 0;

    /// The point, relative to the position, that follows the finger while the item is carried.
    virtual Vector2 HotSpot() const = 0;
    virtual void SetHotSpot(Vector2 value) = 0;
    virtual Vector2 DefaultHotSpot() const = 0;
    virtual Vector2 HotSpotWithRotation() const = 0;

    /// Back to the pose, order and effects it started with. The active and disabled flags stay.
    virtual void ResetToDefault() = 0;
};

/// A scene item that can be tinted.
class IColor : public virtual Object
{
public:
    static void Describe(Platform::Type<IColor>& type);

    virtual Platform::Color Color() const = 0;
    virtual void SetColor(Platform::Color value) = 0;

    float Alpha() const { return Color().a; }
    void SetAlpha(float value) { SetColor(Color().WithAlpha(value)); }
};
} // namespace OrvelEngine
