#pragma once

#include "platform/core/callback.h"
#include "platform/routines/routine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Platform
{

/// What the player gives to sign in with a local account. The password is set by the sign-in that makes the account
/// and asked for by every later one; it is sent once and never kept.
struct LocalCredentials
{
    std::string name;
    std::string password;
};

/// Asks the player which local account a sign-in uses, and its password. `provider` names the outside service it
/// stands for, such as "Google"; `lastName` is the name used before, or empty. The answer is none when the player
/// declined.
using LocalAccountPrompt = Callback<void(const std::string& provider, const std::string& lastName,
                                         Callback<void(std::optional<LocalCredentials>)> answer)>;

/// The token of the game's own account at the services, which a sign-in carries so that the services tie the
/// signed-in id to that account; `renew` asks for a new one after the services refused the last. None when the account
/// can give none, which fails the sign-in. A sign-in without a proof at all carries no token.
using AccountProof = std::function<Routine<std::optional<std::string>>(bool renew)>;

/// An account that the game's own services keep on this computer in place of an outside one.
struct LocalAccount
{
    /// The stable id that the services give this name and provider.
    std::string userId;
    /// The services' proof of the sign-in, for the calls that follow it.
    std::string token;
    std::string name;
};

/// How a local sign-in ended.
struct LocalSignInResult
{
    /// None when it failed.
    std::optional<LocalAccount> account;
    std::string error;
};

/// The local services' sign-in for one provider, and the session that it leaves in the data folder ("social",
/// readable by its owner only). Used by the desktop stand-ins of the outside sign-ins.
class LocalAccounts
{
public:
    /// `route` is the provider's path below the services' base address, such as "/social".
    LocalAccounts(std::string baseUrl, std::string route, std::string sessionName, AccountProof proof = {});

    const std::string& BaseUrl() const { return baseUrl; }
    /// `{base}{route}`.
    std::string ProviderUrl() const { return baseUrl + route; }

    /// POST `{base}{route}/login` with the name and password, and the game's account token when there is one; it
    /// answers "user_id" and "access_token".
    Routine<LocalSignInResult> SignIn(LocalCredentials credentials) const;

    /// Begins a sign-in, before its prompt. A sign-in still on its way is overtaken: the player gave up waiting for
    /// it and began another, or signed out, and its late answer would sign in behind their back.
    std::uint64_t BeginSignIn() { return ++signIns; }
    /// Overtakes the sign-ins on their way, as a sign-out does.
    void EndSignIns() { ++signIns; }
    /// Whether the sign-in that `BeginSignIn` gave `signIn` has not been overtaken; one that has answers nothing.
    bool IsLatest(std::uint64_t signIn) const { return signIn == signIns; }

    /// The session kept from an earlier run, if any.
    std::optional<LocalAccount> LoadSession() const;
    void SaveSession(const LocalAccount& account) const;
    /// Forgets the session but keeps the name, for the next prompt.
    void ClearSession() const;
    std::string LastName() const;

    std::filesystem::path SessionFile() const;

    /// What asks the player for a name: the game sets it once it can show windows. Usable from the main thread.
    static const LocalAccountPrompt& Prompt();
    static void SetPrompt(LocalAccountPrompt prompt);

private:
    std::string baseUrl;
    std::string route;
    std::string sessionName;
    AccountProof proof;
    std::uint64_t signIns = 0;
};

} // namespace Platform
