/*
 * Fakes a social SDK and a Google sign-in client, recording what the code under test asks for and
 * answering from fields that the test fills in. Log-ins and Graph requests copy their answer when
 * the call is made, then deliver it through a routine that waits the set number of frames. Graph
 * answers can instead be held in a list until the test releases them. Initialization completes
 * inside its call or when the test says so, while sharing and Google sign-in answer within the
 * call itself.
 */
#pragma once

#include "platform/objects/waits.h"
#include "platform/routines/routine.h"
#include "platform/services/google_sign_in_client.h"
#include "platform/services/social_sdk.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Testing
{

/// A social SDK whose answers a test sets: each comes after `delayFrames` frames, or at once when that is 0.
class FakeSocialSdk final : public Platform::ISocialSdk
{
public:
    void Init(Platform::Callback<void()> onInitComplete) override
    {
        ++initCalls;
        // Stored before the check below, since CompleteInit calls it. With `initializeAtOnce`
        // false the test calls CompleteInit itself, and only after Init has supplied this
        // callback.
        pendingInit = onInitComplete;
        if (initializeAtOnce)
        {
            CompleteInit();
        }
    }
    void CompleteInit()
    {
        // Set before the callback runs, so code that asks IsInitialized from inside it gets true.
        initialized = true;
        pendingInit();
    }
    bool IsInitialized() const override { return initialized; }
    bool IsLoggedIn() const override { return loggedIn; }
    // Reads the answer set for log-ins rather than the log-in state, so the token does not depend
    // on `loggedIn` and LogOut leaves it in place.
    std::optional<Platform::SocialAccessToken> CurrentAccessToken() const override { return loginAnswer.accessToken; }
    bool AutoLogAppEventsEnabled() const override { return false; }
    void ActivateApp() override { ++activations; }
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  Platform::Callback<void(const Platform::SocialLoginResult&)> onResult) override
    {
        LogIn("read", std::move(permissions), std::move(onResult));
    }
    void LogInWithPublishPermissions(std::vector<std::string> permissions,
                                     Platform::Callback<void(const Platform::SocialLoginResult&)> onResult) override
    {
        LogIn("publish", std::move(permissions), std::move(onResult));
    }
    void LogOut() override
    {
        loggedIn = false;
        ++logOuts;
    }
    void GraphGet(std::string path, Platform::Callback<void(const Platform::SocialGraphResult&)> onResult) override
    {
        graphPaths.push_back(path);
        // The query is cut off for the lookup only: "me?fields=name" finds the answer stored under
        // "me", while `graphPaths` keeps the full text. Without a "?" the find gives npos, and
        // substr then returns the whole path.
        const auto found = graphAnswers.find(path.substr(0, path.find('?')));
        const Platform::SocialGraphResult answer =
            found == graphAnswers.end() ? Platform::SocialGraphResult{.error = "No answer set"} : found->second;
        // A held answer ignores `delayFrames`; it is delivered directly when released. The answer
        // was chosen above, so later edits to `graphAnswers` do not change it.
        if (holdGraphAnswers)
        {
            heldGraphAnswers.push_back([onResult, answer] { onResult(answer); });
            return;
        }
        Platform::StartRoutine(this, Later(delayFrames, [onResult, answer] { onResult(answer); }));
    }
    /// Delivers the Graph answers held back so far, oldest first.
    void ReleaseGraphAnswers()
    {
        // The list is emptied before the first delivery. A callback that makes another Graph
        // request while answers are held adds to the fresh list, which waits for the next release
        // and does not disturb this loop.
        for (const auto& deliver : std::exchange(heldGraphAnswers, {}))
        {
            deliver();
        }
    }
    void ShareLink(std::optional<std::string> url, std::string, std::string, std::optional<std::string>,
                   Platform::Callback<void(const Platform::SocialShareResult&)> onResult) override
    {
        shared.push_back(url.value_or("<none>"));
        // Each share is reported as cancelled, at once and whatever `delayFrames` says.
        onResult(Platform::SocialShareResult{.cancelled = true});
    }
    void LogAppEvent(std::string name, std::optional<float>, Platform::SocialEventParameters parameters) override
    {
        events.emplace_back(std::move(name), std::move(parameters));
    }
    void LogPurchase(float amount, std::string currency, Platform::SocialEventParameters) override
    {
        purchases.emplace_back(amount, std::move(currency));
    }
    void SetShareDialogModeWeb() override { webShare = true; }
    std::string GraphApiVersion() const override { return "fake"; }

    /// The answer to every log-in; `loggedInAfter` is what IsLoggedIn says after a successful one.
    Platform::SocialLoginResult loginAnswer;
    bool loggedInAfter = true;
    /// By path up to the "?".
    std::map<std::string, Platform::SocialGraphResult> graphAnswers;
    int delayFrames = 0;
    /// Keeps every Graph answer until `ReleaseGraphAnswers`, as a slow network would.
    bool holdGraphAnswers = false;
    bool initializeAtOnce = true;

    bool initialized = false;
    bool loggedIn = false;
    bool webShare = false;
    int initCalls = 0;
    int activations = 0;
    int logOuts = 0;
    std::vector<std::string> logInKinds;
    std::vector<std::vector<std::string>> logInPermissions;
    std::vector<std::string> graphPaths;
    std::vector<std::string> shared;
    std::vector<std::pair<std::string, Platform::SocialEventParameters>> events;
    std::vector<std::pair<float, std::string>> purchases;

private:
    // Takes the action by value so that the coroutine owns it across the frames; a reference to
    // the caller's temporary lambda would dangle after the first wait. With 0 frames the loop is
    // skipped and the action runs without any wait.
    template <class F>
    static Platform::Routine<> Later(int frames, F action)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            co_await Platform::NextFrame();
        }
        action();
    }

    void LogIn(std::string kind, std::vector<std::string> permissions,
               Platform::Callback<void(const Platform::SocialLoginResult&)> onResult)
    {
        // Kinds and permissions grow together, so the same index in both lists describes one
        // log-in.
        logInKinds.push_back(std::move(kind));
        logInPermissions.push_back(std::move(permissions));
        const Platform::SocialLoginResult answer = loginAnswer;
        // A log-in counts as successful only with a token, no error text and no cancellation.
        // Otherwise `loggedIn` keeps its earlier value, so a failed attempt does not log out a
        // user who was already in.
        if (answer.accessToken && answer.error.empty() && !answer.cancelled)
        {
            // Changes during the call, ahead of the answer: with `delayFrames` at 3, IsLoggedIn
            // already gives the new value while the callback is still waiting.
            loggedIn = loggedInAfter;
        }
        Platform::StartRoutine(this, Later(delayFrames, [onResult, answer] { onResult(answer); }));
    }

    Platform::Callback<void()> pendingInit;
    std::vector<std::function<void()>> heldGraphAnswers;
};

/// A Google sign-in client whose answer a test sets.
class FakeGoogleClient final : public Platform::IGoogleSignInClient
{
public:
    void SignIn(Platform::Callback<void(const Platform::GoogleSignInResult&)> onResult) override
    {
        ++signIns;
        onResult(answer);
    }
    void SignOut() override
    {
        ++signOuts;
        // The hook is optional, and calling an empty std::function would throw. The count is
        // raised first, so the hook sees this sign-out included.
        if (onSignOut)
        {
            onSignOut();
        }
    }

    Platform::GoogleSignInResult answer;
    int signIns = 0;
    int signOuts = 0;
    /// Runs as the client is told to sign out.
    std::function<void()> onSignOut;
};

} // namespace Testing
