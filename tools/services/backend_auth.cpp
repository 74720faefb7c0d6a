// The backend's accounts: /prod/user/register and /prod/user/token.
#include "tools/services/crypto.h"
#include "tools/services/server.h"

namespace Services
{

namespace
{

// Returns the name unchanged, neither trimmed nor folded, so names that differ only in case or
// spaces are different texts to the lookup. Reject must not return, because the code after it uses
// the name.
std::string AccountName(const nlohmann::json& body)
{
    const nlohmann::json* name = body.contains("name") ? &body["name"] : nullptr;
    // The limit counts bytes, not letters: 100 Cyrillic letters take 200 bytes in UTF-8 and are
    // refused.
    if (!name || !name->is_string() || name->get<std::string>().empty() || name->get<std::string>().size() > 128)
    {
        Reject(400, "bad_request", "\"name\" must be a text of 1-128 bytes");
    }
    std::string text = *name;
    // Read as unsigned, or the bytes of non-Latin letters could be negative and pass for control
    // characters.
    for (unsigned char byte : text)
    {
        if (byte < 0x20 || byte == 0x7f)
        {
            Reject(400, "bad_request", "\"name\" holds a control character");
        }
    }
    return text;
}

// Checks only that there is a text; whether it is the right one is left to PasswordFits.
std::string Password(const nlohmann::json& body)
{
    if (!body.contains("pass") || !body["pass"].is_string())
    {
        Reject(400, "bad_request", "\"pass\" must be a text");
    }
    return body["pass"];
}

// The id and the application stored with the name, or nothing when no account has it.
std::optional<std::pair<std::int64_t, std::string>> FindAccount(Transaction& transaction, const std::string& name)
{
    Statement find = transaction.Prepare("SELECT id, app FROM accounts WHERE name = ?");
    find.Bind(1, name);
    if (!find.Step())
    {
        return std::nullopt;
    }
    return std::make_pair(find.Int(0), find.Text(1));
}

std::int64_t CreateAccount(Server& server, Transaction& transaction, const std::string& name, const std::string& app)
{
    transaction.Prepare("INSERT INTO accounts (name, app, created_ms) VALUES (?, ?, ?)")
        .Bind(1, name)
        .Bind(2, app)
        .Bind(3, server.NowMs())
        .Run();
    // Read straight after the insert, before another one in this transaction can change it.
    return transaction.Owner().LastInsertId();
}

// The expected password is worked out from the application's signing value and the name, so the
// account row holds none. An application without a signing value fits no password.
bool PasswordFits(const Server& server, const std::string& app, const std::string& name, const std::string& pass)
{
    std::optional<std::string> signing = server.shared.Signing(app);
    return signing && SameSecret(server.shared.Password(*signing, name), pass);
}

} // namespace

void AddBackendAuthRoutes(Server& server)
{
    server.Route("POST", "/prod/user/register",
                 [&server](const httplib::Request& request, httplib::Response& response, Transaction& transaction) {
                     nlohmann::json body = BodyObject(request);
                     // The order matters: the type is checked before the value is read as a text,
                     // and an application without a signing value is turned away here.
                     if (!body.contains("app") || !body["app"].is_string() ||
                         !server.shared.Signing(body["app"].get<std::string>()))
                     {
                         Reject(400, "bad_request", "\"app\" must be app.merge or app.merge.dev");
                     }
                     std::string app = body["app"];
                     std::string name = AccountName(body);
                     // Checked before the account is looked up, so a wrong password gets the same
                     // answer whether or not the name exists.
                     if (!PasswordFits(server, app, name, Password(body)))
                     {
                         Reject(403, "forbidden", "The password does not fit the name");
                     }
                     std::optional<std::pair<std::int64_t, std::string>> account = FindAccount(transaction, name);
                     // Registering a known name again is no error: it answers with a token for the
                     // account already there, whose stored application stays as it was.
                     std::int64_t id = account ? account->first : CreateAccount(server, transaction, name, app);
                     Answer(response, {{"jwt", server.IssueToken(transaction, id)}});
                 });

    // Any bearer token is ignored: this is where an expired or revoked one is renewed. The password may be derived
    // with either application's signing value, as a registration's may for a known name: a copy that became a
    // development build keeps the account and the token it had, and must be able to renew them.
    server.Route("POST", "/prod/user/token",
                 [&server](const httplib::Request& request, httplib::Response& response, Transaction& transaction) {
                     nlohmann::json body = BodyObject(request);
                     std::string name = AccountName(body);
                     std::string pass = Password(body);
                     // Both applications' passwords are tried, so neither tells the other apart by timing.
                     bool release = PasswordFits(server, "app.merge", name, pass);
                     bool sandbox = PasswordFits(server, "app.merge.dev", name, pass);
                     if (!release && !sandbox)
                     {
                         Reject(403, "forbidden", "The password does not fit the name");
                     }
                     std::optional<std::pair<std::int64_t, std::string>> account = FindAccount(transaction, name);
                     // A name that was never registered gets its account here, so a client may
                     // start with this route. The new row takes the application whose password
                     // fitted, the release one first if both do.
                     std::int64_t id =
                         account ? account->first
                                 : CreateAccount(server, transaction, name, release ? "app.merge" : "app.merge.dev");
                     Answer(response, {{"jwt", server.IssueToken(transaction, id)}});
                 });
}

} // namespace Services
