#pragma once

#include "engine/core/logger.h"
#include "engine/online/social/authentication_system.h"

#include <memory>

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
