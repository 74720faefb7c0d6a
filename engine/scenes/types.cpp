/*
 * Feeds the scene layer's types to the type registry through one variadic helper.
 * RegisterScenesTypes makes a Register call for each area, from scene management through items and
 * sprites to the task panel, and each call expands to one RegisterType call per listed type.
 * Nothing is discovered on its own: a new scene class gets in here by having its header included
 * above and its name added to a group.
 */
#include "engine/scenes/types.h"

#include "engine/scenes/animation/tween_lua_bridge.h"
#include "engine/scenes/base/layout_position.h"
#include "engine/scenes/base/scene_res_loader.h"
#include "engine/scenes/base/scene_tools.h"
#include "engine/scenes/base/screen_fitters.h"
#include "engine/scenes/chapters/chapters_manager.h"
#include "engine/scenes/ho/abstract_ho_location.h"
#include "engine/scenes/ho/hints_manager.h"
#include "engine/scenes/ho/items_random_generator.h"
#include "engine/scenes/inventory/inventory.h"
#include "engine/scenes/items/scene_item_animation.h"
#include "engine/scenes/items/scene_item_button.h"
#include "engine/scenes/items/scene_item_particle.h"
#include "engine/scenes/items/scene_item_rect.h"
#include "engine/scenes/items/scene_item_video.h"
#include "engine/scenes/items/scene_items_collection.h"
#include "engine/scenes/items/scene_size_fitter.h"
#include "engine/scenes/location/game_cursor.h"
#include "engine/scenes/location/location_message_dispatcher.h"
#include "engine/scenes/location/location_scene.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/manager/scene_markers.h"
#include "engine/scenes/manager/scenes_manager.h"
#include "engine/scenes/particles/particles_manager.h"
#include "engine/scenes/sprites/orvel_sprite.h"
#include "engine/scenes/sprites/radial_filled_sprite.h"
#include "engine/scenes/tasks/task_panel.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
namespace
{
// The fold over the comma operator runs left to right, so types are registered in the order they
// are listed: Register<A, B>() calls RegisterType<A>() and then RegisterType<B>(). No name is
// passed, so a type that needs a chosen one has to call RegisterType directly with a string.
template <class... Types>
void Register()
{
    (RegisterType<Types>(), ...);
}
} // namespace

void RegisterScenesTypes()
{
    Register<IScenesManager, ScenesManager, ScenesManagerHelperBegin, ScenesManagerHelperEnd, FadeScreen,
             LoadingScreenType, ILoadingScreen, ILoadingScreenProvider>();
    // A nested type such as CamFittedScene::SceneCameraParam has an entry of its own, because
    // listing the outer class makes a RegisterType call for that class alone.
    Register<SceneBase, CamFittedScene, CamFittedScene::SceneCameraParam, SceneTools, SceneResLoader, LayoutPosition,
             LayoutPositionSetter, SceneSizeFitter, SceneCanvasSetUp, XWidePosCorrector, SceneEditorCamera>();
    Register<LocationScene, ILocationMessageDispatcher, LocationMessageDispatcher, CursorItemDropTypes>();
    Register<Chapters::IChapter, Chapters::ChapterBase, Chapters::IChaptersManager, Chapters::ChaptersManagerBase>();
    Register<SceneItemType, SceneItemsCollection, SceneItemRect, SceneItemColorRect, SceneItemMask, SceneItemSprite,
             SceneItemButton, SceneItemButton::State, SceneItemAnimation, SceneItemParticle, SceneItemVideo>();
    Register<Layer, SortingOrderProvider, Polygon, PolygonData, PolygonsCache, PolygonsController>();
    Register<IAnimationHandler, AnimationHandler, TweenLuaBridge, AnimationBlock, AnimationBlockSettings>();
    Register<OrvelSprite, RadialFilledSprite, SpriteAlignment>();
    Register<OrvelParticle, IParticlesGroup, ParticlesManager, ParticlesTemplatesContainer>();
    Register<Inventory, InventoryEvents, InventoryItem, InventoryItemChoicePriority>();
    Register<IHoLocation, HO::AbstractHoLocation, HO::IHOSettings, HO::HOSettingsBase, HO::IHiddenObject,
             HO::HiddenObjectBase, HO::ItemsRandomGenerator, HO::IHintsManager>();
    // Bases from this namespace stand before the classes derived from them: ITask before
    // ITaskImage, and PanelItemAbstract before TaskImageBase, TaskTextBase and PanelInventoryItem.
    Register<TaskSystem::IPanelItem, TaskSystem::ITask, TaskSystem::ITaskImage, TaskSystem::ITaskText,
             TaskSystem::IPanelContent, TaskSystem::ITaskPanel, TaskSystem::TaskPanelAbstract,
             TaskSystem::PanelContentAbstract, TaskSystem::PanelContentBase, TaskSystem::PanelItemAbstract,
             TaskSystem::TaskImageBase, TaskSystem::TaskTextBase, TaskSystem::PanelInventoryItemEvents,
             TaskSystem::PanelInventoryItem>();
}
} // namespace OrvelEngine
