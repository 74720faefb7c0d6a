#pragma once

#include "engine/scenes/animation/animation_handler.h"
#include "engine/scenes/base/cam_fitted_scene.h"
#include "engine/scenes/inventory/inventory_item.h"
#include "engine/scenes/items/scene_item.h"
#include "engine/scripting/has_lua.h"
#include "platform/math/rect.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine
{
class IGameCursor;
class IInventoryItem;
class IInventoryView;
class IParticlesGroup;
class LocaleGroup;
class LuaScriptHelper;
class SceneItemsCollection;
enum class CursorItemDropTypes;

namespace Audio
{
class ITrack;
}

/// A scene that the player touches, driven by a script of its own that sees it as `this`.
///
/// Each step of its life first runs the engine's part, `_onActivate` for OnActivate, which subclasses override, and
/// then the script's hook, "extern_OnActivate". A scene needs no script, and a script need not have every hook.
class LocationScene : public CamFittedScene, public IHasLua, public ISceneItemsByName
{
public:
    static constexpr const char* CompletionCountValueName = "completion_count";

    static void Describe(Type<LocationScene>& type);

    LocationScene();
    ~LocationScene() override;

    /// Without a state until `_onInit` has loaded the script.
    LuaScriptHelper* LuaHelper() const override { return luaHelper.get(); }
    /// Everything in it is cancelled when the scene is deactivated.
    IAnimationHandler* AnimationHandler() const { return animationHandler.get(); }
    /// The same, for parts that keep it.
    const std::shared_ptr<IAnimationHandler>& SharedAnimationHandler() const { return animationHandler; }
    OrvelEngine::SceneItemsCollection* SceneItemsCollection() const;
    /// The strings, and the particle effects, named after the scene. Null before `_onInit`.
    const std::shared_ptr<LocaleGroup>& Locale() const { return locale; }
    IParticlesGroup* ParticlesGroup() const;
    /// Counted over all chapters.
    int CompletionCount() const { return completionCount; }

    virtual std::string GetLuaScriptPath() const;

    void OnInit() override;
    void BeforeFadeIn() override;
    void AfterFadeOut() override;
    /// A message from the ILocationMessageDispatcher.
    virtual void OnMessage(const std::string& message, const std::optional<std::string>& value);
    virtual void ResetState();
    virtual void Solve();
    virtual void SetAnimationPause(bool flag);
    virtual void Complete();
    /// Obsolete: the mark lasts only as long as the chapter is loaded. Use Complete.
    void MarkCompleted();

    /// Null, after an error line, for an unknown item. Scripts name an item by id or name in all that follows.
    ISceneItem* GetItem(int itemId) const;
    ISceneItem* GetItem(const std::string& itemName) const override;
    void ShowItem(ISceneItem* item);
    void HideItem(ISceneItem* item);
    void SetItemActive(ISceneItem* item, bool value);
    /// Raises the item above all others of the scene.
    void SetItemTopOrder(ISceneItem* item);
    /// Draws the item and all below it on another sorting layer, until BringItemToDefault.
    void BringItemToFront(ISceneItem* item, const std::string& layerName = "OverUI");
    void BringItemToDefault(ISceneItem* item);

    /// Sounds of the group named after the scene.
    void SoundPlay(const std::string& soundName, float volume = 1, bool loop = false, bool fade = false,
                   bool restart = false, Callback<void(bool)> callback = {});
    void SoundStop(const std::string& soundName, bool fade = false);
    std::shared_ptr<Audio::ITrack> GetSound(const std::string& soundName);

    /// That of the item "background", when there is one.
    Vector2 Size() override;
    Camera* SceneCamera();
    /// What the camera's view must stay within.
    virtual Rect VisibleRect() const { return visibleRect; }
    virtual bool CutByVisibleArea();
    /// The zoom: 1 shows the scene's whole height.
    virtual float Scale();
    virtual void SetScale(float value);
    float ScaleMin();
    virtual float ScaleMax();
    virtual bool IsSceneDragEnabled();

    /// Null unless a subclass plays with an item cursor, or shows the quest inventory.
    virtual IGameCursor* GameCursor() const { return nullptr; }
    virtual IInventoryView* InventoryView() const { return nullptr; }
    IInventoryItem* ItemOnCursor() const;
    bool IsItemOnCursor() const { return ItemOnCursor() != nullptr; }
    virtual void SetItemOnCursor(ISceneItem* item, bool hideChildren = true);
    virtual void DropItemFromCursor(CursorItemDropTypes value);

protected:
    void OnAttach() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFocus() override;
    void OnFocusLost() override;

    virtual void _onInit();
    virtual void _onUpdate() {}
    virtual void _onActivate();
    virtual void _onDeactivate();
    virtual void _onFocus();
    virtual void _onFocusLost();
    virtual void _onDestroy();
    virtual void _resetState();
    virtual void _solve() {}
    virtual void _setAnimationPause(bool flag);
    virtual void LoadItemsState();

    /// Input arrives only while the scene has the focus. `item` is null when the touch hit none.
    virtual void OnClick(ISceneItem* item);
    virtual bool OnClickItem(ISceneItem* item);
    virtual bool OnClickWithItemOnCursor();
    virtual bool OnClickWithItemOnCursorInInventory();
    virtual void OnDragBegin(ISceneItem* item);
    virtual void OnDragEnd(ISceneItem* item);
    virtual void OnUiClick(Vector2 position);
    virtual void OnActionWithItemOnCursorWithUI();
    /// `delta` and `distance` are in screen pixels, `center` in world units.
    virtual void OnSceneDrag(Vector2 delta) { DoSceneDrag(delta); }
    virtual void OnSceneScale(Vector2 center, float distance) { DoSceneScale(center, distance); }
    void DoSceneDrag(Vector2 delta);
    void DoSceneScale(Vector2 center, float distance);

    virtual void PlayClickEffect();
    virtual void PlayBadClickSound();
    virtual void PlayItemWrongApplySound();

    /// The two handlers get the item's node, and take the place of hiding or lifting its children.
    void SetItemOnCursor(ISceneItem* item, const Callback<void(Node&)>& setHandler, Callback<void(Node&)> dropHandler);
    virtual bool _SetItemOnCursor(ISceneItem* item);
    void RestoreItemFromCursorDefaults();
    /// The carried item was picked up by the start of a drag.
    bool ItemGotByDrag() const { return carried.itemGotByDrag; }

private:
    /// What it takes to put the carried item back.
    struct CarriedItem
    {
        bool itemGotByDrag = false;
        Vector2 _itemOnCursorDefPos;
        bool _itemOnCursorDefActive = false;
        bool cursorItemsWasHidden = false;
        std::vector<Ref<ISceneItem>> handledCursorItems;
        Callback<void(Node&)> dropItemFromCursorHandler;
    };

    void InitScaleLimits();
    void UpdateVisibleRect();
    void _PostprocessCursorItems(bool hide);
    /// Puts back what is carried, so that it is not drawn over the next scene.
    void DropCarriedOnLeaving();
    std::string SceneSoundName(const std::string& soundName) const;

    float maxSceneScale = 0;
    int completionCount = 0;
    std::shared_ptr<LuaScriptHelper> luaHelper;
    std::shared_ptr<IAnimationHandler> animationHandler;
    Ref<IParticlesGroup> particlesGroup;
    std::shared_ptr<LocaleGroup> locale;
    std::shared_ptr<Callable> externOnUpdateFunc;
    std::shared_ptr<Callable> externIsSceneDragEnabled;

    std::optional<Vector2> sceneSize;
    Ref<Camera> sceneCamera;
    int sceneCameraLayer = -1;
    float cameraMinSize = 0;
    bool scaleDisabled = false;
    std::optional<bool> cutByVisibleArea;
    Rect visibleRect;

    bool listensToInput = false;
    CarriedItem carried;
};
} // namespace OrvelEngine
