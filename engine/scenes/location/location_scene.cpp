/*
 * Runs a location through its life by doing the engine's work at each step and calling the
 * matching Lua hook. Initialisation restores saved state, loads the script and keeps the two
 * script functions that are needed every frame. Activation registers the scene's animations and
 * works out its visible area, while focus connects it to item clicks, drags and the cursor;
 * deactivation and loss of focus undo these. Items, sounds and completion marks are served by
 * small methods that scripts reach through the type description.
 */
#include "engine/scenes/location/location_scene.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/input/input_manager.h"
#include "engine/media/audio/sound_player.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/scenes/chapters/chapters_manager.h"
#include "engine/scenes/inventory/inventory_view.h"
#include "engine/scenes/items/scene_items_collection.h"
#include "engine/scenes/location/game_cursor.h"
#include "engine/scenes/particles/particles_manager.h"
#include "engine/scripting/lua_file_system.h"
#include "engine/scripting/lua_script_helper.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/sorting.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
using InputSystem::InputManager;

namespace
{
/// Scripts give an item, its id or its name.
ISceneItem* ResolveItem(const LocationScene& scene, const Value& item)
{
    if (const std::string* name = item.IfText())
    {
        return scene.GetItem(*name);
    }
    return item.IsNumber() ? scene.GetItem(item.Get<int>()) : item.Get<ISceneItem*>();
}

// Turns a method that takes an item pointer into a function that takes a script value, so a script
// can pass an item, its id or its name to the same operation. The method is a template argument,
// which makes each use a separate plain function that can be registered. Further parameter types
// are listed after it, as bool is for SetItemActive.
template <auto Operation, class... Args>
void OnItem(LocationScene& scene, const Value& item, Args... args)
{
    (scene.*Operation)(ResolveItem(scene, item), args...);
}
} // namespace

void LocationScene::Describe(Type<LocationScene>& type)
{
    using Self = LocationScene;
    // Defaults in braces repeat those of the header and must be changed together with them. The
    // cast on SetItemOnCursor picks the public overload, since the name alone is ambiguous.
    // GetItem is bound to ResolveItem, so that one script method covers both C++ overloads.
    type.Base<CamFittedScene>()
        .Field("maxSceneScale", &Self::maxSceneScale)
        .Property("CompletionCount", &Self::CompletionCount)
        .Property("SceneItemsCollection", &Self::SceneItemsCollection)
        .Property("AnimationHandler", &Self::AnimationHandler)
        .Property("Locale", &Self::Locale)
        .Property("ParticlesGroup", &Self::ParticlesGroup)
        .Property("ItemOnCursor", &Self::ItemOnCursor)
        .Property("LuaHelper", &Self::LuaHelper)
        .Property("GameCursor", &Self::GameCursor)
        .Property("InventoryView", &Self::InventoryView)
        .Property("VisibleRect", &Self::VisibleRect)
        .Property("CutByVisibleArea", &Self::CutByVisibleArea)
        .Property("Scale", &Self::Scale, &Self::SetScale)
        .Property("ScaleMax", &Self::ScaleMax)
        .Property("ScaleMin", &Self::ScaleMin)
        .Property("IsSceneDragEnabled", &Self::IsSceneDragEnabled)
        .Property("SceneCamera", &Self::SceneCamera)
        .Method("GetLuaScriptPath", &Self::GetLuaScriptPath)
        .Method("OnInit", &Self::OnInit)
        .Method("ResetState", &Self::ResetState)
        .Method("OnMessage", &Self::OnMessage)
        .Method("Complete", &Self::Complete)
        .Method("MarkCompleted", &Self::MarkCompleted)
        .Method("SetAnimationPause", &Self::SetAnimationPause)
        .Method("Solve", &Self::Solve)
        .Method("GetItem", &ResolveItem)
        .Method("HideItem", &OnItem<&Self::HideItem>)
        .Method("ShowItem", &OnItem<&Self::ShowItem>)
        .Method("SetItemActive", &OnItem<&Self::SetItemActive, bool>)
        .Method("SetItemTopOrder", &OnItem<&Self::SetItemTopOrder>)
        .Method("BringItemToFront", &OnItem<&Self::BringItemToFront, std::string>, {"OverUI"})
        .Method("BringItemToDefault", &OnItem<&Self::BringItemToDefault>)
        .Method("SetItemOnCursor", static_cast<void (Self::*)(ISceneItem*, bool)>(&Self::SetItemOnCursor), {true})
        .Method("DropItemFromCursor", &Self::DropItemFromCursor)
        .Method("IsItemOnCursor", &Self::IsItemOnCursor)
        .Method("SoundPlay", &Self::SoundPlay, {1, false, false, false, nullptr})
        .Method("SoundStop", &Self::SoundStop, {false})
        .Method("GetSound", &Self::GetSound);
}

