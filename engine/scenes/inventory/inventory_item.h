#pragma once

#include "engine/resources/composite_key.h"
#include "engine/scenes/hittest/polygon_clipper.h"
#include "engine/scenes/hittest/sorting_order_provider.h"
#include "engine/scenes/items/scene_item.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine
{
/// Where an inventory item looks for its art.
enum class InventoryItemChoicePriority
{
    /// Among the quest items first, then in the current scene.
    Default,
    Scene,
    QuestItems,
};

/// A scene that holds the items that inventory items stand for, found by their names.
class ISceneItemsByName
{
public:
    virtual ~ISceneItemsByName() = default;
    virtual ISceneItem* GetItem(const std::string& itemName) const = 0;
};

/// A quest item, known by its name. It finds its art and text in what is loaded when its keys are generated.
class IInventoryItem : public virtual Object
{
public:
    using Key = std::optional<ResourceSystem::CompositeKey>;

    static void Describe(Type<IInventoryItem>& type);

    /// Also lets go of the scene item.
    virtual void GenerateResourceKeys() = 0;
    /// Also ties an item that is no quest item to the scene item of its name.
    virtual void GenerateResourceKeys(InventoryItemChoicePriority priority) = 0;

    virtual const std::string& Name() const = 0;
    virtual bool NameEquals(std::string_view name) const = 0;
    virtual const std::optional<std::string>& Description() const = 0;
    virtual const Key& ResourceKey() const = 0;
    virtual const Key& IconResourceKey() const = 0;
    /// Its sprite comes from a group whose name ends with "_quest_items".
    virtual bool IsQuestItem() const = 0;
    virtual ISceneItem* SceneItem() const = 0;
    /// The outline of the carried item in the active camera's world.
    virtual std::optional<PolygonPaths> PolygonePaths() const = 0;

    /// These are the scene item's, and throw when there is none.
    int Id() const;
    Vector2 Position() const;
    void SetPosition(Vector2 value);
    Vector2 HotSpot() const;
    bool Active() const;
    void SetActive(bool value);
    Node& SceneObject() const;
    Layer SortingLayer() const;
    void SetSortingLayer(Layer value);
};

class InventoryItem final : public IInventoryItem
{
public:
    static constexpr std::string_view QuestItemsSuffix = "_quest_items";

    static void Describe(Type<InventoryItem>& type);

    explicit InventoryItem(std::string itemName);
    explicit InventoryItem(ISceneItem& item);
    /// A quest item to carry, with its own copy of the quest item's node.
    explicit InventoryItem(const IInventoryItem& other);
    InventoryItem(const InventoryItem& other) : InventoryItem(static_cast<const IInventoryItem&>(other)) {}

    void GenerateResourceKeys() override;
    void GenerateResourceKeys(InventoryItemChoicePriority priority) override;

    const std::string& Name() const override { return name; }
    bool NameEquals(std::string_view other) const override;
    const std::optional<std::string>& Description() const override { return description; }
    const Key& ResourceKey() const override { return key; }
    const Key& IconResourceKey() const override { return iconKey; }
    bool IsQuestItem() const override;
    ISceneItem* SceneItem() const override { return sceneItem; }
    std::optional<PolygonPaths> PolygonePaths() const override;

private:
    void FindKeys(const std::vector<std::string>& groups);
    std::optional<std::string> FindDescription(const std::vector<std::string>& groups) const;
    std::optional<std::string> DescriptionByKey() const;
    ISceneItem* GetSceneItem() const;
    ISceneItem* CloneQuestItem() const;

    std::string name;
    Key key;
    Key iconKey;
    Ref<ISceneItem> sceneItem;
    std::optional<std::string> description;
};
} // namespace OrvelEngine
