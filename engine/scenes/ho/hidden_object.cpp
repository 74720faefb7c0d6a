/*
 * Presents a scene item as something a search can look for, by copying its settings once and
 * forwarding drawing-order calls to the item itself. Initialize has to run first, because each
 * forwarded call reaches the item through the reference it stores. The copies do not follow later
 * changes to the settings. An item that does not take part in drawing order is tolerated: reads
 * give defaults and writes do nothing.
 */
#include "engine/scenes/ho/hidden_object.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

namespace OrvelEngine::HO
{
void IHOSettings::Describe(Type<IHOSettings>& type)
{
    type.Property("GroupName", &IHOSettings::GroupName)
        .Property("SetName", &IHOSettings::SetName)
        .Property("Difficulty", &IHOSettings::Difficulty);
}

void HOSettingsBase::Describe(Type<HOSettingsBase>& type)
{
    type.Base<Component>()
        .Base<IHOSettings>()
        .Field("groupName", &HOSettingsBase::groupName)
        .Field("setName", &HOSettingsBase::setName)
        .Field("difficulty", &HOSettingsBase::difficulty);
}

void IHiddenObject::Describe(Type<IHiddenObject>& type)
{
    type.Property("SceneItem", &IHiddenObject::SceneItem)
        .Property("HOItemName", &IHiddenObject::HOItemName)
        .Property("IsGroupItem", &IHiddenObject::IsGroupItem);
}

void HiddenObjectBase::Describe(Platform::Type<HiddenObjectBase>& type)
{
    using Self = HiddenObjectBase;
    type.Base<IHiddenObject>()
        .Base<ISceneItem>()
        .Base<IHOSettings>()
        .Property("SortingLayer", &Self::SortingLayer, &Self::SetSortingLayer)
        .Property("OrderInLayer", &Self::OrderInLayer, &Self::SetOrderInLayer)
        .Method("SetDefaultOrderInLayer", &Self::SetDefaultOrderInLayer);
}

void HiddenObjectBase::Initialize(ISceneItem& item, const IHOSettings* settings)
{
    sceneItem = &item;
    groupName = settings ? settings->GroupName() : std::string();
    setName = settings ? settings->SetName() : std::string();
    difficulty = settings ? settings->Difficulty() : 0;
    // Having both names is only reported. Setup goes on with both kept, and the group name then
    // wins as the search key.
    if (!groupName.empty() && !setName.empty())
    {
        EngineLog.ErrorFormat("Item '{0}' has both 'GroupName' and 'SetName' properties defined!", item.Name());
    }
    // Needs groupName already set, because IsGroupItem tests it. An item "apple_2" in group
    // "apple" is searched as "apple"; without a group it is searched as "apple_2".
    hoItemName = IsGroupItem() ? groupName : item.Name();
}

ISceneOrderHandler* HiddenObjectBase::OrderHandler() const
{
    // Casts across to an interface that the item may not implement, so callers must test for null.
    return dynamic_cast<ISceneOrderHandler*>(&Item());
}

Layer HiddenObjectBase::SortingLayer() const
{
    const auto* order = OrderHandler();
    return order ? order->SortingLayer() : Layer::Unknown;
}

void HiddenObjectBase::SetSortingLayer(Layer value)
{
    if (auto* order = OrderHandler())
    {
        order->SetSortingLayer(value);
    }
}

int HiddenObjectBase::OrderInLayer() const
{
    const auto* order = OrderHandler();
    return order ? order->OrderInLayer() : 0;
}

void HiddenObjectBase::SetOrderInLayer(int value)
{
    if (auto* order = OrderHandler())
    {
        order->SetOrderInLayer(value);
    }
}

void HiddenObjectBase::SetDefaultOrderInLayer()
{
    if (auto* order = OrderHandler())
    {
        order->SetDefaultOrderInLayer();
    }
}

void HiddenObjectBase::SetProviderInstance(SortingOrderProvider* provider)
{
    if (auto* order = OrderHandler())
    {
        order->SetProviderInstance(provider);
    }
}
} // namespace OrvelEngine::HO
