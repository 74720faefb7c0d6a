#pragma once

#include "platform/core/callback.h"
#include "platform/core/object.h"
#include "platform/services/local_accounts.h"

#include <optional>
#include <string>

namespace Platform
{

/// What a sign-in asks of the account.
struct GoogleSignInOptions
{
    bool requestId = true;
    bool requestEmail = false;
    bool requestProfile = false;

    /// The id alone, which is all that the game keeps.
    static GoogleSignInOptions Default() { return {}; }
};

struct GoogleSignInResult
{
    /// Empty when the sign-in failed.
    std::string userId;
    int statusCode = 0;
    std::string message;

    bool Succeeded() const { return !userId.empty(); }
};

/// The platform's client for signing in with a Google account. The completion comes on the main thread.
class IGoogleSignInClient : public virtual Object
{
public:
    /// The status of a sign-in that the player cancelled.
    static constexpr int CancelledStatus = 12501;
    /// The status of a failure that nothing more specific describes.
    static constexpr int InternalErrorStatus = 8;

    virtual void SignIn(Callback<void(const GoogleSignInResult&)> onResult) = 0;
    /// Its end is not reported.
    virtual void SignOut() = 0;
};

/// Stands in for the Google account on a desktop, and says so: the player names a local account and gives its
/// password, and the game's local services give it a stable id.
class DesktopGoogleSignInClient final : public IGoogleSignInClient
{
public:
    DesktopGoogleSignInClient(GoogleSignInOptions options, LocalAccounts accounts);

    void SignIn(Callback<void(const GoogleSignInResult&)> onResult) override;
    void SignOut() override;

private:
    void OnCredentialsChosen(std::optional<LocalCredentials> credentials, std::uint64_t signIn,
                             Callback<void(const GoogleSignInResult&)> onResult);
    Routine<> SignInAs(LocalCredentials credentials, std::uint64_t signIn,
                       Callback<void(const GoogleSignInResult&)> onResult);

    GoogleSignInOptions options;
    LocalAccounts accounts;
};

} // namespace Platform
