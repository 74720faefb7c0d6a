/*
 * Gives scene items a common base that maps the item interface onto the component's node.
 * Identity, activity, position and scale come from the node, while the rotation, the hot spot and
 * the disabled flag are kept here. Derived classes supply what is left open, such as NativeSize,
 * and can react to moves in OnPoseChanged. ResetToDefault relies on the fields that OrderedInit
 * fills.
 */
#pragma once

#include "engine/scenes/hittest/sorting_order_provider.h"
#include "engine/scenes/items/scene_item.h"

#include <memory>

namespace OrvelEngine
{
namespace Effects
{
class IShaderEffectsState;
}

/// What every kind of scene item shares: a default pose, a saved state, rotation about a centre, a drawing order.
class SceneItemAbstract : public Component,
                          public ISceneItem,
                          public ISceneOrderHandler,
                          public IRequireSceneInstance,
                          public IComponentInitOrder
{
public:
    /// The extensions of the saved scene values.
    static constexpr const char* DbVisPrefix = "item_vis";
    static constexpr const char* DbDisPrefix = "item_dis";

    static void Describe(Platform::Type<SceneItemAbstract>& type);

    SceneBase* Scene() const;
    void SetSceneInstance(SceneBase& value) override;
    InitOrderList Order() const final { return InitOrderList::SceneItems; }
    void OrderedInit() override;

    int Id() const final { return GetNode().Id(); }
    const std::string& Name() const final { return GetNode().Name(); }
    bool NameEquals(std::string_view itemName) const final;
    Node& SceneObject() const final { return GetNode(); }

    void Show() override;
    void Hide() override;
    void Enable() override;
    void Disable() override;

    bool Active() const override { return GetNode().ActiveInHierarchy(); }
    void SetActive(bool value) override { GetNode().SetActive(value); }
    bool ActiveSelf() const final { return GetNode().ActiveSelf(); }
    bool Disabled() const override { return !Active() || disabled; }
    void SetDisabled(bool value) override { disabled = value; }

    Vector2 Position() const override;
    void SetPosition(Vector2 value) override;
    Vector2 LocalPosition() const override;
    void SetLocalPosition(Vector2 value) override;
    Vector2 CenterPosition() const override;
    void SetCenterPosition(Vector2 value) override;
    Vector2 Scale() const override { return GetNode().LocalScale().XY(); }
    void SetScale(Vector2 value) override;
    // Counts the node's own scale and not that of its ancestors: a native size of (200, 100) at
    // scale (0.5, 0.5) gives (100, 50).
    Vector2 Size() const override { return NativeSize() * Scale(); }

    float Angle() const override { return curRotAngle; }
    Vector2 RotCenter() const override { return curRotCenter; }
    void SetAngle(Vector2 center, float angle) override;
    void SetAngleSelf(Vector2 center, float angle) override;

    Vector2 HotSpot() const final { return curHotSpot; }
    void SetHotSpot(Vector2 value) final { curHotSpot = value; }
    Vector2 DefaultHotSpot() const final { return hotSpot; }
    Vector2 HotSpotWithRotation() const final;

    void ResetToDefault() override;

protected:
    // An override must call this one, which gives the item its order provider.
    void OnAttach() override;

    /// The item was moved or turned through its own operations.
    virtual void OnPoseChanged() {}
    virtual void SaveEffectsState();
    virtual void RestoreEffectsState();

private:
    void Store(const char* extension, bool value) const;
    void UndoRotation();
    void RotateAbout(Vector2 center, float angle);

    Vector2 hotSpot;
    Ref<SceneBase> scene;
    // The default position is in world space, the default scale is local.
    Vector3 defPosition;
    Vector3 defScale = Vector3::One();
    float defRotation = 0;
    // Null when the item had no effects at the start; a reset then removes those added since.
    std::shared_ptr<Effects::IShaderEffectsState> defEffectsState;
    // Measured from defRotation: a node that starts at 30 degrees and is turned by 45 stands at
    // 75, and Angle() gives 45.
    float curRotAngle = 0;
    // A world point. It keeps its last value after a reset.
    Vector2 curRotCenter;
    /// How far the last rotation moved the node.
    Vector3 rotationShift;
    Vector2 curHotSpot;
    // The item's own flag; Disabled() also looks at whether the item is active.
    bool disabled = false;
};
} // namespace OrvelEngine
