/*
 * Plays the social network with local accounts and the local services' HTTP address. A log-in runs
 * from LogIn through the prompt to OnCredentialsChosen and the SignIn routine, which sets and
 * saves the session; the number from BeginSignIn travels along, so that a step overtaken by a
 * newer sign-in stops. CurrentAccessToken and the Graph calls read that session, which Init loads
 * and LogOut clears. Events, purchases and activations end as console lines.
 */
#include "platform/services/social_sdk.h"

#include "platform/core/console.h"
#include "platform/json/json.h"
#include "platform/net/http.h"
#include "platform/objects/waits.h"
#include "platform/os/desktop.h"

namespace Platform
{

namespace
{

// In seconds, the unit in which the requests take their timeout.
constexpr double GraphTimeout = 15;
/// A profile, or a page of friends with their names and picture addresses.
constexpr int64_t LongestGraphAnswerBytes = 256 * 1024;

/// The Graph path as an address below the services' route: braces and blanks are encoded, the rest is kept.
std::string GraphAddress(const std::string& base, std::string path)
{
    if (path.empty() || path.front() != '/')
    {
        path.insert(path.begin(), '/');
    }
    std::string address = base;
    // "me?fields=picture{url}" becomes the base and "/me?fields=picture%7Burl%7D". A percent sign
    // passes unchanged, so a path that is already encoded isn't encoded twice.
    for (const char character : path)
    {
        switch (character)
        {
        case '{':
            address += "%7B";
            break;
        case '}':
            address += "%7D";
            break;
        case ' ':
            address += "%20";
            break;
        default:
            address += character;
        }
    }
    return address;
}

} // namespace

DesktopSocialSdk::DesktopSocialSdk(LocalAccounts accounts) : accounts(std::move(accounts)) {}

void DesktopSocialSdk::Init(Callback<void()> onInitComplete)
{
    // A second Init leaves the session as it is, so a log-in made since is not replaced by the
    // stored one; its callback is still called.
    if (!initialized)
    {
        session = accounts.LoadSession();
        initialized = true;
        Console::Log("The social sign-in is a local stand-in: its accounts live on this computer");
    }
    onInitComplete();
}

std::optional<SocialAccessToken> DesktopSocialSdk::CurrentAccessToken() const
{
    if (!session)
    {
        return std::nullopt;
    }
    return SocialAccessToken{session->userId, session->token};
}

void DesktopSocialSdk::ActivateApp()
{
    Console::Log("Recorded the app's activation locally");
}

// The permissions are ignored: both kinds of log-in lead to the same local account.
void DesktopSocialSdk::LogInWithReadPermissions(std::vector<std::string>,
                                                Callback<void(const SocialLoginResult&)> onResult)
{
    LogIn(std::move(onResult));
}

void DesktopSocialSdk::LogInWithPublishPermissions(std::vector<std::string>,
                                                   Callback<void(const SocialLoginResult&)> onResult)
{
    LogIn(std::move(onResult));
}

void DesktopSocialSdk::LogIn(Callback<void(const SocialLoginResult&)> onResult)
{
    const LocalAccountPrompt& prompt = LocalAccounts::Prompt();
    if (!prompt)
    {
        onResult(SocialLoginResult{.error = "There is no way to choose a local account"});
        return;
    }
    // Taken before the prompt opens, so that the answer to an earlier prompt can be told from that
    // to a newer one.
    const std::uint64_t signIn = accounts.BeginSignIn();
    prompt("Facebook", accounts.LastName(),
           {this, [this, signIn, onResult](std::optional<LocalCredentials> credentials) {
                OnCredentialsChosen(std::move(credentials), signIn, onResult);
            }});
}

void DesktopSocialSdk::OnCredentialsChosen(std::optional<LocalCredentials> credentials, std::uint64_t signIn,
                                           Callback<void(const SocialLoginResult&)> onResult)
{
    if (!accounts.IsLatest(signIn))
    {
        return;
    }
    if (!credentials)
    {
        onResult(SocialLoginResult{.cancelled = true});
        return;
    }
    StartRoutine(this, SignIn(std::move(*credentials), signIn, std::move(onResult)));
}

Routine<> DesktopSocialSdk::SignIn(LocalCredentials credentials, std::uint64_t signIn,
                                   Callback<void(const SocialLoginResult&)> onResult)
{
    const LocalSignInResult signedIn = co_await accounts.SignIn(std::move(credentials));
    // Asked again because the wait leaves time for another sign-in; without this an older answer
    // could replace the newer session.
    if (!accounts.IsLatest(signIn))
    {
        Console::Log("A sign-in that a later one overtook is dropped");
        co_return;
    }
    const std::optional<LocalAccount>& account = signedIn.account;
    if (!account)
    {
        onResult(SocialLoginResult{.error = signedIn.error});
        co_return;
    }
    // Set before onResult, so that a callback which asks IsLoggedIn or starts a Graph call finds
    // the new account.
    session = *account;
    accounts.SaveSession(*account);
    onResult(SocialLoginResult{.accessToken = SocialAccessToken{account->userId, account->token}});
}

void DesktopSocialSdk::LogOut()
{
    // A sign-in still waiting could otherwise set the session again after it was cleared.
    accounts.EndSignIns();
    session.reset();
    accounts.ClearSession();
}

void DesktopSocialSdk::GraphGet(std::string path, Callback<void(const SocialGraphResult&)> onResult)
{
    StartRoutine(this, Get(std::move(path), std::move(onResult)));
}

Routine<> DesktopSocialSdk::Get(std::string path, Callback<void(const SocialGraphResult&)> onResult)
{
    if (!session)
    {
        // Puts the refusal a frame later, so that the caller isn't called back from within
        // GraphGet.
        co_await NextFrame();
        onResult(SocialGraphResult{.error = "Nobody is logged in"});
        co_return;
    }
    HttpRequest request;
    request.url = GraphAddress(accounts.ProviderUrl(), std::move(path));
    // The token is copied in before the wait, so a log-out meanwhile doesn't alter this request.
    request.headers = {{"Authorization", "Bearer " + session->token}};
    request.timeout = GraphTimeout;
    request.maxBodyBytes = LongestGraphAnswerBytes;
    const HttpResponse response = co_await Http::Send(std::move(request));

    SocialGraphResult result;
    if (!response.Succeeded())
    {
        result.error = response.error.empty() ? "The request failed" : response.error;
    }
    // The body is handed on after a failed request too, and parsed if it is a JSON object, so the
    // caller can read what the service said; the error set above is kept.
    result.rawResult = response.body;
    if (Result<Json> parsed = ParseJson(response.body); parsed && parsed->is_object())
    {
        result.result = std::move(*parsed);
    }
    else if (result.error.empty())
    {
        result.error = "The answer is no JSON object";
    }
    onResult(result);
}

void DesktopSocialSdk::ShareLink(std::optional<std::string> contentUrl, std::string, std::string,
                                 std::optional<std::string>, Callback<void(const SocialShareResult&)> onResult)
{
    if (contentUrl)
    {
        Desktop::SetClipboard(*contentUrl);
    }
    Console::Log("Copied the link to the clipboard; sharing stays on this computer");
    // Nothing was posted, so the caller must not take this for a finished share.
    onResult(SocialShareResult{.cancelled = true});
}

void DesktopSocialSdk::LogAppEvent(std::string name, std::optional<float> valueToSum, SocialEventParameters parameters)
{
    ++loggedEvents;
    Json fields = Json::object();
    for (const auto& [key, value] : parameters)
    {
        fields[key] = value;
    }
    // std::to_string gives six decimals: the event "level" with 1.5 logs "level 1.500000"; without
    // a sum the number and its blank are left out.
    Console::Log("Recorded the app event " + name + (valueToSum ? " " + std::to_string(*valueToSum) : "") + " " +
                 DumpJson(fields) + " locally");
}

void DesktopSocialSdk::LogPurchase(float amount, std::string currency, SocialEventParameters parameters)
{
    // Purchases and app events share one counter, which LoggedEventCount returns.
    ++loggedEvents;
    Json fields = Json::object();
    for (const auto& [key, value] : parameters)
    {
        fields[key] = value;
    }
    Console::Log("Recorded a purchase of " + std::to_string(amount) + " " + currency + " " + DumpJson(fields) +
                 " locally");
}

} // namespace Platform
