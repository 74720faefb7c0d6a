#pragma once

#include "platform/core/callback.h"
#include "platform/core/object.h"
#include "platform/json/json_fwd.h"
#include "platform/services/local_accounts.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform
{

/// The proof of a log-in with the social network.
struct SocialAccessToken
{
    std::string userId;
    std::string token;
};

struct SocialLoginResult
{
    bool cancelled = false;
    /// Empty when the log-in worked.
    std::string error;
    std::optional<SocialAccessToken> accessToken;
};

struct SocialGraphResult
{
    bool cancelled = false;
    std::string error;
    /// The answer as it came, and parsed; null when it was no JSON object.
    std::string rawResult;
    Json result;
};

struct SocialShareResult
{
    bool cancelled = false;
    std::string error;
    std::string postId;
};

/// A parameter of an app event: a text or a number.
using SocialEventParameters = std::map<std::string, Json>;

/// The social network's SDK, as the game uses it. Its state (initialised, who is logged in) belongs to the process,
/// not to any one of its users. Callbacks come on the main thread.
class ISocialSdk : public virtual Object
{
public:
    virtual void Init(Callback<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
    /// Whether the SDK logs the app's activation and other app events by itself.
    virtual bool AutoLogAppEventsEnabled() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          Callback<void(const SocialLoginResult&)> onResult) = 0;
    virtual void LogInWithPublishPermissions(std::vector<std::string> permissions,
                                             Callback<void(const SocialLoginResult&)> onResult) = 0;
    virtual void LogOut() = 0;
    /// A GET of the Graph API: `path` such as "/me?fields=id,name".
    virtual void GraphGet(std::string path, Callback<void(const SocialGraphResult&)> onResult) = 0;
    virtual void ShareLink(std::optional<std::string> contentUrl, std::string title, std::string description,
                           std::optional<std::string> photoUrl, Callback<void(const SocialShareResult&)> onResult) = 0;
    virtual void LogAppEvent(std::string name, std::optional<float> valueToSum, SocialEventParameters parameters) = 0;
    virtual void LogPurchase(float amount, std::string currency, SocialEventParameters parameters) = 0;
    virtual void SetShareDialogModeWeb() = 0;
    virtual std::string GraphApiVersion() const = 0;
};

/// Stands in for the social network on a desktop, and says so: the log-in asks the player for the name and password of
/// a local account, which the game's local services keep and identify; the Graph calls go to those services too. App
/// events are only logged, and sharing copies the link to the clipboard and reports the share as cancelled.
class DesktopSocialSdk final : public ISocialSdk
{
public:
    DesktopSocialSdk(LocalAccounts accounts);

    void Init(Callback<void()> onInitComplete) override;
    bool IsInitialized() const override { return initialized; }
    bool IsLoggedIn() const override { return session.has_value(); }
    std::optional<SocialAccessToken> CurrentAccessToken() const override;
    bool AutoLogAppEventsEnabled() const override { return false; }
    void ActivateApp() override;
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  Callback<void(const SocialLoginResult&)> onResult) override;
    void LogInWithPublishPermissions(std::vector<std::string> permissions,
                                     Callback<void(const SocialLoginResult&)> onResult) override;
    void LogOut() override;
    void GraphGet(std::string path, Callback<void(const SocialGraphResult&)> onResult) override;
    void ShareLink(std::optional<std::string> contentUrl, std::string title, std::string description,
                   std::optional<std::string> photoUrl, Callback<void(const SocialShareResult&)> onResult) override;
    void LogAppEvent(std::string name, std::optional<float> valueToSum, SocialEventParameters parameters) override;
    void LogPurchase(float amount, std::string currency, SocialEventParameters parameters) override;
    void SetShareDialogModeWeb() override {}
    std::string GraphApiVersion() const override { return "local"; }

    int LoggedEventCount() const { return loggedEvents; }

private:
    void LogIn(Callback<void(const SocialLoginResult&)> onResult);
    void OnCredentialsChosen(std::optional<LocalCredentials> credentials, std::uint64_t signIn,
                             Callback<void(const SocialLoginResult&)> onResult);
    Routine<> SignIn(LocalCredentials credentials, std::uint64_t signIn,
                     Callback<void(const SocialLoginResult&)> onResult);
    Routine<> Get(std::string path, Callback<void(const SocialGraphResult&)> onResult);

    LocalAccounts accounts;
    std::optional<LocalAccount> session;
    bool initialized = false;
    int loggedEvents = 0;
};

} // namespace Platform
