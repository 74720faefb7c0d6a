/*
 * Turns an item name into a sprite key, an icon key and a description, and passes position, order
 * and visibility calls on to a scene item. GroupsFor() lists the loaded sprite groups to search,
 * FindKeys() takes the first that has the sprite, and the description comes from the locale tables
 * of those groups. The results are stored, so they have to be generated again when the loaded
 * groups change. Whether an item counts as a quest item follows from the group of its key, so the
 * key must be settled before the scene item and, on regeneration, before the description.
 */
#include "engine/scenes/inventory/inventory_item.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scenes/base/scene_base.h"
#include "engine/scenes/hittest/polygon.h"
#include "engine/scenes/items/scene_item_sprite.h"
#include "engine/scenes/sprites/orvel_sprite.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/math/scalar.h"
#include "platform/types/type.h"

#include <algorithm>
#include <numbers>

namespace OrvelEngine
{
using CameraTools::CameraManager;
using namespace ResourceSystem;

namespace
{
const ConsoleLogger Logger("InventoryItem");
constexpr int CarriedOrderInLayer = 10;

IResManager<IGraphGroupResource>& SceneSprites()
{
    return *ResManagerProvider::Get<IGraphGroupResource>(ResourceType::SceneSprite);
}

bool IsQuestGroup(const std::string& group)
{
    return group.ends_with(InventoryItem::QuestItemsSuffix);
}

// The order of the result is the order of preference. Scene gives at most the current scene's
// group, QuestItems at most the quest group, and Default the quest group followed by the scene's.
// The result is empty when none of them is loaded.
std::vector<std::string> GroupsFor(InventoryItemChoicePriority priority)
{
    const std::vector<std::string> loaded = SceneSprites().GetLoadedKeys();
    std::vector<std::string> groups;
    // Takes the first loaded group with the suffix; further ones are not searched.
    const auto questGroup = std::ranges::find_if(loaded, IsQuestGroup);
    if (priority != InventoryItemChoicePriority::Scene && questGroup != loaded.end())
    {
        groups.push_back(*questGroup);
    }
    // The scenes manager may be absent, in which case the scene's group is left out.
    const auto* scenes = Container::TryGet<IScenesManager>();
    if (priority != InventoryItemChoicePriority::QuestItems && scenes &&
        std::ranges::find(loaded, scenes->CurSceneName()) != loaded.end())
    {
        groups.push_back(scenes->CurSceneName());
    }
    return groups;
}

IInventoryItem::Key FindSprite(const std::vector<std::string>& groups, const std::string& spriteName)
{
    for (const std::string& group : groups)
    {
        // The groups must be loaded ones, as GroupsFor() gives them, because the resource is used
        // without a null check.
        if (SceneSprites().GetResource(group)->TryGetLoadedSprite(spriteName))
        {
            return CompositeKey(group, spriteName);
        }
    }
    return std::nullopt;
}

std::optional<std::string> FullKeyOf(const IInventoryItem::Key& key)
{
    return key ? std::optional(key->FullKey()) : std::nullopt;
}

ISceneOrderHandler& OrderOf(const IInventoryItem& item)
{
    // Casting to a reference throws std::bad_cast when the scene item has no order handler, where
    // a pointer cast would give null.
    return dynamic_cast<ISceneOrderHandler&>(*Ref(item.SceneItem()));
}
} // namespace

void IInventoryItem::Describe(Type<IInventoryItem>& type)
{
    using Self = IInventoryItem;
    type.Property("Name", &Self::Name)
        .Property("Description", &Self::Description)
        .Property("ResourceKey", [](Self& self) { return FullKeyOf(self.ResourceKey()); })
        .Property("IconResourceKey", [](Self& self) { return FullKeyOf(self.IconResourceKey()); })
        .Property("IsQuestItem", &Self::IsQuestItem)
        .Property("SceneItem", &Self::SceneItem)
        .Property("Id", &Self::Id)
        .Property("Position", &Self::Position, &Self::SetPosition)
        .Property("HotSpot", &Self::HotSpot)
        .Property("Active", &Self::Active, &Self::SetActive)
        .Property("SceneObject", &Self::SceneObject)
        .Property("SortingLayer", &Self::SortingLayer, &Self::SetSortingLayer)
        .Property("PolygonePaths", &Self::PolygonePaths)
        .Method("NameEquals", &Self::NameEquals)
        .Method("GenerateResourceKeys", [](Self& self, std::optional<InventoryItemChoicePriority> priority) {
            // Leaving the priority out is not the same as passing Default: the overload without it
            // always drops the scene item, while the other looks one up when the key is not in a
            // quest group.
            priority ? self.GenerateResourceKeys(*priority) : self.GenerateResourceKeys();
        });
}

// This and the accessors below ask SceneItem() on every call and keep no copy, so they follow a
// scene item that was replaced. An item constructed from a name is not given one.
int IInventoryItem::Id() const
{
    return Ref(SceneItem())->Id();
}

Vector2 IInventoryItem::Position() const
{
    return Ref(SceneItem())->Position();
}

void IInventoryItem::SetPosition(Vector2 value)
{
    Ref(SceneItem())->SetPosition(value);
}

Vector2 IInventoryItem::HotSpot() const
{
    return Ref(SceneItem())->HotSpot();
}

bool IInventoryItem::Active() const
{
    return Ref(SceneItem())->Active();
}

void IInventoryItem::SetActive(bool value)
{
    Ref(SceneItem())->SetActive(value);
}

Node& IInventoryItem::SceneObject() const
{
    return Ref(SceneItem())->SceneObject();
}

Layer IInventoryItem::SortingLayer() const
{
    return OrderOf(*this).SortingLayer();
}

void IInventoryItem::SetSortingLayer(Layer value)
{
    OrderOf(*this).SetSortingLayer(value);
}

void InventoryItem::Describe(Type<InventoryItem>& type)
{
    type.Base<IInventoryItem>()
        .Constructor<std::string>()
        .Constructor<ISceneItem&>()
        .Constructor<const IInventoryItem&>();
}

// The description is searched in all the groups, not just in the one where the sprite was found,
// so an item without a sprite can still have a text.
InventoryItem::InventoryItem(std::string itemName) : name(std::move(itemName))
{
    const std::vector<std::string> groups = GroupsFor(InventoryItemChoicePriority::Default);
    FindKeys(groups);
    description = FindDescription(groups);
}

// Refers to the given scene item itself, not to a clone, and searches the current scene's group
// alone, so a quest sprite with the same name is not picked up.
InventoryItem::InventoryItem(ISceneItem& item) : name(item.Name()), sceneItem(&item)
{
    const std::vector<std::string> groups = GroupsFor(InventoryItemChoicePriority::Scene);
    FindKeys(groups);
    description = FindDescription(groups);
}

InventoryItem::InventoryItem(const IInventoryItem& other)
    : name(other.Name()), key(other.ResourceKey()), description(other.Description())
{
    // Done in the body because cloning reads the name and the key set above. The scene item stays
    // null when the key is not in a quest group.
    sceneItem = CloneQuestItem();
}

void InventoryItem::GenerateResourceKeys()
{
    FindKeys(GroupsFor(InventoryItemChoicePriority::Default));
    // Whatever scene item was held is let go, even if the new key equals the old one.
    sceneItem = nullptr;
    description = DescriptionByKey();
}

void InventoryItem::GenerateResourceKeys(InventoryItemChoicePriority priority)
{
    FindKeys(GroupsFor(priority));
    // Depends on the key found just above. Without any key the item does not count as a quest
    // item, so GetSceneItem() runs, logs the missing key and gives null.
    sceneItem = IsQuestItem() ? nullptr : GetSceneItem();
    description = DescriptionByKey();
}

bool InventoryItem::NameEquals(std::string_view other) const
{
    // Inventory finds its items through this, so its rule of one item per name ignores letter case
    // as well.
    return Strings::EqualsIgnoreCase(name, other);
}

bool InventoryItem::IsQuestItem() const
{
    return key && IsQuestGroup(key->GroupName());
}

void InventoryItem::FindKeys(const std::vector<std::string>& groups)
{
    key = FindSprite(groups, name);
    // Searched on its own: "lamp" looks for "lamp_icon", which may come from another group than
    // the main sprite or be missing while that one is found.
    iconKey = FindSprite(groups, name + "_icon");
}

std::optional<std::string> InventoryItem::FindDescription(const std::vector<std::string>& groups) const
{
    for (const std::string& group : groups)
    {
        const LocaleManager& locale = *LocaleManager::Instance();
        // The group's own strings are tried before its item strings, and both before the next
        // group. The first text found wins.
        for (const auto& strings : {locale.GetGroup(group, true), locale.GetItemsGroup(group, true)})
        {
            if (auto text = strings->TryGetString(name))
            {
                return text;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> InventoryItem::DescriptionByKey() const
{
    if (!key)
    {
        return std::nullopt;
    }
    // Looks in the key's group alone, so that the text belongs to the same group as the sprite,
    // unlike the wider search in the constructors.
    return IsQuestItem() ? LocaleManager::Instance()->GetItemString(key->GroupName(), key->ResourceName())
                         : FindDescription({key->GroupName()});
}

ISceneItem* InventoryItem::GetSceneItem() const
{
    if (!key)
    {
        Logger.ErrorFormat("Can't get scene item without resource key. Inventory item \"{0}\".", name);
        return nullptr;
    }
    // The group name of the key serves as the scene name here. A scene object that can't look up
    // items by name gives null without a message.
    auto* location =
        dynamic_cast<ISceneItemsByName*>(Container::Get<IScenesManager>()->GetSceneObject(key->GroupName()));
    return location ? location->GetItem(key->ResourceName()) : nullptr;
}

ISceneItem* InventoryItem::CloneQuestItem() const
{
    if (!IsQuestItem())
    {
        Logger.ErrorFormat("Can't clone not quest item \"{0}\".", name);
        return nullptr;
    }
    const auto* source = dynamic_cast<SceneItemSprite*>(GetSceneItem());
    if (!source)
    {
        return nullptr;
    }
    // The source item stays in its scene unchanged; everything below is applied to the copy.
    Node& copy = source->SceneObject().Clone();
    copy.SetName(name);
    copy.GetComponent<OrvelSprite>()->ApplySprite(true);

    // Fetched from the copy, since `source` still points to the component of the original.
    auto* item = copy.GetComponent<SceneItemSprite>();
    item->OrderedInit();
    item->SetSortingLayer(Layer::OverUI);
    item->SetOrderInLayer(CarriedOrderInLayer);
    return item;
}

std::optional<PolygonPaths> InventoryItem::PolygonePaths() const
{
    // Both a scene item and a polygon on its node are needed; if either is missing, the error is
    // logged and there are no paths.
    const auto* polygon = sceneItem ? sceneItem->SceneObject().GetComponent<Polygon>() : nullptr;
    if (!polygon)
    {
        Logger.ErrorFormat("Can't get polygone paths from item \"{0}\".", name);
        return std::nullopt;
    }
    // The top camera draws the carried item, but the scene's polygons lie in the active camera's world.
    const auto [origin, scale] = CameraManager::TransformPositionAndScale(
        AppGlobal::Constants::TopCameraName, CameraManager::ActiveCameraName(), sceneItem->Position());
    // The angle is in degrees, while std::sin() and std::cos() take radians.
    const double radians = sceneItem->Angle() * std::numbers::pi / 180;
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);

    // A copy, so the polygon keeps its local points and the next call starts from them again.
    PolygonPaths paths = polygon->Paths();
    for (PolygonPath& path : paths)
    {
        for (Vector2Int& point : path)
        {
            // Rotates around the item's origin, then scales, then shifts. With 90 degrees, scale 2
            // and origin (100, 50), the point (10, 0) becomes (100, 70). Both coordinates are
            // computed before the assignment, because y needs the old x. The casts cut fractions
            // off toward zero, so 12.9 gives 12 and -12.9 gives -12.
            point = {static_cast<int>((cosine * point.x - sine * point.y) * scale + origin.x),
                     static_cast<int>((sine * point.x + cosine * point.y) * scale + origin.y)};
        }
    }
    return paths;
}
} // namespace OrvelEngine
