/*
 * Signs a player in with a local account in two waits: first for the prompt's credentials, then
 * for the answer of the local services. Each attempt carries a number from LocalAccounts, checked
 * after each wait, so that only the newest attempt may save a session or report a result.
 */
#include "platform/services/google_sign_in_client.h"

#include "platform/core/console.h"

namespace Platform
{

DesktopGoogleSignInClient::DesktopGoogleSignInClient(GoogleSignInOptions options, LocalAccounts accounts)
    : options(options), accounts(std::move(accounts))
{
}

void DesktopGoogleSignInClient::SignIn(Callback<void(const GoogleSignInResult&)> onResult)
{
    const LocalAccountPrompt& prompt = LocalAccounts::Prompt();
    if (!prompt)
    {
        onResult(GoogleSignInResult{.statusCode = InternalErrorStatus, .message = "No local account can be chosen"});
        return;
    }
    Console::Log("The Google sign-in is a local stand-in: its accounts live on this computer");
    // Taken before the prompt opens, so that anything begun meanwhile outdates it: if this attempt
    // is 1 and a second SignIn makes the counter 2, the answer to 1 is dropped.
    const std::uint64_t signIn = accounts.BeginSignIn();
    prompt("Google", accounts.LastName(), {this, [this, signIn, onResult](std::optional<LocalCredentials> credentials) {
                                               OnCredentialsChosen(std::move(credentials), signIn, onResult);
                                           }});
}

void DesktopGoogleSignInClient::OnCredentialsChosen(std::optional<LocalCredentials> credentials, std::uint64_t signIn,
                                                    Callback<void(const GoogleSignInResult&)> onResult)
{
    // An overtaken attempt ends without calling onResult, so callers must not count on an answer
    // to every SignIn.
    if (!accounts.IsLatest(signIn))
    {
        return;
    }
    if (!credentials)
    {
        onResult(GoogleSignInResult{.statusCode = CancelledStatus, .message = "The player cancelled the sign-in"});
        return;
    }
    StartRoutine(this, SignInAs(std::move(*credentials), signIn, std::move(onResult)));
}

Routine<> DesktopGoogleSignInClient::SignInAs(LocalCredentials credentials, std::uint64_t signIn,
                                              Callback<void(const GoogleSignInResult&)> onResult)
{
    const LocalSignInResult signedIn = co_await accounts.SignIn(std::move(credentials));
    // Checked again because a sign-out or a new attempt can happen during the request; saving now
    // would restore a session that the player had left.
    if (!accounts.IsLatest(signIn))
    {
        Console::Log("A Google sign-in that a later one overtook is dropped");
        co_return;
    }
    const std::optional<LocalAccount>& account = signedIn.account;
    if (!account)
    {
        onResult(GoogleSignInResult{.statusCode = InternalErrorStatus, .message = signedIn.error});
        co_return;
    }
    // Saved before the result goes out, so that a callback that loads the session finds this
    // account.
    accounts.SaveSession(*account);
    onResult(GoogleSignInResult{.userId = account->userId});
}

void DesktopGoogleSignInClient::SignOut()
{
    accounts.EndSignIns();
    accounts.ClearSession();
}

} // namespace Platform
