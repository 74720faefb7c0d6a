#pragma once

#include "engine/core/logger.h"
#include "engine/online/social/authentication_system.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Platform
{
class IGoogleSignInClient;
struct GoogleSignInResult;
} // namespace Platform

namespace OrvelEngine::Social
{

/// Links the game to a Google account through the platform's sign-in client, and keeps the account's id in the
/// settings store across runs.
class GoogleSignIn final : public IGoogleSignIn, public IdOnlySignIn
{
public:
    static constexpr const char* UserIdPrefsKey = "__google_sign_uid";
    /// A setting that, when 1, signs a desktop in as "gid." + the device's name without asking any client. For
    /// development only.
    static constexpr const char* DevelopmentAccountSetting = "GoogleSignInDevelopmentAccount";

    /// Without a client the system is unavailable.
    explicit GoogleSignIn(std::shared_ptr<IGoogleSignInClient> client);

    bool IsAvailable() const override;
    std::string UserIdKey() const override { return "google_id"; }
    void Login(std::optional<std::vector<std::string>> permissions = std::nullopt) override;
    void LogOut() override;

    static void Describe(Type<GoogleSignIn>& type);

private:
    void OnSignedIn(const GoogleSignInResult& result);

    std::shared_ptr<IGoogleSignInClient> client;
};

/// What the platform's Sign in with Apple tells of the account it authorised.
class IAuthorizationAppleIdCredential : public virtual Object
{
public:
    /// The Apple user id.
    virtual std::string User() const = 0;
};

namespace Internal
{

/// One authorisation asked of the platform's Sign in with Apple. A platform without it, such as this one, makes none.
class AuthorizationAppleIdRequest
{
public:
    /// The scopes asked for; none when none are given.
    explicit AuthorizationAppleIdRequest(std::initializer_list<std::string> scopes = {})
        : scopes(scopes.size() == 0 ? std::nullopt : std::optional<std::set<std::string>>(scopes))
    {
    }

    const std::optional<std::set<std::string>>& Scopes() const { return scopes; }

    /// Set by the platform when it has authorised the account.
    std::shared_ptr<IAuthorizationAppleIdCredential> Credential;
    AuthResult Result = AuthResult::Error;

private:
    std::optional<std::set<std::string>> scopes;
};

} // namespace Internal

/// Sign in with Apple, which this platform does not carry: every use is refused with an error line.
class AppleSignIn final : public IAppleSignIn, public IdOnlySignIn
{
public:
    static constexpr const char* UserIdPrefsKey = "__sign_in_with_apple_uid";

    AppleSignIn() : IdOnlySignIn(UserIdPrefsKey) {}

    bool IsAvailable() const override { return isAvailable; }
    std::string UserIdKey() const override { return "siwa_id"; }
    void Login(std::optional<std::vector<std::string>> permissions = std::nullopt) override;
    void LogOut() override;

    /// Takes an id that the platform's own sign-in delivered, without storing it.
    void CheckUserCredentials(const std::string& id);

    static void Describe(Type<AppleSignIn>& type);

private:
    bool CheckAvailability() const;

    bool isAvailable = false;
};

} // namespace OrvelEngine::Social
