/*
 * Keeps an item's pose so that a rotation can be taken back and the starting state restored.
 * OrderedInit records the defaults. A turn about a centre moves the node, and rotationShift holds
 * that displacement, which the position getters subtract and the setters add, so callers work with
 * the unrotated corner. Show, Hide, Enable and Disable write a changed flag to the saved scene
 * data before applying it, which needs the scene to have been set.
 */
#include "engine/scenes/items/scene_item_abstract.h"

#include "engine/core/scene_utils.h"
#include "engine/media/effects/shader_effects.h"
#include "engine/persistence/data_access.h"
#include "engine/scenes/base/scene_base.h"
#include "platform/math/scalar.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
namespace
{
Vector2 Rotated(Vector2 point, float degrees)
{
    const float sine = std::sin(degrees * RadiansPerDegree);
    const float cosine = std::cos(degrees * RadiansPerDegree);
    return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
}
} // namespace

void SceneItemAbstract::Describe(Platform::Type<SceneItemAbstract>& type)
{
    type.Base<ISceneItem>()
        .Base<ISceneOrderHandler>()
        .Base<Component>()
        .Field("hotSpot", &SceneItemAbstract::hotSpot)
        .Property("Id", &SceneItemAbstract::Id)
        .Property("Scene", &SceneItemAbstract::Scene);
}

void SceneItemAbstract::OnAttach()
{
    SetProviderInstance(&GetNode().GetOrAddComponent<SortingOrderProvider>());
}

SceneBase* SceneItemAbstract::Scene() const
{
    return scene;
}

void SceneItemAbstract::SetSceneInstance(SceneBase& value)
{
    scene = &value;
}

void SceneItemAbstract::OrderedInit()
{
    // The defaults are read from the node itself, so this must run before the first turn;
    // otherwise the turned pose would become the default.
    defPosition = GetNode().Position();
    defScale = GetNode().LocalScale();
    defRotation = GetNode().Rotation();
    curHotSpot = hotSpot;
    SaveEffectsState();
}

bool SceneItemAbstract::NameEquals(std::string_view itemName) const
{
    return Strings::EqualsIgnoreCase(Name(), itemName);
}

void SceneItemAbstract::Store(const char* extension, bool value) const
{
    DataAccess::Instance()->SceneValueSet(scene->ChapterName(), scene->SceneName(), Name(), value, extension);
}

void SceneItemAbstract::Show()
{
    // Tests the item's own flag, not Active(), so an item under a switched-off parent can still be
    // changed and saved.
    if (!ActiveSelf())
    {
        Store(DbVisPrefix, true);
        SetActive(true);
    }
}

void SceneItemAbstract::Hide()
{
    if (ActiveSelf())
    {
        Store(DbVisPrefix, false);
        SetActive(false);
    }
}

void SceneItemAbstract::Enable()
{
    if (disabled)
    {
        Store(DbDisPrefix, false);
        SetDisabled(false);
    }
}

void SceneItemAbstract::Disable()
{
    // Tests the field, as Disabled() is also true for an inactive item and would keep a hidden
    // item from being disabled.
    if (!disabled)
    {
        Store(DbDisPrefix, true);
        SetDisabled(true);
    }
}

Vector2 SceneItemAbstract::Position() const
{
    return (GetNode().Position() - rotationShift).XY();
}

void SceneItemAbstract::SetPosition(Vector2 value)
{
    GetNode().SetPosition(Vector3(value, GetNode().Position().z) + rotationShift);
    OnPoseChanged();
}

Vector2 SceneItemAbstract::LocalPosition() const
{
    return (GetNode().LocalPosition() - rotationShift).XY();
}

void SceneItemAbstract::SetLocalPosition(Vector2 value)
{
    GetNode().SetLocalPosition(Vector3(value, GetNode().LocalPosition().z) + rotationShift);
    OnPoseChanged();
}

Vector2 SceneItemAbstract::CenterPosition() const
{
    return Angle() == 0 ? Position() + Size() / 2 : GetNode().Position().XY() + Rotated(Size() / 2, Angle());
}

void SceneItemAbstract::SetCenterPosition(Vector2 value)
{
    SetPosition(Position() + (value - CenterPosition()));
}

void SceneItemAbstract::SetScale(Vector2 value)
{
    GetNode().SetLocalScale({value, 1});
}

void SceneItemAbstract::SetAngle(Vector2 center, float angle)
{
    UndoRotation();
    RotateAbout(center, angle);
}

void SceneItemAbstract::SetAngleSelf(Vector2 center, float angle)
{
    // The turn is undone first because the centre is measured from the unrotated corner: corner
    // (100, 50), size (40, 20) and centre (0.5, 0.5) give the world point (120, 60).
    UndoRotation();
    RotateAbout(GetNode().Position().XY() + center * Size(), angle);
}

void SceneItemAbstract::UndoRotation()
{
    GetNode().SetRotation(defRotation);
    // Emptying the shift makes a second call move nothing.
    GetNode().SetLocalPosition(GetNode().LocalPosition() - std::exchange(rotationShift, {}));
    curRotAngle = 0;
}

void SceneItemAbstract::RotateAbout(Vector2 center, float angle)
{
    Node& placement = GetNode();
    const Vector3 unrotated = placement.LocalPosition();
    const Vector3 world = placement.Position();
    // With the corner at (100, 50) and the centre at (120, 60), 90 degrees turns the offset (-20,
    // -10) into (10, -20) and puts the node at (130, 40). Under a parent without scale or rotation
    // the shift is then (30, -10).
    placement.SetPosition({center + Rotated(world.XY() - center, angle), world.z});
    placement.SetRotation(defRotation + angle);

    rotationShift = placement.LocalPosition() - unrotated;
    curRotAngle = angle;
    curRotCenter = center;
    OnPoseChanged();
}

Vector2 SceneItemAbstract::HotSpotWithRotation() const
{
    return Utils::RotatePoint(curHotSpot, curRotAngle);
}

void SceneItemAbstract::ResetToDefault()
{
    // Undone before SetPosition, which would otherwise add the old shift to the default position.
    UndoRotation();
    GetNode().SetLocalScale(defScale);
    SetPosition(defPosition.XY());
    curHotSpot = hotSpot;
    OrderProvider().SetDefaultSortingLayer();
    OrderProvider().SetDefaultOrderInLayer();
    RestoreEffectsState();
}

void SceneItemAbstract::SaveEffectsState()
{
    auto* effects = dynamic_cast<Effects::ISupportEffects*>(this);
    // HasEffectsInstance is asked first because Effects() may create the component.
    defEffectsState = effects && effects->HasEffectsInstance() ? effects->Effects()->GetState() : nullptr;
}

void SceneItemAbstract::RestoreEffectsState()
{
    auto* effects = dynamic_cast<Effects::ISupportEffects*>(this);
    if (effects && defEffectsState)
    {
        effects->Effects()->SetState(*defEffectsState);
    }
    else if (effects && effects->HasEffectsInstance())
    {
        // No state was recorded at the start, so the effects present now were added later.
        effects->Effects()->RemoveAll();
    }
}
} // namespace OrvelEngine
