#pragma once

#include "engine/scenes/hittest/sorting_order_provider.h"
#include "engine/scenes/items/scene_item.h"
#include "platform/objects/component.h"

#include <string>

namespace OrvelEngine::HO
{
/// What a search needs to know of a hidden object beyond its picture. A group is several objects found for one task
/// (three apples); a set is several places of one object, of which a visit shows one.
class IHOSettings : public virtual Object
{
public:
    static void Describe(Type<IHOSettings>& type);

    /// Empty for none, likewise the set's.
    virtual std::string GroupName() const = 0;
    virtual std::string SetName() const = 0;
    virtual int Difficulty() const = 0;
};

/// The settings that a scene author puts on a hidden object's node.
class HOSettingsBase : public Component, public IHOSettings
{
public:
    static void Describe(Type<HOSettingsBase>& type);

    std::string GroupName() const override { return groupName; }
    std::string SetName() const final { return setName; }
    int Difficulty() const final { return difficulty; }

private:
    std::string groupName;
    std::string setName;
    int difficulty = 0;
};

class IHiddenObject : public virtual Object
{
public:
    static void Describe(Type<IHiddenObject>& type);

    virtual void Initialize(ISceneItem& item, const IHOSettings* settings) = 0;
    virtual ISceneItem* SceneItem() const = 0;
    /// The key under which the object is searched: its group's name, else its own.
    virtual const std::string& HOItemName() const = 0;
    virtual bool IsGroupItem() const = 0;
};

/// A hidden object as a search sees it: the scene item with its group, set and difficulty. As an ISceneItem it is the
/// wrapped item itself.
class HiddenObjectBase : public IHiddenObject, public ISceneItem, public IHOSettings
{
public:
    static void Describe(Platform::Type<HiddenObjectBase>& type);

    void Initialize(ISceneItem& item, const IHOSettings* settings) final;
    ISceneItem* SceneItem() const final { return sceneItem; }
    const std::string& HOItemName() const final { return hoItemName; }
    bool IsGroupItem() const final { return !groupName.empty(); }

    SceneItemType Type() const final { return Item().Type(); }
    int Id() const final { return Item().Id(); }
    const std::string& Name() const final { return Item().Name(); }
    bool NameEquals(std::string_view itemName) const final { return Item().NameEquals(itemName); }
    Node& SceneObject() const final { return Item().SceneObject(); }
    void Show() final { Item().Show(); }
    void Hide() final { Item().Hide(); }
    void Enable() final { Item().Enable(); }
    void Disable() final { Item().Disable(); }
    bool Active() const final { return Item().Active(); }
    void SetActive(bool value) final { Item().SetActive(value); }
    bool ActiveSelf() const final { return Item().ActiveSelf(); }
    bool Disabled() const final { return Item().Disabled(); }
    void SetDisabled(bool value) final { Item().SetDisabled(value); }
    Vector2 Position() const final { return Item().Position(); }
    void SetPosition(Vector2 value) final { Item().SetPosition(value); }
    Vector2 LocalPosition() const final { return Item().LocalPosition(); }
    void SetLocalPosition(Vector2 value) final { Item().SetLocalPosition(value); }
    Vector2 CenterPosition() const final { return Item().CenterPosition(); }
    void SetCenterPosition(Vector2 value) final { Item().SetCenterPosition(value); }
    Vector2 Scale() const final { return Item().Scale(); }
    void SetScale(Vector2 value) final { Item().SetScale(value); }
    Vector2 Size() const final { return Item().Size(); }
    Vector2 NativeSize() const final { return Item().NativeSize(); }
    float Angle() const final { return Item().Angle(); }
    Vector2 RotCenter() const final { return Item().RotCenter(); }
    Vector2 DefaultHotSpot() const final { return Item().DefaultHotSpot(); }
    Vector2 HotSpot() const final { return Item().HotSpot(); }
    void SetHotSpot(Vector2 value) final { Item().SetHotSpot(value); }
    Vector2 HotSpotWithRotation() const final { return Item().HotSpotWithRotation(); }
    void SetAngle(Vector2 center, float angle) final { Item().SetAngle(center, angle); }
    void SetAngleSelf(Vector2 center, float angle) final { Item().SetAngleSelf(center, angle); }
    void ResetToDefault() final { Item().ResetToDefault(); }

    /// The wrapped item's drawing order; Unknown and 0 for an item that has none.
    Layer SortingLayer() const;
    void SetSortingLayer(Layer value);
    int OrderInLayer() const;
    void SetOrderInLayer(int value);
    void SetDefaultOrderInLayer();
    void SetProviderInstance(SortingOrderProvider* provider);

    std::string GroupName() const final { return groupName; }
    std::string SetName() const final { return setName; }
    int Difficulty() const final { return difficulty; }

private:
    /// Throws when the object was never initialised, or its item is gone.
    ISceneItem& Item() const { return *sceneItem; }
    ISceneOrderHandler* OrderHandler() const;

    Ref<ISceneItem> sceneItem;
    std::string hoItemName;
    std::string groupName;
    std::string setName;
    int difficulty = 0;
};
} // namespace OrvelEngine::HO
