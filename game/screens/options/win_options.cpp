/*
 * Shows the player's settings, links, id and cloud sign-in, and handles two ways of sending
 * diagnostics. The toggles write straight into the shared game options, which are saved on close,
 * on pause and on quit. UpdateCloudButtons works out the cloud buttons at set-up, after the save
 * window closes and after a sign-out. Log and support uploads may finish on other threads, so
 * their completions pass through OnMainThread before touching a widget. Five taps on the copy
 * button start the log upload, and a counter and a flag keep requests from overlapping.
 */
#include "game/screens/options/win_options.h"

#include "engine/core/app_info.h"
#include "engine/core/container.h"
#include "engine/core/player_id_holder.h"
#include "engine/diagnostics/logs/log_backup_helper.h"
#include "engine/diagnostics/logs/log_writer.h"
#include "engine/diagnostics/logs/logs_sender.h"
#include "engine/diagnostics/reports/load_watchdog.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/game_options.h"
#include "game/economy/constants.h"
#include "game/screens/options/win_player_name.h"
#include "game/ui/dialogs/dialogs.h"
#include "platform/os/desktop.h"
#include "platform/routines/workers.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"

#include <functional>

namespace Game::Windows
{

namespace
{

/// So many taps on the player's id send the logs to support.
constexpr int SendLogsTaps = 5;
constexpr Color SendingColor{0.85f, 0.65f, 0, 1};
constexpr Color SentColor{0.2f, 0.6f, 0.1f, 1};
constexpr Color FailedColor{0.85f, 0.15f, 0.1f, 1};

/// A completion that any thread may call.
std::function<void(bool)> OnMainThread(Callback<void(bool)> callback)
{
    // Both the callback and the result are copied into the posted task, so nothing refers to the
    // calling thread's stack when it runs later.
    return [callback](bool result) { Workers::PostToMainThread([callback, result] { callback(result); }); };
}

void SendPackedLogs(bool packed, const Callback<void(bool)>& onSent)
{
    auto* sender = Container::TryGet<ILogsSender>();
    // A failed packing or a missing sender still reports false; otherwise the id would keep its
    // sending colour.
    if (!packed || !sender)
    {
        onSent(false);
        return;
    }
    sender->PrepareBackupsLogs();
    sender->SendBackupLogsAsync(OnMainThread(onSent));
}

const char* SignOutIcon(const Helpers::ICloudHelper& cloud)
{
    // Tested in order, so Facebook wins over Apple when both are signed in, and the Google icon
    // stands for whatever is left.
    if (cloud.HasFacebookLogin())
    {
        return "sign_out_fb_icon";
    }
    return cloud.HasSighInWithAppleLogin() ? "sign_out_apple_icon" : "sign_out_google_icon";
}

} // namespace

void WinOptions::Describe(Type<WinOptions>& type)
{
    type.Base<WindowAbstract>()
        .Field("tglSound", &WinOptions::tglSound)
        .Field("tglMusic", &WinOptions::tglMusic)
        .Field("btnSaveLoad", &WinOptions::btnSaveLoad)
        .Field("btnSignOut", &WinOptions::btnSignOut)
        .Field("btnSignOutIcon", &WinOptions::btnSignOutIcon)
        .Field("btnChangeName", &WinOptions::btnChangeName)
        .Field("btnSupport", &WinOptions::btnSupport)
        .Field("btnWatchIntro", &WinOptions::btnWatchIntro)
        .Field("btnTerms", &WinOptions::btnTerms)
        .Field("btnPolicy", &WinOptions::btnPolicy)
        .Field("btnCopyId", &WinOptions::btnCopyId)
        .Field("gameVersion", &WinOptions::gameVersion)
        .Field("playerId", &WinOptions::playerId);
}

void WinOptions::Initialize(const WindowArgs& /*args*/)
{
    IGameOptions* options = GameOptions::Instance();
    // The toggles get their values before the listeners are added, so filling them in can't write
    // back to the options.
    tglMusic->SetIsOn(options->MusicEnabled());
    tglSound->SetIsOn(options->SoundsEnabled());
    tglMusic->OnValueChanged.AddListener(options, &IGameOptions::SetMusicEnabled);
    tglSound->OnValueChanged.AddListener(options, &IGameOptions::SetSoundsEnabled);

    btnChangeName->OnClick.AddListener(this, [this] { WindowsManager()->OpenWindow<WinPlayerName>(); });
    SetUpLink(*btnTerms, "TERMS_LINK");
    SetUpLink(*btnPolicy, "POLICY_LINK");
    btnCopyId->OnClick.AddListener(this, &WinOptions::OnClickCopyId);
    btnSaveLoad->OnClick.AddListener(this, &WinOptions::OnClickSaveLoad);
    btnSignOut->OnClick.AddListener(this, &WinOptions::OnClickSignOut);
    const auto* watchdog = Container::TryGet<OrvelEngine::Analytics::ILoadWatchdog>();
    btnSupport->GetNode().SetActive(watchdog != nullptr && watchdog->HasReportService());
    btnSupport->OnClick.AddListener(this, &WinOptions::OnClickSupport);
    // The intro button is optional, unlike the others, which are used without a check.
    if (btnWatchIntro)
    {
        btnWatchIntro->OnClick.AddListener(this, &WinOptions::OnClickWatchIntro);
    }

    gameVersion->SetText(Format(Locale()->GetString("GAME_VERSION"), AppInfo::Version()));
    playerId->SetText(
        Format(Locale()->GetString("PLAYER_ID"), Strings::ToUpper(Container::Get<IPlayerIdHolder>()->Id())));

    cloudHelper = Container::TryGet<Helpers::ICloudHelper>();
    UpdateCloudButtons();
}

void WinOptions::OnClose(bool forced)
{
    SaveOptions();
    WindowAbstract::OnClose(forced);
}

void WinOptions::OnApplicationPause(bool paused)
{
    // A mobile system may end a paused app without a quit call, so the settings are saved now.
    if (paused)
    {
        SaveOptions();
    }
}

void WinOptions::OnApplicationQuit()
{
    SaveOptions();
}

void WinOptions::SaveOptions()
{
    if (IGameOptions* options = GameOptions::Instance())
    {
        options->SaveChanges();
    }
}

void WinOptions::SetUpLink(Button& button, std::string_view key) const
{
    // A missing key counts as an empty address and hides the button. The listener keeps its own
    // copy of the address.
    const std::string address = Locale()->TryGetString(key).value_or("");
    button.GetNode().SetActive(!address.empty());
    button.OnClick.AddListener([address] { Desktop::OpenUrl(address); });
}

void WinOptions::OnClickWatchIntro()
{
    Close();
    if (auto* scenes = Container::Get<IScenesManager>())
    {
        scenes->SwitchScene(Constants::IntroSceneName);
    }
}

void WinOptions::UpdateCloudButtons()
{
    const bool available = cloudHelper && cloudHelper->HasSyncFeature();
    // Sign-in counts only where syncing is available. Available and signed out shows the save
    // button, available and signed in shows the sign-out button and its icon, and without a helper
    // all three are hidden.
    const bool signedIn = available && cloudHelper->HasLogin();
    btnSaveLoad->GetNode().SetActive(available && !signedIn);
    btnSignOut->GetNode().SetActive(signedIn);
    btnSignOutIcon->GetNode().SetActive(signedIn);
    if (signedIn)
    {
        btnSignOutIcon->SetSprite(SignOutIcon(*cloudHelper));
    }
}

void WinOptions::OnClickSaveLoad()
{
    if (WindowAbstract* window = WindowsManager()->OpenWindow("WinSaveLoadProgress"))
    {
        window->onClosed = {this, &WinOptions::UpdateCloudButtons};
    }
}

void WinOptions::OnClickSignOut()
{
    const auto common = LocaleManager::Instance()->GetGroup("common", true);
    const Ref<Win2BtnDlg> dialog = WindowsManager()->OpenWindow<Win2BtnDlg>(
        {common->GetString("LOGOUT_CONFIRM"), common->GetString("BTN_LOGOUT")});
    if (dialog)
    {
        dialog->onOkButton = {this, [this, dialog] {
                                  dialog->Close();
                                  // cloudHelper is used unchecked: the sign-out button is active
                                  // only after UpdateCloudButtons found a helper with a login.
                                  cloudHelper->SignOut();
                                  UpdateCloudButtons();
                              }};
    }
}

void WinOptions::OnClickCopyId()
{
    Desktop::SetClipboard(Container::Get<IPlayerIdHolder>()->Id());

    const auto* sender = Container::TryGet<ILogsSender>();
    // The test is for exactly five: taps 1 to 4 just copy the id, tap 5 goes on, and tap 6 gives 6
    // != 5 and stops here, so an upload under way or finished well isn't started again. Without a
    // sender, taps aren't counted.
    if (!sender || ++sendLogsTapsCount != SendLogsTaps)
    {
        return;
    }
    if (sender->IsSendingInProgress())
    {
        // An upload of this run's own is under way, and no outcome would come to this request: it is not taken, and
        // the next five taps ask again.
        sendLogsTapsCount = 0;
        return;
    }
    playerId->SetColor(SendingColor);
    Container::Get<ILogWriter>()->Start();
    // The upload goes on when the window is closed meanwhile.
    const Callback<void(bool)> report{this, &WinOptions::OnLogsSent};
    // Packing reports to SendPackedLogs and the upload to OnLogsSent, each hop by way of the main
    // thread.
    LogBackupHelper::StartAsync(OnMainThread([report](bool packed) { SendPackedLogs(packed, report); }));
}

void WinOptions::OnClickSupport()
{
    auto* watchdog = Container::TryGet<OrvelEngine::Analytics::ILoadWatchdog>();
    if (watchdog == nullptr || sendingSupportReport)
    {
        return;
    }
    // Set before the request goes out and cleared in OnSupportReportSent, so this window has one
    // report under way at a time.
    sendingSupportReport = true;
    btnSupport->SetInteractable(false);
    // The report goes on when the window is closed meanwhile; a failed one is sent by the next start.
    watchdog->CreateAndSendSupportReport({}, OnMainThread({this, &WinOptions::OnSupportReportSent}));
}

void WinOptions::OnSupportReportSent(bool sent)
{
    sendingSupportReport = false;
    btnSupport->SetInteractable(true);
    WindowsManager()->OpenWindow<Win1BtnDlg>(
        {Locale()->GetString(sent ? "SUPPORT_REPORT_SENT" : "SUPPORT_REPORT_FAILED")});
}

void WinOptions::OnLogsSent(bool sent)
{
    playerId->SetColor(sent ? SentColor : FailedColor);
    if (!sent)
    {
        // Back to zero, so five more taps try again; after a success the count stays at five or
        // more and no further upload starts from this window.
        sendLogsTapsCount = 0;
    }
}

} // namespace Game::Windows
