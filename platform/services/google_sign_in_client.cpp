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
    prompt("Google", accounts.LastName(), {this, [this, onResult](std::optional<LocalCredentials> credentials) {
                                               OnCredentialsChosen(std::move(credentials), onResult);
                                           }});
}

void DesktopGoogleSignInClient::OnCredentialsChosen(std::optional<LocalCredentials> credentials,
                                                    Callback<void(const GoogleSignInResult&)> onResult)
{
    if (!credentials)
    {
        onResult(GoogleSignInResult{.statusCode = CancelledStatus, .message = "The player cancelled the sign-in"});
        return;
    }
    StartRoutine(this, SignInAs(std::move(*credentials), std::move(onResult)));
}

Routine<> DesktopGoogleSignInClient::SignInAs(LocalCredentials credentials,
                                              Callback<void(const GoogleSignInResult&)> onResult)
{
    const LocalSignInResult signedIn = co_await accounts.SignIn(std::move(credentials));
    const std::optional<LocalAccount>& account = signedIn.account;
    if (!account)
    {
        onResult(GoogleSignInResult{.statusCode = InternalErrorStatus, .message = signedIn.error});
        co_return;
    }
    accounts.SaveSession(*account);
    onResult(GoogleSignInResult{.userId = account->userId});
}

void DesktopGoogleSignInClient::SignOut()
{
    accounts.ClearSession();
}

} // namespace Platform
