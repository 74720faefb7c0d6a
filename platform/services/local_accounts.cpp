/*
 * Signs in to a local account over HTTP and keeps the resulting session in a JSON file. SignIn
 * only returns the account; the caller decides whether to pass it to SaveSession, after checking
 * that the attempt has not been overtaken. LoadSession needs a full session, while LastName needs
 * just the name, which is what ClearSession leaves behind for the next prompt.
 */
#include "platform/services/local_accounts.h"

#include "platform/core/console.h"
#include "platform/json/json.h"
#include "platform/net/http.h"
#include "platform/os/aside_writes.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"

#include <algorithm>
#include <system_error>

namespace Platform
{

namespace
{

constexpr double RequestTimeout = 15;
/// An account's id, name and session token.
constexpr int64_t LongestAnswerBytes = 4 * 1024;

LocalAccountPrompt& CurrentPrompt()
{
    static LocalAccountPrompt prompt;
    return prompt;
}

// A missing member and one that is not a string both give an empty string, so callers need only
// one test for a usable value.
std::string TextMember(const Json& object, std::string_view name)
{
    const Json* member = FindJsonMember(object, name);
    return member && member->is_string() ? member->get<std::string>() : std::string();
}

} // namespace

LocalAccounts::LocalAccounts(std::string baseUrl, std::string route, std::string sessionName, AccountProof proof)
    : baseUrl(std::move(baseUrl)), route(std::move(route)), sessionName(std::move(sessionName)), proof(std::move(proof))
{
}

Routine<LocalSignInResult> LocalAccounts::SignIn(LocalCredentials credentials) const
{
    // Shared by the first try and the retry. It reads the credentials by reference, so name and
    // password must stay intact until the last send.
    const auto send = [this, &credentials](std::optional<std::string> bearer) {
        HttpRequest request;
        request.url = ProviderUrl() + "/login";
        request.method = "POST";
        request.headers = {{"Content-Type", "application/json"}};
        if (bearer && !bearer->empty())
        {
            request.headers.emplace_back("Authorization", "Bearer " + *bearer);
        }
        request.body = DumpJson(Json{{"name", credentials.name}, {"password", credentials.password}});
        request.timeout = RequestTimeout;
        request.maxBodyBytes = LongestAnswerBytes;
        return Http::Send(std::move(request));
    };
    // With the game's account to offer, the sign-in goes only with its token: sent without it, the sign-in would
    // succeed with an id that the account never proved, and every cloud save filed or looked for under it would be
    // refused.
    std::optional<std::string> bearer;
    // Stays true without a proof function, and the request then goes out with no Authorization
    // header. With one, an absent or empty token makes it false and nothing is sent.
    bool proved = true;
    if (proof)
    {
        bearer = co_await proof(false);
        proved = bearer && !bearer->empty();
    }
    HttpResponse response;
    if (proved)
    {
        response = co_await send(bearer);
    }
    // Only a 401 answered to a proved request leads here, and there is no loop: a second 401 falls
    // through to the general failure below.
    if (proved && response.status == 401 && proof)
    {
        // The account's token had ended: a renewed one is tried once.
        bearer = co_await proof(true);
        proved = bearer && !bearer->empty();
        if (proved)
        {
            response = co_await send(bearer);
        }
    }
    // The password has done its work.
    std::fill(credentials.password.begin(), credentials.password.end(), '\0');
    // Tested before the response, which says nothing useful here: it is either untouched, as no
    // request was sent, or still the 401 from before the failed renewal.
    if (!proved)
    {
        co_return LocalSignInResult{.error = "The game's account could not prove the sign-in"};
    }
    if (response.status == 403)
    {
        co_return LocalSignInResult{.error = "The password is not this local account's"};
    }
    if (!response.Succeeded())
    {
        co_return LocalSignInResult{.error = "The local sign-in failed: " + response.error};
    }

    const Result<Json> answer = ParseJson(response.body);
    if (!answer || !answer->is_object())
    {
        co_return LocalSignInResult{.error = "The local sign-in answered no account"};
    }
    // The name is the one the player typed, since only the id and token are taken from the answer.
    LocalAccount account{TextMember(*answer, "user_id"), TextMember(*answer, "access_token"),
                         std::move(credentials.name)};
    // Both are required, because LoadSession would reject a saved session that lacked either.
    if (account.userId.empty() || account.token.empty())
    {
        co_return LocalSignInResult{.error = "The local sign-in answered no account"};
    }
    co_return LocalSignInResult{.account = std::move(account)};
}

const LocalAccountPrompt& LocalAccounts::Prompt()
{
    return CurrentPrompt();
}

void LocalAccounts::SetPrompt(LocalAccountPrompt prompt)
{
    CurrentPrompt() = std::move(prompt);
}

std::filesystem::path LocalAccounts::SessionFile() const
{
    return Folders::Data() / "social" / (sessionName + ".json");
}

std::optional<LocalAccount> LocalAccounts::LoadSession() const
{
    // No file is the normal state before a first sign-in, so it gives none without the warning
    // that unreadable content gets.
    if (!Files::IsFile(SessionFile()))
    {
        return std::nullopt;
    }
    const Result<std::string> text = Files::ReadText(SessionFile());
    const Result<Json> session = text ? ParseJson(*text) : Result<Json>(Failure{text.Error()});
    if (!session || !session->is_object())
    {
        Console::Warning("Ignored the unreadable sign-in session " + SessionFile().string());
        return std::nullopt;
    }
    LocalAccount account{TextMember(*session, "id"), TextMember(*session, "token"), TextMember(*session, "name")};
    // A file holding only a name is what ClearSession writes, so this means signed out and is not
    // worth a warning.
    if (account.userId.empty() || account.token.empty())
    {
        return std::nullopt;
    }
    return account;
}

void LocalAccounts::SaveSession(const LocalAccount& account) const
{
    // These keys must match those read by LoadSession and LastName; they differ from the "user_id"
    // and "access_token" of the services' answer.
    const Json session{{"id", account.userId}, {"token", account.token}, {"name", account.name}};
    const std::filesystem::path folder = SessionFile().parent_path();
    if (Result<> created = Files::CreateFolder(folder); !created)
    {
        Console::Error(created.Error());
        return;
    }
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 ignored);
    Files::WarnIfFails(Files::WriteAtomicallyAside(SessionFile(), DumpJson(session), Files::Access::OwnerOnly));
}

void LocalAccounts::ClearSession() const
{
    // Read before the file is overwritten. A session with id, token and name "Player1" shrinks to
    // {"name":"Player1"}; with no name to keep, the file is removed instead.
    const std::string name = LastName();
    if (name.empty())
    {
        if (Result<> removed = Files::Remove(SessionFile()); !removed)
        {
            Console::Error(removed.Error());
        }
        return;
    }
    Files::WarnIfFails(
        Files::WriteAtomicallyAside(SessionFile(), DumpJson(Json{{"name", name}}), Files::Access::OwnerOnly));
}

// Asks for neither id nor token, so it still finds the name after a sign-out. A missing or
// unreadable file gives an empty string.
std::string LocalAccounts::LastName() const
{
    if (!Files::IsFile(SessionFile()))
    {
        return {};
    }
    const Result<std::string> text = Files::ReadText(SessionFile());
    const Result<Json> session = text ? ParseJson(*text) : Result<Json>(Failure{text.Error()});
    return session && session->is_object() ? TextMember(*session, "name") : std::string();
}

} // namespace Platform
