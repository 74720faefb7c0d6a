/*
 * Links the game to a Facebook account through the SDK object it is given. A log-in runs from
 * `Facebook` to its `FacebookProfile`, which asks the SDK and hands the outcome back; on success
 * `Facebook` stores the account's id and raises the auth event, and then the profile asks for
 * "/me". That answer comes later, so it is tied to a session number that log-ins and log-outs move
 * on. The id is held twice: by `Facebook`, which reloads it from the settings at the next start,
 * and by the profile. Shares, app events and purchases are passed on to the SDK.
 */
#include "engine/online/social/facebook.h"

#include "engine/core/app_global.h"
#include "engine/core/logger.h"
#include "engine/core/net/reachability.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "platform/json/json.h"
#include "platform/os/settings.h"
#include "platform/types/type.h"

namespace OrvelEngine::Social
{

namespace
{

const ConsoleLogger Logger("Facebook");

constexpr const char* MeRequest = "/me?fields=id,name,first_name,last_name,email";

// A member that is absent or not a string leaves `target` as it was, so an answer without "id"
// does not wipe the id that the log-in gave.
void CopyText(const Json& object, const char* name, std::optional<std::string>& target)
{
    if (const Json* member = FindJsonMember(object, name); member && member->is_string())
    {
        target = member->get<std::string>();
    }
}

// Booleans and numbers keep their JSON type; whatever else a table may hold is sent as its text.
Json ParameterValue(const Value& value)
{
    if (const bool* flag = value.IfBool())
    {
        return *flag;
    }
    if (const auto* integer = value.IfInteger())
    {
        return *integer;
    }
    if (const double* number = value.IfFloat())
    {
        return *number;
    }
    return value.ToString();
}

} // namespace

const std::vector<std::string> FacebookProfile::DefaultPermissions{FacebookPermissions::PublicProfile,
                                                                   FacebookPermissions::UserEmail};

// The profile keeps a reference to `onFetchProfile`, so the event must outlive it. `sdk` is copied
// into the member first and moved into the picture last, in the order the members are declared.
FacebookProfile::FacebookProfile(std::shared_ptr<ISocialSdk> sdk, Callback<void(AuthResult)> onAuth,
                                 OrvelEvent<bool>& onFetchProfile)
    : sdk(sdk), onAuth(std::move(onAuth)), onFetchProfile(onFetchProfile),
      picture(std::make_shared<Internal::FacebookPicture>(std::move(sdk)))
{
}

void FacebookProfile::Describe(Type<FacebookProfile>& type)
{
    type.Base<IProfile>();
}

void FacebookProfile::LogIn(std::optional<std::vector<std::string>> permissions)
{
    // The defaults stand in only for a missing list; a list that is given but empty is passed on
    // empty.
    std::vector<std::string> asked = permissions.value_or(DefaultPermissions);
    // One entry with this prefix sends the whole list down the publishing path: {"email",
    // "publish_x"} is asked for as publish permissions, "email" included.
    const bool publish =
        std::any_of(asked.begin(), asked.end(), [](const std::string& entry) { return entry.starts_with("publish_"); });
    if (publish)
    {
        sdk->LogInWithPublishPermissions(std::move(asked), {this, &FacebookProfile::OnAuthHandler});
    }
    else
    {
        sdk->LogInWithReadPermissions(std::move(asked), {this, &FacebookProfile::OnAuthHandler});
    }
}

// Each path calls `onAuth` exactly once, so whoever started the log-in gets an answer. Cancelling
// is looked at first and wins over a token or an error in the same result.
void FacebookProfile::OnAuthHandler(const SocialLoginResult& result)
{
    if (result.cancelled)
    {
        onAuth(AuthResult::Cancel);
        return;
    }
    if (result.accessToken && result.error.empty())
    {
        // A token alone is not enough: the SDK must also count the player as logged in, or the
        // log-in ends as an error with the profile untouched.
        if (!sdk->IsLoggedIn())
        {
            // The log-in that asked still waits for an answer.
            Logger.Info("Log out.");
            onAuth(AuthResult::Error);
            return;
        }
        // The order matters. The session moves on before the new id is set, the id is set before
        // `onAuth` because `Facebook` reads it back from there, and the fetch comes last because
        // without a network it reports false at once, which must follow the log-in's own event.
        NewSession();
        userId = result.accessToken->userId;
        onAuth(AuthResult::Success);
        FetchMeInformation();
        return;
    }
    Logger.Error("Login access token is null. " + result.error);
    onAuth(AuthResult::Error);
}

void FacebookProfile::FetchMeInformation()
{
    if (!Utils::IsNetworkReachable())
    {
        // Whoever waits for the profile learns that none comes.
        onFetchProfile.Invoke(false);
        return;
    }
    // The lambda keeps a copy of the number at the time of asking. Asked in session 3, an answer
    // that arrives after a log-out finds session 4 and ends here, without raising the profile
    // event.
    sdk->GraphGet(MeRequest, {this, [this, asked = session](const SocialGraphResult& result) {
                                  if (asked != session)
                                  {
                                      // Its account has signed out, or another has signed in, since: the answer would
                                      // fill this profile with the wrong player and report a profile for a log-in that
                                      // has ended.
                                      Logger.Info("A profile answer for an earlier log-in is dropped");
                                      return;
                                  }
                                  OnFetchProfileHandler(result);
                              }});
}

// The picture keeps a request count of its own, so both must move on together, or a late picture
// of the former account could still be shown.
void FacebookProfile::NewSession()
{
    ++session;
    picture->DropPendingAnswers();
}

void FacebookProfile::OnFetchProfileHandler(const SocialGraphResult& result)
{
    if (result.cancelled)
    {
        onFetchProfile.Invoke(false);
        return;
    }
    // The fields are filled from any object that came back, even beside an error; the event below
    // reports true only when there was no error.
    if (!result.rawResult.empty() && result.result.is_object())
    {
        CopyText(result.result, "id", userId);
        CopyText(result.result, "name", name);
        CopyText(result.result, "first_name", firstName);
        CopyText(result.result, "last_name", lastName);
        CopyText(result.result, "email", email);
    }
    onFetchProfile.Invoke(result.error.empty());
}

// The local fields are cleared even when the SDK has no session. The session moves on as well, so
// that a "/me" answer still on its way cannot fill them again.
void FacebookProfile::LogOut()
{
    if (sdk->IsLoggedIn())
    {
        sdk->LogOut();
    }
    NewSession();
    userId.reset();
    name.reset();
    firstName.reset();
    lastName.reset();
    email.reset();
}

Facebook::Facebook(std::shared_ptr<ISocialSdk> sdk, bool fetchMeInformationOnInitFlag)
    : sdk(std::move(sdk)), fetchMeInformationOnInitFlag(fetchMeInformationOnInitFlag)
{
    // The id from an earlier run is known before the SDK is ready. It does not mean that the
    // player is logged in: `IsLoggedIn` asks the SDK.
    if (Settings::HasKey(UserIdPrefsKey))
    {
        userId = Settings::GetString(UserIdPrefsKey);
    }
    // The parameter `sdk` has been moved from by now and hides the member of the same name, hence
    // `this->sdk` here and below.
    profile = std::make_shared<FacebookProfile>(
        this->sdk, Callback<void(AuthResult)>{this, &Facebook::OnAuthEventInternal}, onProfileLoaded);
    if (this->sdk->IsInitialized())
    {
        isInitialized = true;
        ActivateApp();
    }
    else
    {
        this->sdk->Init({this, &Facebook::InitComplete});
    }
}

void Facebook::Describe(Type<Facebook>& type)
{
    type.Base<IFacebook>();
}

void Facebook::ActivateApp()
{
    // An SDK that logs app events by itself reports the activation too; calling it here as well
    // would count it twice.
    if (!sdk->AutoLogAppEventsEnabled())
    {
        sdk->ActivateApp();
    }
}

void Facebook::InitComplete()
{
    isInitialized = sdk->IsInitialized();
    Logger.InfoFormat("Init complete. FB.IsInitialized: {0}", isInitialized ? "True" : "False");
    if (isInitialized)
    {
        sdk->SetShareDialogModeWeb();
        ActivateApp();
    }
}

void Facebook::OnGameInit()
{
    // Listeners hear of the SDK's state before the fetch starts, since an unreachable network
    // raises `OnProfileLoaded` within this very call.
    onSdkInitComplete.Invoke(isInitialized);
    if (isInitialized && IsLoggedIn() && fetchMeInformationOnInitFlag)
    {
        profile->FetchMeInformation();
    }
}

void Facebook::Login(std::optional<std::vector<std::string>> permissions)
{
    onBeforeLogIn.Invoke();
    profile->LogIn(std::move(permissions));
}

// On success the id is written and flushed before listeners run, so they find it both in `UserId`
// and in the settings. A cancelled or failed log-in leaves the stored id alone.
void Facebook::OnAuthEventInternal(AuthResult result)
{
    if (result == AuthResult::Success)
    {
        userId = profile->UserId();
        Settings::SetString(UserIdPrefsKey, userId.value_or(""));
        Settings::Flush();
    }
    onAuthEvent.Invoke(result);
}

// Without an SDK session this only warns, and `OnLogOut` is not raised. Otherwise the event comes
// last, when the id, the stored key and the profile are already empty for its listeners.
void Facebook::LogOut()
{
    if (!sdk->IsLoggedIn())
    {
        Logger.Warning("User is not logged in");
        return;
    }
    userId.reset();
    Settings::DeleteKey(UserIdPrefsKey);
    Settings::Flush();
    profile->LogOut();
    onLogOut.Invoke();
}

void Facebook::ShareLink(const std::string& url)
{
    // An empty address is handed over as no address at all, not as an empty text.
    sdk->ShareLink(url.empty() ? std::nullopt : std::optional<std::string>(url), "", "", std::nullopt,
                   {this, &Facebook::OnShared});
}

void Facebook::OnShared(const SocialShareResult& result)
{
    onShareEvent.Invoke(result);
}

void Facebook::LogAppEvent(const std::string& name, const std::shared_ptr<LuaTable>& parameters)
{
    if (!parameters)
    {
        Logger.Error("LogAppEvent. Lua table is null");
        return;
    }
    SocialEventParameters entries;
    for (const auto& [key, value] : parameters->Entries())
    {
        // Keys become text, so two keys with the same text end up as one parameter, with the value
        // visited later.
        entries[key.ToString()] = ParameterValue(value);
    }
    sdk->LogAppEvent(name, std::nullopt, std::move(entries));
}

void Facebook::LogAppEvent(const std::string& name, std::optional<float> valueToSum, SocialEventParameters parameters)
{
    sdk->LogAppEvent(name, valueToSum, std::move(parameters));
}

// Sends nothing unless there is a price above zero and a currency. A missing "Price" counts as 0
// and so is refused by the same check as a zero or negative one.
void Facebook::LogPurchaseEvent(const Analytics::BaseAnalyticsEvent& purchase)
{
    const auto price = purchase.Metrics().find("Price");
    const double cost = price == purchase.Metrics().end() ? 0 : price->second;
    if (cost <= 0)
    {
        Logger.Error("SendPurchaseEvent: Incorrect cost value " + FormatNumber(cost));
        return;
    }
    const auto currency = purchase.Attributes().find("Currency");
    if (currency == purchase.Attributes().end() || currency->second.empty())
    {
        Logger.Error("SendPurchaseEvent: Currency value is null or empty");
        return;
    }
    sdk->LogPurchase(static_cast<float>(cost), std::string(currency->second), {});
}

void IFacebook::Describe(Type<IFacebook>& type)
{
    // The cast at the end picks the overload that takes a Lua table; the name alone would be
    // ambiguous between the two.
    type.Base<IAuthenticationSystem>()
        .Property("OnSdkInitComplete", &IFacebook::OnSdkInitComplete)
        .Property("ApiVersion", &IFacebook::ApiVersion)
        .Property("IsInitialized", &IFacebook::IsInitialized)
        .Method("OnGameInit", &IFacebook::OnGameInit)
        .Property("OnShareEvent", &IFacebook::OnShareEvent)
        .Method("ShareLink", &IFacebook::ShareLink)
        .Method("LogAppEvent", static_cast<void (IFacebook::*)(const std::string&, const std::shared_ptr<LuaTable>&)>(
                                   &IFacebook::LogAppEvent));
}

} // namespace OrvelEngine::Social
