/*
 * Keeps at most one item on the cursor, moves it on each update to a point derived from the input
 * position, and tells what kind of surface lies under the finger. Both SetItem overloads put down
 * the old item first and then lift the new one's nodes to the top camera's layer; RemoveItem takes
 * them back to the active camera's layer. OnCreate registers the cursor that Instance returns, and
 * OnDestroy clears it again.
 */
#include "game/scenes/ho/game_cursor.h"

#include "engine/core/app_global.h"
#include "engine/core/logger.h"
#include "engine/input/input_manager.h"
#include "engine/input/ui_raycast_provider.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/scenes/inventory/inventory_item.h"
#include "platform/types/type.h"

namespace Game
{
using CameraTools::CameraManager;

namespace
{
// Set by the first cursor's OnCreate and cleared by that same cursor's OnDestroy, so a later
// cursor can register only after the first has gone.
Ref<GameCursor> registered;

/// A content scene's nodes hang below a root of the scene's name.
const std::string& SceneNameOf(const Node& node)
{
    const Node* root = &node;
    while (root->Parent())
    {
        root = root->Parent();
    }
    return root->Name();
}
} // namespace

void GameCursor::Describe(Type<GameCursor>& type)
{
    using Self = GameCursor;
    // The casts pick one SetItem overload each; without them the member pointer would be
    // ambiguous.
    type.Base<Component>()
        .Base<IGameCursor>()
        .Property("ItemOnCursor", &Self::ItemOnCursor)
        .Property("HasCursorItemFromInventory", &Self::HasCursorItemFromInventory)
        .Property("Position", &Self::Position)
        .Property("LeftHand", &Self::LeftHand, &Self::SetLeftHand)
        .Method("SetItem", static_cast<void (Self::*)(ISceneItem*)>(&Self::SetItem))
        .Method("SetItem", static_cast<void (Self::*)(IInventoryItem*, bool)>(&Self::SetItem))
        .Method("RemoveItem", &Self::RemoveItem)
        .Method("HasCursorOver", &Self::HasCursorOver);
}

GameCursor::GameCursor() : _uiRaycastProvider(std::make_unique<InputSystem::UiRaycastProvider>()) {}

GameCursor::~GameCursor() = default;

IGameCursor* GameCursor::Instance()
{
    return registered.Get();
}

void GameCursor::OnCreate()
{
    // A second cursor stops here, before it gets an input manager, and leaves the first one
    // registered.
    if (registered)
    {
        EngineLog.Error("Allowed only one instance of game cursor.");
        return;
    }
    registered = this;
    _inputManager = InputSystem::InputManager::Instance();
}

void GameCursor::OnDestroy()
{
    // An item that is not a quest item outlives the cursor, so its nodes must leave the top
    // camera's layer before the cursor goes.
    if (itemOnCursor)
    {
        RemoveItem();
    }
    // A second cursor was never registered, so it must not unregister the first.
    if (registered == this)
    {
        registered = nullptr;
    }
}

void GameCursor::SetOverrideItemOnCursorChoicePriority(PriorityChooser chooser)
{
    overridePriority = std::move(chooser);
}

// Recurses through the whole subtree, because setting a node's layer is done node by node here and
// a child left out would stay on its old layer.
void GameCursor::MoveToLayer(Node& node, int layer)
{
    node.SetLayer(layer);
    for (Node* child : node.Children())
    {
        MoveToLayer(*child, layer);
    }
}

void GameCursor::SetItem(ISceneItem* sceneItem)
{
    if (!sceneItem)
    {
        EngineLog.ErrorFormat("{0}: Can't pick null scene item.", "GameCursor");
        return;
    }
    if (itemOnCursor)
    {
        RemoveItem();
    }
    itemOnCursor = std::make_shared<InventoryItem>(*sceneItem);
    hasCursorItemFromInventory = false;
    MoveToLayer(sceneItem->SceneObject(), CameraManager::GetCameraLayer(TopCameraName));
}

// Quest items are copied here, while for other items the callback is given the scene item and is
// expected to put it on the cursor itself, for instance through the other overload. The old item
// is put down before this is known to work, so a failure leaves the cursor empty.
void GameCursor::SetItem(IInventoryItem* inventoryItem, bool isActive)
{
    if (!inventoryItem)
    {
        EngineLog.ErrorFormat("{0}: Can't pick null inventory item.", "GameCursor");
        return;
    }
    if (itemOnCursor)
    {
        RemoveItem();
    }
    inventoryItem->GenerateResourceKeys(overridePriority ? overridePriority(inventoryItem)
                                                         : InventoryItemChoicePriority::Default);
    if (inventoryItem->IsQuestItem())
    {
        itemOnCursor = std::make_shared<InventoryItem>(*inventoryItem);
    }
    else if (onSetItemOnCursor)
    {
        onSetItemOnCursor(inventoryItem->SceneItem());
    }
    // Without a copy, or when the location refused its item, there is nothing to carry.
    if (!itemOnCursor || !itemOnCursor->SceneItem())
    {
        EngineLog.ErrorFormat("{0}: Nothing to carry for inventory item '{1}'.", "GameCursor", inventoryItem->Name());
        itemOnCursor.reset();
        return;
    }
    itemOnCursor->SetActive(isActive);
    // Set after the callback has run, since the scene-item overload, if the callback used it, has
    // just set the flag to false.
    hasCursorItemFromInventory = true;
    MoveToLayer(itemOnCursor->SceneObject(), CameraManager::GetCameraLayer(TopCameraName));
}

void GameCursor::RemoveItem()
{
    if (!itemOnCursor)
    {
        return;
    }
    // The member is emptied before the nodes are touched, so a nested call finds nothing and
    // returns at once. A quest item's node is destroyed below; any other item's node only changes
    // layer and lives on in the scene.
    const std::shared_ptr<IInventoryItem> item = std::exchange(itemOnCursor, nullptr);
    if (ISceneItem* sceneItem = item->SceneItem())
    {
        MoveToLayer(sceneItem->SceneObject(), CameraManager::GetActiveCameraLayer());
        if (item->IsQuestItem())
        {
            sceneItem->SceneObject().Destroy();
        }
    }
}

// Puts the item's hot spot, not its origin, at the finger and then adds the shift for the chosen
// hand. With the finger at world (5, 3) and a hot spot of (1, 1), the result is (4, 2) plus the
// shift. Without an input manager the screen point is zero, and without an item the hot spot is.
Vector2 GameCursor::Position() const
{
    const Vector2 screen = _inputManager ? _inputManager->ScreenPosition() : Vector2();
    const Vector2 world = CameraManager::ScreenToWorldPoint(TopCameraName, screen);
    const Vector2 hotSpot = itemOnCursor && itemOnCursor->SceneItem() ? itemOnCursor->HotSpot() : Vector2();
    return world - hotSpot + AppGlobal::GetFingerShift(leftHand);
}

void GameCursor::OnUpdate()
{
    if (itemOnCursor && itemOnCursor->SceneItem())
    {
        itemOnCursor->SetPosition(Position());
    }
}

bool GameCursor::HasCursorOver(CursorOverType cursorOverType) const
{
    const std::vector<RaycastResult>& hits = _uiRaycastProvider->GetRaycastResults();
    if (cursorOverType == CursorOverType::Scene && hits.empty())
    {
        return true;
    }
    // Both names must match, since another scene may have a node called "back" too. One such hit
    // among several is enough to count as the inventory.
    const bool overPanel = std::ranges::any_of(hits, [](const RaycastResult& hit) {
        return hit.node && hit.node->Name() == PanelBackName && SceneNameOf(*hit.node) == PanelSceneName;
    });
    return cursorOverType == (overPanel ? CursorOverType::Inventory : CursorOverType::UI);
}
} // namespace Game