// Both helpers exist from construction on, so their accessors can be used before OnInit. The
// namespace is spelled out because the member function AnimationHandler hides the class of that
// name here.
LocationScene::LocationScene()
    : luaHelper(std::make_shared<LuaScriptHelper>()),
      animationHandler(std::make_shared<OrvelEngine::AnimationHandler>())
{
}

LocationScene::~LocationScene() = default;

void LocationScene::OnAttach()
{
    // The rest of the class uses the collection without a null check, so one is added when the
    // node doesn't have it yet.
    GetNode().GetOrAddComponent<OrvelEngine::SceneItemsCollection>();
}

SceneItemsCollection* LocationScene::SceneItemsCollection() const
{
    return GetComponent<OrvelEngine::SceneItemsCollection>();
}

IParticlesGroup* LocationScene::ParticlesGroup() const
{
    return particlesGroup;
}

std::string LocationScene::GetLuaScriptPath() const
{
    // Without a chapters manager the folder part is empty and only the file name remains, such as
    // "kitchen.lua" for a scene named "kitchen".
    const auto* chapters = ChaptersManager();
    return Utils::PathCombine(chapters ? chapters->CurLuaScriptsPath() : std::string(), SceneName() + ".lua");
}

void LocationScene::OnInit()
{
    // The script is loaded in here, so this has to precede the hook and the function lookups.
    _onInit();
    luaHelper->CallFunction("extern_OnInit");
    // These two are looked up once and kept, because OnUpdate and OnLateUpdate need them every
    // frame.
    externOnUpdateFunc = luaHelper->GetFunction("extern_OnUpdate");
    externIsSceneDragEnabled = luaHelper->GetFunction("extern_IsSceneDragEnabled");
}

void LocationScene::_onInit()
{
    // Read under the same key that Complete writes, so counting goes on from the stored number; a
    // value that is not an integer counts as 0.
    const DbValue completions = DataAccess::Instance()->SceneValueGet("", SceneName(), CompletionCountValueName);
    completionCount = completions.As<int>().value_or(0);
    locale = LocaleManager::Instance()->GetGroup(SceneName(), true);
    if (auto* particles = ParticlesManager::Instance())
    {
        particlesGroup = particles->GetGroup(SceneName(), true);
        particlesGroup->SetAnimationHandler(AnimationHandler());
    }
    // Items get their saved state before the script is loaded, so the script and its extern_OnInit
    // find them as the player left them.
    LoadItemsState();

    if (const std::string path = GetLuaScriptPath(); Container::Get<ILuaFileSystem>()->FileExists(path))
    {
        luaHelper->LoadScript(path, this);
    }
    // Comes after the script, because ScaleMax asks it for extern_GetMaxSceneScale.
    InitScaleLimits();
}

// Applies the stored visible and disabled flags to the items. Only items with a usable record are
// touched; the others keep the state they have, which is why _resetState sets defaults first.
void LocationScene::LoadItemsState()
{
    const auto restore = [this](const char* extension, void (ISceneItem::*set)(bool)) {
        const ColumnTable stored = DataAccess::Instance()->SceneValuesGetByExt(ChapterName(), SceneName(), extension);
        const std::vector<std::string> names = TextsOf(stored, "name");
        const std::vector<DbValue>& values = ColumnOf(stored, "value");
        // Names and values are separate columns matched by index, and the shorter one sets the
        // limit. A name that the scene doesn't have, or a value that can't be read as bool, skips
        // that row alone.
        for (std::size_t i = 0; i < std::min(names.size(), values.size()); ++i)
        {
            ISceneItem* item = SceneItemsCollection()->TryGet(names[i]);
            if (const auto value = values[i].As<bool>(); item && value)
            {
                (item->*set)(*value);
            }
        }
    };
    restore(SceneItemAbstract::DbVisPrefix, &ISceneItem::SetActive);
    restore(SceneItemAbstract::DbDisPrefix, &ISceneItem::SetDisabled);
}

void LocationScene::OnUpdate()
{
    _onUpdate();
    luaHelper->CallFunction(externOnUpdateFunc);
}

void LocationScene::OnActivate()
{
    // The engine's part goes first, so the hook finds the animations registered and the visible
    // area up to date.
    _onActivate();
    luaHelper->CallFunction("extern_OnActivate");
}

void LocationScene::_onActivate()
{
    animationHandler->RegisterAll(*this);
    UpdateVisibleRect();
}

void LocationScene::OnDeactivate()
{
    _onDeactivate();
    luaHelper->CallFunction("extern_OnDeactivate");
}

