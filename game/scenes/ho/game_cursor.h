#pragma once

#include "engine/scenes/location/game_cursor.h"
#include "platform/objects/component.h"

#include <memory>

namespace OrvelEngine::InputSystem
{
class IInputManager;
class IUiRaycastProvider;
} // namespace OrvelEngine::InputSystem

namespace Game
{
/// The one item cursor of the game: carries a scene item or a quest item under the finger, drawn by the top camera
/// over all else and a little beside the finger so that it stays in sight.
class GameCursor final : public Component, public IGameCursor
{
public:
    static constexpr const char* TopCameraName = "_topCamera";
    static constexpr const char* PanelSceneName = "ui_game_panel";
    static constexpr const char* PanelBackName = "back";

    static void Describe(Type<GameCursor>& type);

    GameCursor();
    ~GameCursor() override;

    /// The registered cursor; null when there is none.
    static IGameCursor* Instance();

    IInventoryItem* ItemOnCursor() const override { return itemOnCursor.get(); }
    void SetItem(ISceneItem* sceneItem) override;
    void SetItem(IInventoryItem* inventoryItem, bool isActive) override;
    void RemoveItem() override;
    Callback<void(ISceneItem*)> OnSetItemOnCursor() const override { return onSetItemOnCursor; }
    void SetOnSetItemOnCursor(Callback<void(ISceneItem*)> handler) override { onSetItemOnCursor = std::move(handler); }
    PriorityChooser OverrideItemOnCursorChoicePriority() const override { return overridePriority; }
    void SetOverrideItemOnCursorChoicePriority(PriorityChooser chooser) override;
    bool HasCursorItemFromInventory() const override { return hasCursorItemFromInventory; }
    Vector2 Position() const override;
    bool HasCursorOver(CursorOverType cursorOverType) const override;
    /// The player's left-hand option, which mirrors the shift beside the finger. The location passes it on.
    bool LeftHand() const { return leftHand; }
    void SetLeftHand(bool value) { leftHand = value; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static void MoveToLayer(Node& node, int layer);

    std::unique_ptr<InputSystem::IUiRaycastProvider> _uiRaycastProvider;
    Ref<InputSystem::IInputManager> _inputManager;
    std::shared_ptr<IInventoryItem> itemOnCursor;
    Callback<void(ISceneItem*)> onSetItemOnCursor;
    PriorityChooser overridePriority;
    bool hasCursorItemFromInventory = false;
    bool leftHand = false;
};
} // namespace Game
