/*
 * Publishes the operations of scene items and of tintable items to the type system under string
 * names. Virtual ones are registered through the interface, so a call by name reaches the override
 * of the actual item.
 */
#include "engine/scenes/items/scene_item.h"

#include "platform/objects/node.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
void ISceneItem::Describe(Platform::Type<ISceneItem>& type)
{
    using Self = ISceneItem;
    // A property given without a setter can be read but not written: Angle, for instance, changes
    // through SetAngle or SetAngleSelf, which also need a centre.
    type.Property("Type", &Self::Type)
        .Property("Id", &Self::Id)
        .Property("Name", &Self::Name)
        .Property("SceneObject", &Self::SceneObject)
        .Property("Active", &Self::Active, &Self::SetActive)
        .Property("ActiveSelf", &Self::ActiveSelf, &Self::SetActiveSelf)
        .Property("Disabled", &Self::Disabled, &Self::SetDisabled)
        .Property("Position", &Self::Position, &Self::SetPosition)
        .Property("LocalPosition", &Self::LocalPosition, &Self::SetLocalPosition)
        .Property("CenterPosition", &Self::CenterPosition, &Self::SetCenterPosition)
        .Property("Scale", &Self::Scale, &Self::SetScale)
        .Property("Size", &Self::Size)
        .Property("NativeSize", &Self::NativeSize)
        .Property("Angle", &Self::Angle)
        .Property("RotCenter", &Self::RotCenter)
        .Property("DefaultHotSpot", &Self::DefaultHotSpot)
        .Property("HotSpot", &Self::HotSpot, &Self::SetHotSpot)
        .Property("HotSpotWithRotation", &Self::HotSpotWithRotation)
        .Method("NameEquals", &Self::NameEquals)
        .Method("Show", &Self::Show)
        .Method("Hide", &Self::Hide)
        .Method("Enable", &Self::Enable)
        .Method("Disable", &Self::Disable)
        .Method("SetAngle", &Self::SetAngle)
        .Method("SetAngleSelf", &Self::SetAngleSelf)
        .Method("ResetToDefault", &Self::ResetToDefault);
}

void IColor::Describe(Platform::Type<IColor>& type)
{
    // Alpha has no value of its own. Setting it to 0.25 on the colour (1, 0.5, 0, 1) calls
    // SetColor with (1, 0.5, 0, 0.25).
    type.Property("Color", &IColor::Color, &IColor::SetColor).Property("Alpha", &IColor::Alpha, &IColor::SetAlpha);
}
} // namespace OrvelEngine