void LocationScene::_onDeactivate()
{
    DropCarriedOnLeaving();
    // Forgets the script's answer, so that UpdateVisibleRect asks extern_IsCutByVisibleArea again
    // at the next activation.
    cutByVisibleArea.reset();
    animationHandler->CancelAll();
}

void LocationScene::OnFocus()
{
    _onFocus();
    luaHelper->CallFunction("extern_OnFocus");
}

void LocationScene::_onFocus()
{
    // A window that opens and closes during OnActivate gives the focus back before the activation does.
    if (std::exchange(listensToInput, true))
    {
        return;
    }
    SceneItemsCollection()->onClickEvent.AddListener(this, &LocationScene::OnClick);
    SceneItemsCollection()->onDragBeginEvent.AddListener(this, &LocationScene::OnDragBegin);
    SceneItemsCollection()->onDragEndEvent.AddListener(this, &LocationScene::OnDragEnd);
    InputManager::Events().OnUiClickEvent.AddListener(this, &LocationScene::OnUiClick);
    if (IGameCursor* cursor = GameCursor())
    {
        // The callback captures this scene, so it must not stay on the cursor after the scene
        // loses focus; _onFocusLost clears it.
        cursor->SetOnSetItemOnCursor({this, [this](ISceneItem* item) { SetItemOnCursor(item, true); }});
    }
}

void LocationScene::OnFocusLost()
{
    _onFocusLost();
    luaHelper->CallFunction("extern_OnFocusLost");
}

void LocationScene::_onFocusLost()
{
    // A window that opens during OnActivate takes the focus before there is anything to remove.
    if (!std::exchange(listensToInput, false))
    {
        return;
    }
    // Each listener added in _onFocus has its removal here; one added there needs a counterpart in
    // this list.
    SceneItemsCollection()->onClickEvent.RemoveListener(this, &LocationScene::OnClick);
    SceneItemsCollection()->onDragBeginEvent.RemoveListener(this, &LocationScene::OnDragBegin);
    SceneItemsCollection()->onDragEndEvent.RemoveListener(this, &LocationScene::OnDragEnd);
    InputManager::Events().OnUiClickEvent.RemoveListener(this, &LocationScene::OnUiClick, true);
    if (IGameCursor* cursor = GameCursor())
    {
        cursor->SetOnSetItemOnCursor(nullptr);
    }
}

void LocationScene::BeforeFadeIn()
{
    luaHelper->CallFunction("extern_BeforeFadeIn");
}

void LocationScene::AfterFadeOut()
{
    luaHelper->CallFunction("extern_AfterFadeOut");
}

void LocationScene::OnDestroy()
{
    // The hook runs first here, unlike in the other steps, because _onDestroy disposes of the Lua
    // helper and no script could be called afterwards.
    luaHelper->CallFunction("extern_OnDestroy");
    _onDestroy();
}

void LocationScene::_onDestroy()
{
    // The particles manager may be gone before the scene is, so it is looked up again and checked.
    if (particlesGroup && ParticlesManager::Instance())
    {
        ParticlesManager::Instance()->RemoveGroup(SceneName());
    }
    // The kept functions came from the Lua helper, so they are released before it is disposed of.
    externOnUpdateFunc.reset();
    externIsSceneDragEnabled.reset();
    luaHelper->Dispose();
}

void LocationScene::OnMessage(const std::string& message, const std::optional<std::string>& value)
{
    // The dispatcher counts the message as delivered whatever happens here, so one that the script
    // can't take is not queued again and leaves only this log line.
    if (!luaHelper->CallFunction("extern_OnMessage", message, value))
    {
        Log("Message (" + message + ", " + value.value_or("") +
            ") isn't sent because couldn't execute 'extern_OnMessage' function!");
    }
}

void LocationScene::ResetState()
{
    _resetState();
    luaHelper->CallFunction("extern_ResetState");
}

void LocationScene::_resetState()
{
    // Every item is first put back to its defaults, shown and enabled, since LoadItemsState
    // changes only those with a stored record. Without this, an item with no record would keep
    // whatever the player last did to it.
    for (SceneItemAbstract* item : SceneItemsCollection()->Objects())
    {
        item->ResetToDefault();
        item->SetActive(true);
        item->SetDisabled(false);
    }
    LoadItemsState();
}

void LocationScene::Solve()
{
    _solve();
    luaHelper->CallFunction("extern_Solve");
}

void LocationScene::SetAnimationPause(bool flag)
{
    _setAnimationPause(flag);
    luaHelper->CallFunction("extern_SetAnimationPause", flag);
}

void LocationScene::_setAnimationPause(bool flag)
{
    flag ? animationHandler->PauseAll() : animationHandler->ResumeAll();
}

