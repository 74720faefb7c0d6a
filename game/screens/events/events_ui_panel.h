#pragma once

#include "engine/input/ui_input_events_blocker.h"
#include "engine/scripting/has_lua.h"
#include "engine/ui/widgets/orvel_button.h"
#include "game/ui/vocabulary.h"

#include <memory>

namespace OrvelEngine
{
class IAppMain;
class IScenesManager;
} // namespace OrvelEngine

namespace OrvelEngine::Windows
{
class IWindowsManager;
}

namespace Game::UI
{

class CurrencyButton;

/// The strip of event buttons over the game's screens: app update, rewarded video, the gold-stars leaderboard and a
/// chest. Its script "ui/events_ui_panel.lua" decides what they show and do; the panel forwards its life and the
/// presses to it. At most one lives at a time.
class EventsUIPanel final : public Component, public IHasLua, public IInputEventsBlocker
{
public:
    static constexpr const char* ScriptName = "events_ui_panel.lua";

    static void Describe(Type<EventsUIPanel>& type);

    EventsUIPanel();
    ~EventsUIPanel() override;

    static EventsUIPanel* Instance();

    LuaScriptHelper* LuaHelper() const override { return luaHelper.get(); }
    CurrencyButton* AppUpdateButton() const { return btnAppUpdate.Get(); }
    OrvelButton* LeadeboardButton() const { return btnGoldStarsLeadeboard.Get(); }
    CurrencyButton* VideoRewardButton() const { return btnVideoReward.Get(); }
    OrvelEngine::IScenesManager* ScenesManager() const { return scenesManager.Get(); }

    bool LeadeboardButtonActive() const;
    void SetLeadeboardButtonActive(bool value);
    bool ChestButtonActive() const;
    void SetChestButtonActive(bool value);
    void Show();
    void Hide();

    bool EventsEnabled() const override;
    void SetEventsEnabled(bool value) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Call(std::string_view hook) const;
    void OnFocus(bool focused);

    Ref<OrvelEngine::UI::UiInputEventsBlocker> uiInputEventsBlocker;
    Ref<CurrencyButton> btnAppUpdate;
    Ref<OrvelButton> btnGoldStarsLeadeboard;
    Ref<OrvelButton> btnChest;
    Ref<CurrencyButton> btnVideoReward;

    Ref<OrvelEngine::IScenesManager> scenesManager;
    std::unique_ptr<LuaScriptHelper> luaHelper;
    Ref<OrvelEngine::IAppMain> focusSource;
    Ref<OrvelEngine::Windows::IWindowsManager> windowsManager;
};

} // namespace Game::UI
