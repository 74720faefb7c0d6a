#pragma once

#include "engine/ui/widgets/orvel_image.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/online/cloud_helper.h"
#include "game/ui/vocabulary.h"
#include "platform/ui/controls/toggle.h"

#include <string_view>

namespace Game::Windows
{

/// Sound and music, the player's name, id and account, the intro once more, and the legal links. A switch is heard at
/// once, and saved when the window closes.
class WinOptions final : public WindowAbstract
{
public:
    static void Describe(Type<WinOptions>& type);

    void OnClose(bool forced) override;

protected:
    void Initialize(const WindowArgs& args) override;
    /// A game in the background may be ended there without another word, and one that quits takes the windows with
    /// their scene, unclosed: what the player has switched so far is saved then.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void SaveOptions();
    /// Hides the button while the string `key` holds no address.
    void SetUpLink(Button& button, std::string_view key) const;

    void UpdateCloudButtons();
    void OnClickSaveLoad();
    void OnClickSignOut();
    void OnClickWatchIntro();

    void OnClickCopyId();
    void OnLogsSent(bool sent);
    void OnClickSupport();
    void OnSupportReportSent(bool sent);

    Ref<Toggle> tglSound;
    Ref<Toggle> tglMusic;
    Ref<Button> btnSaveLoad;
    Ref<Button> btnSignOut;
    Ref<UI::OrvelImage> btnSignOutIcon;
    Ref<Button> btnChangeName;
    /// Sends the support service a report of this device's state.
    Ref<Button> btnSupport;
    Ref<Button> btnWatchIntro;
    Ref<Button> btnTerms;
    Ref<Button> btnPolicy;
    Ref<Button> btnCopyId;
    Ref<Text> gameVersion;
    Ref<Text> playerId;

    /// Null while the game has no cloud save.
    Ref<Helpers::ICloudHelper> cloudHelper;
    int sendLogsTapsCount = 0;
    bool sendingSupportReport = false;
};

} // namespace Game::Windows
