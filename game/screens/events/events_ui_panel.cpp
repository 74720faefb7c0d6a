/*
 * Bridges engine events to a Lua script: a notice or press arrives here, and Call passes it on as
 * the name of a script function. OnCreate builds the script helper and wires the buttons, OnEnable
 * subscribes to focus, scene and window notices, and OnDisable takes those subscriptions back. In
 * the other direction the script reaches the panel through the names registered in Describe. A
 * single static reference, set in OnCreate and cleared in OnDestroy, lets other code find the
 * current panel.
 */
#include "game/screens/events/events_ui_panel.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/ui/hud/currency_buttons.h"
#include "platform/types/type.h"

namespace Game::UI
{

namespace
{

// Returned by reference, so that OnCreate and OnDestroy can assign the slot as well as read it.
// The static is built on first use and so doesn't depend on the order in which other statics are
// set up.
Ref<EventsUIPanel>& LivePanel()
{
    static Ref<EventsUIPanel> panel;
    return panel;
}

} // namespace

// The quoted names are how data and scripts address these members, so they keep their spelling,
// "Leadeboard" included, even if a C++ member is renamed.
void EventsUIPanel::Describe(Type<EventsUIPanel>& type)
{
    using Self = EventsUIPanel;
    type.Base<Component>()
        .Base<IHasLua>()
        .Base<IInputEventsBlocker>()
        .Field("uiInputEventsBlocker", &Self::uiInputEventsBlocker)
        .Field("btnAppUpdate", &Self::btnAppUpdate)
        .Field("btnGoldStarsLeadeboard", &Self::btnGoldStarsLeadeboard)
        .Field("btnChest", &Self::btnChest)
        .Field("btnVideoReward", &Self::btnVideoReward)
        .StaticProperty("Instance", &Self::Instance)
        .Property("AppUpdateButton", &Self::AppUpdateButton)
        .Property("LuaHelper", &Self::LuaHelper)
        .Property("ScenesManager", &Self::ScenesManager)
        .Property("LeadeboardButtonActive", &Self::LeadeboardButtonActive, &Self::SetLeadeboardButtonActive)
        .Property("ChestButtonActive", &Self::ChestButtonActive, &Self::SetChestButtonActive)
        .Property("EventsEnabled", &Self::EventsEnabled, &Self::SetEventsEnabled)
        .Method("Show", &Self::Show)
        .Method("Hide", &Self::Hide);
}

EventsUIPanel::EventsUIPanel() = default;
EventsUIPanel::~EventsUIPanel() = default;

EventsUIPanel* EventsUIPanel::Instance()
{
    return LivePanel().Get();
}

void EventsUIPanel::OnCreate()
{
    // A second panel is reported but not refused: it takes the slot below, and Instance no longer
    // returns the first one.
    if (LivePanel())
    {
        ConsoleLogger(typeid(*this))
            .Error(Format("Only one instance of EventsUIPanel allowed! ({0})", GetNode().Name()));
    }
    LivePanel() = this;
    // Fetched once and kept while the panel is off, unlike the focus source and the windows
    // manager, which each OnEnable looks up again.
    scenesManager = Container::TryGet<OrvelEngine::IScenesManager>();
    luaHelper = std::make_unique<LuaScriptHelper>(Utils::PathCombine(AppPaths::LuaScripts(), "ui", ScriptName), this);
    btnAppUpdate->onPointerClickEvent.AddListener(this, [this] { Call("extern_OnAppUpdateClick"); });
    btnVideoReward->OnClick.AddListener(this, [this] { Call("extern_OnClickVideoReward"); });
    btnGoldStarsLeadeboard->OnClick.AddListener(this, [this] { Call("extern_OnClickGoldStarsLeaderboard"); });
    // Comes last: Call does nothing until the helper exists, and the script's set-up may already
    // ask for the scenes manager.
    Call("extern_OnInit");
}

void EventsUIPanel::OnEnable()
{
    focusSource = Container::TryGet<OrvelEngine::IAppMain>();
    // Without an app object in the container the panel still works, but hears nothing of focus
    // changes.
    if (focusSource)
    {
        focusSource->OnApplicationFocusEvent.AddListener(this, &EventsUIPanel::OnFocus);
    }
    // The chests' close-up takes the queued chests with this panel on, and a window may queue one: the panel shows
    // what they changed once the scene goes or the window closes.
    if (scenesManager)
    {
        scenesManager->OnSceneDeactivated().AddListener(this,
                                                        [this](OrvelEngine::SceneBase*) { Call("extern_OnActivate"); });
    }
    windowsManager = Container::TryGet<OrvelEngine::Windows::IWindowsManager>();
    if (windowsManager)
    {
        windowsManager->OnCloseWindowEvent().AddListener(
            this, [this](OrvelEngine::Windows::WindowAbstract*) { Call("extern_OnActivate"); });
    }
    // The same hook also answers a scene that goes and a window that closes, so the script may get
    // it many times before one extern_OnDeactivate and must bear the repeats.
    Call("extern_OnActivate");
}

void EventsUIPanel::OnDisable()
{
    if (focusSource)
    {
        focusSource->OnApplicationFocusEvent.RemoveListener(this, &EventsUIPanel::OnFocus, true);
        focusSource = nullptr;
    }
    if (scenesManager)
    {
        // The reference itself stays, since OnCreate is the one place that sets it and the next
        // OnEnable needs it again.
        scenesManager->OnSceneDeactivated().RemoveListenersOf(this);
    }
    if (windowsManager)
    {
        windowsManager->OnCloseWindowEvent().RemoveListenersOf(this);
        windowsManager = nullptr;
    }
    Call("extern_OnDeactivate");
}

void EventsUIPanel::OnDestroy()
{
    // When a second panel has taken the slot, the end of the first must not clear it, or Instance
    // would return null while the second still lives.
    if (LivePanel().Get() == this)
    {
        LivePanel() = nullptr;
    }
    if (luaHelper)
    {
        luaHelper->Dispose();
    }
}

void EventsUIPanel::OnFocus(bool focused)
{
    // The script hears of focus gained; a loss of focus is dropped here.
    if (focused)
    {
        Call("extern_OnApplicationFocus");
    }
}

void EventsUIPanel::Call(std::string_view hook) const
{
    if (luaHelper)
    {
        luaHelper->CallFunction(hook);
    }
}

bool EventsUIPanel::LeadeboardButtonActive() const
{
    return btnGoldStarsLeadeboard->GetNode().ActiveSelf();
}

void EventsUIPanel::SetLeadeboardButtonActive(bool value)
{
    btnGoldStarsLeadeboard->GetNode().SetActive(value);
}

bool EventsUIPanel::ChestButtonActive() const
{
    return btnChest->GetNode().ActiveSelf();
}

void EventsUIPanel::SetChestButtonActive(bool value)
{
    btnChest->GetNode().SetActive(value);
}

void EventsUIPanel::Show()
{
    GetNode().SetActive(true);
}

void EventsUIPanel::Hide()
{
    GetNode().SetActive(false);
}

bool EventsUIPanel::EventsEnabled() const
{
    // The blocker holds the state and the panel keeps no flag of its own, so this getter and the
    // setter below can't drift apart.
    return uiInputEventsBlocker->EventsEnabled();
}

void EventsUIPanel::SetEventsEnabled(bool value)
{
    uiInputEventsBlocker->SetEventsEnabled(value);
}

} // namespace Game::UI
