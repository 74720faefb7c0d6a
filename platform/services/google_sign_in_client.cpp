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
    prompt("Google", accounts.LastName(),
           {this, [this, onResult](std::optional<std::string> name) { OnNameChosen(std::move(name), onResult); }});
}

void DesktopGoogleSignInClient::OnNameChosen(std::optional<std::string> name,
                                             Callback<void(const GoogleSignInResult&)> onResult)
{
    if (!name)
    {
        onResult(GoogleSignInResult{.statusCode = CancelledStatus, .message = "The player cancelled the sign-in"});
        return;
    }
    StartRoutine(this, SignInAs(std::move(*name), std::move(onResult)));
}

Routine<> DesktopGoogleSignInClient::SignInAs(std::string name, Callback<void(const GoogleSignInResult&)> onResult)
{
    const LocalSignInResult signedIn = co_await accounts.SignIn(std::move(name));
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
