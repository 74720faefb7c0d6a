// How touches reach a location's script, and what they do to an item on the cursor.

#include "engine/core/logger.h"
#include "engine/input/input_manager.h"
#include "engine/scenes/inventory/inventory_view.h"
#include "engine/scenes/location/game_cursor.h"
#include "engine/scenes/location/location_scene.h"
#include "engine/scripting/lua_script_helper.h"

namespace OrvelEngine
{
namespace
{
void SetSortingLayerOf(ISceneItem& item, Layer layer)
{
    dynamic_cast<ISceneOrderHandler&>(item).SetSortingLayer(layer);
}
} // namespace

// The script gets the click first, and a true answer ends it there, click effect included. A
// missing answer counts as false. Then an item on the cursor goes before the one under the touch,
// so OnClickItem is reached only with an empty cursor and a non-null item.
void LocationScene::OnClick(ISceneItem* item)
{
    if (luaHelper->CallFunction<bool>("extern_OnClick", item).value_or(false))
    {
        return;
    }
    if (IsItemOnCursor())
    {
        OnClickWithItemOnCursor();
    }
    else if (item)
    {
        OnClickItem(item);
    }
    PlayClickEffect();
}

bool LocationScene::OnClickItem(ISceneItem* item)
{
    return luaHelper->CallCachedFunction<bool>("extern_OnClickItem", item).value_or(false);
}

// True means that the script used the click. Otherwise an item that came from the inventory is
// sent back there, while an item picked up in the scene stays on the cursor.
bool LocationScene::OnClickWithItemOnCursor()
{
    if (luaHelper->CallFunction<bool>("extern_OnClickWithItemOnCursor").value_or(false))
    {
        return true;
    }
    if (InventoryView() && GameCursor() && GameCursor()->HasCursorItemFromInventory())
    {
        InventoryView()->ReturnToInventoryItemOnCursor(false, false);
    }
    return false;
}

bool LocationScene::OnClickWithItemOnCursorInInventory()
{
    return luaHelper->CallFunction<bool>("extern_OnClickWithItemOnCursorInInventory").value_or(false);
}

void LocationScene::OnDragBegin(ISceneItem* item)
{
    luaHelper->CallFunction("extern_OnDragBegin", item);
}

void LocationScene::OnDragEnd(ISceneItem* item)
{
    luaHelper->CallFunction("extern_OnDragEnd", item);
    OnActionWithItemOnCursorWithUI();
}

void LocationScene::OnUiClick(Vector2)
{
    OnActionWithItemOnCursorWithUI();
}

// The script is asked last, and so only while an item on the cursor is over the inventory and the
// view has none selected by click. The item goes back only if the script answers true.
void LocationScene::OnActionWithItemOnCursorWithUI()
{
    IInventoryView* view = InventoryView();
    if (view && !view->HasItemSelectedByClick() && IsItemOnCursor() &&
        GameCursor()->HasCursorOver(CursorOverType::Inventory) && OnClickWithItemOnCursorInInventory())
    {
        view->ReturnToInventoryItemOnCursor(false, true);
    }
}

IInventoryItem* LocationScene::ItemOnCursor() const
{
    const IGameCursor* cursor = GameCursor();
    return cursor ? cursor->ItemOnCursor() : nullptr;
}

void LocationScene::SetItemOnCursor(ISceneItem* item, bool hideChildren)
{
    // A refused item leaves the drop handler and the child list of the item being carried as they
    // were.
    if (_SetItemOnCursor(item))
    {
        carried.dropItemFromCursorHandler = nullptr;
        _PostprocessCursorItems(hideChildren);
    }
}

void LocationScene::SetItemOnCursor(ISceneItem* item, const Callback<void(Node&)>& setHandler,
                                    Callback<void(Node&)> dropHandler)
{
    if (!_SetItemOnCursor(item))
    {
        return;
    }
    if (!setHandler || !dropHandler)
    {
        EngineLog.Error("SetItemOnCursor: 'setHandler' and 'dropHandler' must be defined! ");
        return;
    }
    carried.dropItemFromCursorHandler = std::move(dropHandler);
    setHandler(ItemOnCursor()->SceneObject());
}

// Saves the item's state in `carried` and then puts it on the cursor. False means that nothing
// changed: there is no cursor, the item is null, or it is the one already carried, judged by Id.
bool LocationScene::_SetItemOnCursor(ISceneItem* item)
{
    if (!GameCursor())
    {
        return false;
    }
    if (!item || (IsItemOnCursor() && ItemOnCursor()->Id() == item->Id()))
    {
        EngineLog.WarningFormat("Method 'SetItemOnCursor' in scene '{0}' called with {1} item!", SceneName(),
                                item ? "the same" : "null");
        return false;
    }
    const auto* input = InputSystem::InputManager::Instance();
    carried.itemGotByDrag = input && input->CurrentEvent().ContainsEvent(InputSystem::InputManagerEvent::DragBegin);
    // The item carried until now goes back first, as its saved position and active state are
    // overwritten just below.
    if (IsItemOnCursor())
    {
        RestoreItemFromCursorDefaults();
        ItemOnCursor()->SetActive(carried._itemOnCursorDefActive);
    }
    // Read before the item is switched on. An item that was off is saved as false, shown while
    // carried, and switched off again by DropToOrigin.
    carried._itemOnCursorDefActive = item->Active();
    carried._itemOnCursorDefPos = item->Position();
    SetSortingLayerOf(*item, Layer::OverUI);
    item->SetActive(true);
    GameCursor()->SetItem(item);
    return true;
}

void LocationScene::_PostprocessCursorItems(bool hide)
{
    carried.cursorItemsWasHidden = hide;
    carried.handledCursorItems.clear();
    // Children that are off now are not listed, so a drop doesn't switch them on. Of three
    // children with one off, two are handled.
    for (const Node* child : ItemOnCursor()->SceneObject().Children())
    {
        if (auto* item = child->GetComponent<ISceneItem>(); item && item->Active())
        {
            hide ? item->SetActive(false) : SetSortingLayerOf(*item, Layer::OverUI);
            carried.handledCursorItems.emplace_back(item);
        }
    }
}

void LocationScene::DropCarriedOnLeaving()
{
    IGameCursor* cursor = GameCursor();
    if (!cursor || !cursor->ItemOnCursor())
    {
        return;
    }
    // A quest item's copy goes and the item stays in the inventory; a scene item goes back to where it lay.
    if (InventoryView() && cursor->HasCursorItemFromInventory())
    {
        InventoryView()->ReturnToInventoryItemOnCursor(false, false);
    }
    if (cursor->ItemOnCursor() && cursor->ItemOnCursor()->IsQuestItem())
    {
        cursor->RemoveItem();
    }
    else if (cursor->ItemOnCursor())
    {
        DropItemFromCursor(CursorItemDropTypes::DropToOrigin);
    }
}

// Needs an item on the cursor. The active state is left to the caller, and the layer becomes Main
// whatever it was before.
void LocationScene::RestoreItemFromCursorDefaults()
{
    ItemOnCursor()->SetPosition(carried._itemOnCursorDefPos);
    ItemOnCursor()->SetSortingLayer(Layer::Main);
}

void LocationScene::DropItemFromCursor(CursorItemDropTypes value)
{
    IInventoryItem* item = ItemOnCursor();
    if (!item)
    {
        EngineLog.WarningFormat("Method 'DropItemFromCursor' in scene '{0}' called while nothing on cursor!!",
                                SceneName());
        return;
    }

    if (value == CursorItemDropTypes::Drop)
    {
        if (InventoryView() && InventoryView()->HasItemSelectedByClick())
        {
            item->SetActive(true);
        }
        item->SetSortingLayer(Layer::Main);
    }
    else
    {
        RestoreItemFromCursorDefaults();
        // DropToOriginAsActive keeps the carried item's active state as it is, DropToOrigin brings
        // back the saved one, and any other value here switches the item off.
        if (value != CursorItemDropTypes::DropToOriginAsActive)
        {
            item->SetActive(value == CursorItemDropTypes::DropToOrigin && carried._itemOnCursorDefActive);
        }
    }

    // A drop handler takes the place of the child handling, as the SetItemOnCursor that stores it
    // lists no children.
    if (carried.dropItemFromCursorHandler)
    {
        carried.dropItemFromCursorHandler(item->SceneObject());
    }
    else
    {
        std::erase(carried.handledCursorItems, nullptr);
        for (ISceneItem* child : carried.handledCursorItems)
        {
            carried.cursorItemsWasHidden ? child->SetActive(true) : SetSortingLayerOf(*child, Layer::Main);
        }
    }
    // Last, because RestoreItemFromCursorDefaults finds the item through the cursor.
    GameCursor()->RemoveItem();
}
} // namespace OrvelEngine