void LocationScene::Complete()
{
    // Incremented before it is passed on, so the member and the stored value agree: a count of 2
    // becomes 3 in both.
    DataAccess::Instance()->SceneValueSet("", SceneName(), CompletionCountValueName, ++completionCount);
}

void LocationScene::MarkCompleted()
{
    const auto* chapters = ChaptersManager();
    // Either the manager or its current chapter may be missing; both cases end in the warning
    // below.
    if (Chapters::IChapter* chapter = chapters ? chapters->CurChapter() : nullptr)
    {
        chapter->MarkSceneCompleted(SceneName());
        return;
    }
    EngineLog.WarningFormat("LocationScene: Scene '{0}' can't be marked as completed because no any loaded chapter!",
                            SceneName());
}

ISceneItem* LocationScene::GetItem(int itemId) const
{
    return SceneItemsCollection()->Get(itemId);
}

ISceneItem* LocationScene::GetItem(const std::string& itemName) const
{
    return SceneItemsCollection()->Get(itemName);
}

// Null is ignored here and in HideItem and SetItemActive, so a failed item lookup does not turn
// into a crash.
void LocationScene::ShowItem(ISceneItem* item)
{
    if (item)
    {
        item->Show();
    }
}

void LocationScene::HideItem(ISceneItem* item)
{
    if (item)
    {
        item->Hide();
    }
}

void LocationScene::SetItemActive(ISceneItem* item, bool value)
{
    if (item)
    {
        item->SetActive(value);
    }
}

void LocationScene::SetItemTopOrder(ISceneItem* item)
{
    auto* order = dynamic_cast<ISceneOrderHandler*>(item);
    // An item whose order already equals the top is left alone, and any other goes one above it.
    // With a top of 12, an item at 5 moves to 13 and one at 12 stays. A null item, or one that has
    // no order, fails the cast and is ignored.
    if (const int top = SortingOrderProvider::GetTopOrder(SceneName()); order && order->OrderInLayer() != top)
    {
        order->SetOrderInLayer(top + 1);
    }
}

void LocationScene::BringItemToFront(ISceneItem* item, const std::string& layerName)
{
    const auto* order = dynamic_cast<ISceneOrderHandler*>(item);
    if (!order)
    {
        return;
    }
    // A group that was removed in this frame is still on the node.
    const auto groups = item->SceneObject().GetComponents<SortingGroup>();
    // This also holds for a node with no group at all. If a live group exists, the item is left as
    // it is, even when another layer name is asked for.
    if (std::ranges::all_of(groups, &SortingGroup::IsDestroyed))
    {
        auto& group = item->SceneObject().AddComponent<SortingGroup>();
        group.SetSortingLayerName(layerName);
        // The group takes over the item's own order, so several items brought to the same layer
        // keep their order among themselves.
        group.SetSortingOrder(order->OrderInLayer());
    }
}

void LocationScene::BringItemToDefault(ISceneItem* item)
{
    if (item)
    {
        // Destroys every sorting group on the item's node, not just one added by BringItemToFront.
        std::ranges::for_each(item->SceneObject().GetComponents<SortingGroup>(), &SortingGroup::Destroy);
    }
}

// The prefix keeps equal sound names of different scenes apart: "door" in the scene "kitchen"
// becomes "kitchen:door". Playing, stopping and looking up a sound all have to go through it to
// mean the same track.
std::string LocationScene::SceneSoundName(const std::string& soundName) const
{
    return SceneName() + ":" + soundName;
}

void LocationScene::SoundPlay(const std::string& soundName, float volume, bool loop, bool fade, bool restart,
                              Callback<void(bool)> callback)
{
    // Without a sound player nothing is played and the callback is not called.
    if (auto* player = Audio::SoundPlayer::Instance())
    {
        player->Play(SceneSoundName(soundName), volume, loop, fade, restart, std::move(callback));
    }
}

void LocationScene::SoundStop(const std::string& soundName, bool fade)
{
    if (auto* player = Audio::SoundPlayer::Instance())
    {
        player->Stop(SceneSoundName(soundName), fade);
    }
}

std::shared_ptr<Audio::ITrack> LocationScene::GetSound(const std::string& soundName)
{
    auto* player = Audio::SoundPlayer::Instance();
    return player ? player->GetTrack(SceneSoundName(soundName)) : nullptr;
}

// There is no engine part behind this or the two sounds below; the effect comes entirely from the
// script unless a subclass overrides the method.
void LocationScene::PlayClickEffect()
{
    luaHelper->CallCachedFunction("extern_PlayClickEffect");
}

void LocationScene::PlayBadClickSound()
{
    luaHelper->CallCachedFunction("extern_PlayBadClickSound");
}

void LocationScene::PlayItemWrongApplySound()
{
    luaHelper->CallFunction("extern_PlayItemWrongApplySound");
}
} // namespace OrvelEngine
