/*
 * Signs the player in through the platform's Google client, and carries the Apple counterpart
 * behind a flag that starts out false. Both systems hold only a user id, taken and dropped through
 * the shared TakeCredentials and ForgetCredentials, which also keep the settings store in step. A
 * Google login runs from Login through the client to OnSignedIn, which takes the id and then tells
 * the listeners how it ended. An id from an earlier run is restored in the constructor.
 */
#include "engine/online/social/google_sign_in.h"

#include "engine/core/app_global.h"
#include "platform/os/device.h"
#include "platform/os/settings.h"
#include "platform/services/google_sign_in_client.h"
#include "platform/types/type.h"

namespace OrvelEngine::Social
{

namespace
{

const ConsoleLogger GoogleLogger("GoogleSignIn");
const ConsoleLogger AppleLogger("AppleSignIn");

std::optional<std::string> StoredId(const char* key)
{
    if (!Settings::HasKey(key))
    {
        return std::nullopt;
    }
    return Settings::GetString(key);
}

} // namespace

// An id of four characters or fewer is starred out whole, because its tail would give all of it
// away: "abc" becomes "***", while "1234567" becomes "...4567".
std::string MaskedUserId(std::string_view userId)
{
    constexpr std::size_t Shown = 4;
    if (userId.size() <= Shown)
    {
        return std::string(userId.size(), '*');
    }
    return "..." + std::string(userId.substr(userId.size() - Shown));
}

GoogleSignIn::GoogleSignIn(std::shared_ptr<IGoogleSignInClient> client)
    : IdOnlySignIn(UserIdPrefsKey), client(std::move(client))
{
    if (IsAvailable())
    {
        // The id has just been read from the settings, so it is not stored again. With nothing
        // stored this still invokes onProfileLoaded, with false.
        TakeCredentials(StoredId(UserIdPrefsKey), false);
    }
}

bool GoogleSignIn::IsAvailable() const
{
    return client && AppGlobal::Platform() == Types::Platform::Google;
}

void GoogleSignIn::Describe(Type<GoogleSignIn>& type)
{
    type.Base<IGoogleSignIn>();
}

// An absent or empty id leaves the current account as it is, yet onProfileLoaded is still invoked,
// with false.
bool IdOnlySignIn::TakeCredentials(const std::optional<std::string>& id, bool store)
{
    const bool known = id && !id->empty();
    if (known)
    {
        if (store)
        {
            Settings::SetString(prefsKey, *id);
            Settings::Flush();
        }
        // The id and profile are set before the event below, so a listener that reads them finds
        // the new account.
        userId = id;
        profile = std::make_shared<IdOnlyProfile>(*id);
    }
    onProfileLoaded.Invoke(known);
    return known;
}

void IdOnlySignIn::ForgetCredentials()
{
    userId.reset();
    Settings::DeleteKey(prefsKey);
    Settings::Flush();
}

void GoogleSignIn::Login(std::optional<std::vector<std::string>> /*permissions*/)
{
    if (!IsAvailable())
    {
        return;
    }
    onBeforeLogIn.Invoke();

    if (Settings::GetInt(DevelopmentAccountSetting) == 1)
    {
        // The made-up result takes the same way as the client's answer; a device named "desk"
        // gives the id "gid.desk".
        OnSignedIn(GoogleSignInResult{.userId = "gid." + Device::Name()});
        return;
    }
    client->SignIn({this, &GoogleSignIn::OnSignedIn});
}

void GoogleSignIn::OnSignedIn(const GoogleSignInResult& result)
{
    if (result.Succeeded())
    {
        // Taken first, so that listeners to the success event already find the id in place.
        TakeCredentials(result.userId, true);
        onAuthEvent.Invoke(AuthResult::Success);
        GoogleLogger.Info("SignIn Succeeded " + MaskedUserId(result.userId));
        return;
    }
    // Told apart from an error, so that listeners can treat a player who backed out differently
    // from a failure.
    if (result.statusCode == IGoogleSignInClient::CancelledStatus)
    {
        GoogleLogger.Info("SignIn canceled");
        onAuthEvent.Invoke(AuthResult::Cancel);
        return;
    }
    GoogleLogger.Error("SignIn failed: " + result.message);
    onAuthEvent.Invoke(AuthResult::Error);
}

void GoogleSignIn::LogOut()
{
    if (!IsAvailable())
    {
        return;
    }
    // The game forgets the account before the client drops it: ended in between, it comes up signed out, rather than
    // signed in to an account that the client no longer holds, whose cloud copy its uploads would go on to overwrite.
    ForgetCredentials();
    client->SignOut();
    onLogOut.Invoke();
}

void AppleSignIn::Describe(Type<AppleSignIn>& type)
{
    type.Base<IAppleSignIn>().Method("CheckUserCredentials", &AppleSignIn::CheckUserCredentials);
}

bool AppleSignIn::CheckAvailability() const
{
    if (!isAvailable)
    {
        AppleLogger.Error("Feature is not available (needed iOS >= 13)");
    }
    return isAvailable;
}

void AppleSignIn::CheckUserCredentials(const std::string& id)
{
    if (TakeCredentials(id, false))
    {
        AppleLogger.Info("User " + MaskedUserId(id) + " logged");
    }
}

void AppleSignIn::Login(std::optional<std::vector<std::string>> /*permissions*/)
{
    if (!CheckAvailability())
    {
        return;
    }
    onBeforeLogIn.Invoke();
    onAuthEvent.Invoke(AuthResult::Error);
}

void AppleSignIn::LogOut()
{
    if (!CheckAvailability() || !IsLoggedIn())
    {
        return;
    }
    // Copied because ForgetCredentials resets userId, and the log line at the end still needs it.
    const std::string id = *userId;
    profile.reset();
    ForgetCredentials();
    onLogOut.Invoke();
    AppleLogger.Info("User " + MaskedUserId(id) + " logged out");
}

} // namespace OrvelEngine::Social
