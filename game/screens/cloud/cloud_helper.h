#pragma once

#include "engine/online/request.h"
#include "game/online/cloud_helper.h"
#include "game/online/progress_asset_metadata.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::Windows
{
class IWindowsManager;
}
namespace OrvelEngine::Services
{
class IPlayerAssetService;
}
namespace OrvelEngine::Services::Models
{
class Metadata;
}
namespace OrvelEngine::Social
{
class IAuthenticationSystem;
class IFacebook;
class IAppleSignIn;
class IGoogleSignIn;
} // namespace OrvelEngine::Social
namespace Game
{
class IPlayerGame;
}

namespace Game::Cloud::Models
{

/// One stored copy of the progress.
struct ProgressAssetRecord
{
    std::string Version;
    std::int64_t Time = 0;
    /// The archive's MD5 in lower-case hexadecimal.
    std::string Hash;
    std::optional<std::string> GetUrl;
    std::optional<ProgressAssetMetadata> Metadata;

    void MapJson(JsonMapper& json);
};

class GetProgressResponse final : public OrvelEngine::Services::Models::Response
{
public:
    void MapJson(JsonMapper& json) override;

    /// None when the answer had no "items".
    std::optional<std::vector<ProgressAssetRecord>> Items;
};

} // namespace Game::Cloud::Models

namespace Game::Helpers
{

/// Keeps the whole progress database in the cloud as a player asset, found again through the sign-in accounts' ids.
class CloudHelper final : public ICloudHelper
{
public:
    static constexpr const char* AppId = "mg";
    static constexpr const char* ContentType = "zip";

    CloudHelper();
    ~CloudHelper() override;

    bool HasSyncFeature() const override;
    bool HasFacebook() const override;
    bool HasSignInWithApple() const override;
    bool HasSignInWithGoogle() const override;
    bool HasLogin() const override;
    bool HasFacebookLogin() const override;
    bool HasSighInWithAppleLogin() const override;
    bool HasGoogleLogin() const override;
    void LogInFacebook(Callback<void(bool)> callback) override;
    void LogInApple(Callback<void(bool)> callback) override;
    void LogInGoogle(Callback<void(bool)> callback) override;
    void SignOut() override;
    void SyncProgress(Callback<void(bool)> callback) override;
    Routine<bool> UploadProgress() override;

    /// Binds a downloaded database to this device's player: it must pass a quick check and hold the global values.
    /// False, with the file unchanged as far as SQLite allows, on any failure.
    static bool ModifyGlobalValues(const std::string& databasePath, const std::string& playerId);

private:
    void LogIn(OrvelEngine::Social::IAuthenticationSystem* system, Callback<void(bool)> callback,
               std::optional<std::vector<std::string>> permissions);
    void OnLoginFinished(Callback<void(bool)> callback, bool ok);
    /// Whether a log-in waits for its sign-in system, which may already keep the account.
    bool LoginPending() const;
    /// Clears the mark of a log-in's synchronisation once no log-in, synchronisation or restore is under way.
    void EndSyncPendingWhenIdle();
    void InvokeLoginFinishCallback(OrvelEngine::Social::IAuthenticationSystem* system, bool ok);
    void OnAuthEvent(OrvelEngine::Social::IAuthenticationSystem* system, OrvelEngine::Social::AuthResult result);
    void OnProfileLoaded(OrvelEngine::Social::IAuthenticationSystem* system, bool ok);
    void OnFacebookSdkInitialized(bool ok);
    void Subscribe(OrvelEngine::Social::IAuthenticationSystem* system);
    std::vector<OrvelEngine::Social::IAuthenticationSystem*> Systems() const;

    OrvelEngine::Services::Models::Metadata FillMetadataWithSocialIds() const;
    Routine<> Synchronise(Callback<void(bool)> callback);
    /// Packs and sends the progress under the linked accounts' ids, whatever synchronisation runs.
    Routine<bool> Upload();
    Routine<bool> UploadLocalData();
    Routine<std::optional<std::string>> ProcessingProgressFile(Cloud::Models::ProgressAssetRecord record);
    Routine<bool> ShowRetryWindow();
    void ShowConnectionErrorWindow();
    /// Tells the player that the copy in the cloud was refused, and that their progress is as it was.
    void ShowUnusableCopyWindow();
    Routine<> ShowUpdateWindow();
    void RestartGame(const std::string& downloadedDatabase);

    Ref<OrvelEngine::Windows::IWindowsManager> windowsManager;
    Ref<OrvelEngine::Services::IPlayerAssetService> playerAssetService;
    Ref<IPlayerGame> player;
    Ref<OrvelEngine::Social::IFacebook> facebook;
    Ref<OrvelEngine::Social::IAppleSignIn> siwa;
    Ref<OrvelEngine::Social::IGoogleSignIn> googleSignIn;
    std::map<OrvelEngine::Social::IAuthenticationSystem*, Callback<void(bool)>> loginCallbacks;
    /// Uploads share the backup file's name, so they go one at a time.
    bool uploading = false;
    /// Set once the player has taken the cloud's copy, which replaces the progress as the game restarts.
    bool restoring = false;
    /// The synchronisations of log-ins that are running.
    int loginSyncs = 0;
    /// The synchronisations that are running, of log-ins or not.
    int synchronising = 0;
    /// Set as the helper goes, when the log-ins still pending end.
    bool destroying = false;
};

} // namespace Game::Helpers
