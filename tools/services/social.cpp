// The sign-in stand-ins: local accounts, each with its password, with stable ids per provider and name, which a
// sign-in with the game's backend token proves for that account; and the social graph's profile and picture calls
// under /social.
#include "tools/services/avatars.h"
#include "tools/services/crypto.h"
#include "tools/services/server.h"

#include <regex>

namespace Services
{

namespace
{

/// The same id for the same provider and name in every store: digits of the pair's digest, never starting with 0.
std::string StableId(std::string_view provider, std::string_view name, std::size_t digits)
{
    // The line break keeps the two parts apart, so "ab" with "c" and "a" with "bc" give different
    // digests as long as no provider holds a line break.
    std::string digest = Sha256(std::string(provider) + '\n' + std::string(name));
    // The digest is lengthened by its own digest to leave enough bytes for the loop below, which
    // takes one byte a digit and has no bound of its own. The callers ask for 16 and 21 digits; a
    // much larger count would need more bytes here.
    digest += Sha256(digest);
    std::string id;
    for (std::size_t i = 0; id.size() < digits; ++i)
    {
        unsigned char byte = static_cast<unsigned char>(digest[i]);
        // The first digit comes from 1 to 9 and the others from 0 to 9. A byte of 200 gives '3' in
        // first place (200 % 9 is 2, added to '1') and '0' anywhere later. Changing this
        // arithmetic would give every existing name a new id and cut it off from the rows filed
        // under the old one.
        id += static_cast<char>(id.empty() ? '1' + byte % 9 : '0' + byte % 10);
    }
    return id;
}

// The person behind a social token, as kept in the token's row at sign-in.
struct SocialUser
{
    std::string userId;
    std::string name;
};

/// The local account's password: set by the sign-in that makes the account, asked for by every later one.
void CheckLocalPassword(Server& server, Transaction& transaction, std::string_view provider, const std::string& name,
                        const nlohmann::json& body)
{
    // The type is tested before the length because get<std::string>() throws on a JSON value that
    // is not a string. A missing, mistyped, short or long password is refused here, before the
    // accounts are looked at.
    const nlohmann::json* password = body.contains("password") ? &body["password"] : nullptr;
    if (!password || !password->is_string() || password->get<std::string>().size() < 4 ||
        password->get<std::string>().size() > 64)
    {
        Reject(400, "bad_request", "\"password\" must have 4-64 characters");
    }
    // An account is the pair of provider and name, so the same name under "facebook" and "google"
    // is two accounts with separate passwords.
    Statement find = transaction.Prepare("SELECT salt, hash FROM local_accounts WHERE provider = ? AND name = ?");
    find.Bind(1, provider).Bind(2, name);
    if (find.Step())
    {
        // The digest is made again from the password given and the stored salt, then compared with
        // the stored hash. Both columns are blobs, which Text returns byte for byte.
        if (!SameSecret(PasswordDigest(password->get<std::string>(), find.Text(0)), find.Text(1)))
        {
            Reject(403, "forbidden", "The password is not this account's");
        }
        return;
    }
    // No row means the name is new for this provider, and this password becomes its own. The fresh
    // salt makes two accounts with the same password store different hashes.
    std::string salt = RandomBytes(16);
    transaction.Prepare("INSERT INTO local_accounts (provider, name, salt, hash, created_ms) VALUES (?, ?, ?, ?, ?)")
        .Bind(1, provider)
        .Bind(2, name)
        .BindBlob(3, salt)
        .BindBlob(4, PasswordDigest(password->get<std::string>(), salt))
        .Bind(5, server.NowMs())
        .Run();
}

/// A sign-in that carries the backend token of the game's account ties the id to that account: from then on its
/// cloud saves may be filed and found under the id.
void ProveId(Server& server, const httplib::Request& request, Transaction& transaction, std::string_view key,
             const std::string& userId)
{
    // The proof is optional: without the header the sign-in goes on and no id is tied to a game
    // account.
    if (!request.has_header("Authorization"))
    {
        return;
    }
    // This is the server's check of the game's backend token, not the function below that looks up
    // social tokens.
    Account account = server.Authorise(request, transaction);
    // The table's key is the whole triple, so repeating a sign-in adds nothing, while one account
    // may gather several ids.
    transaction.Prepare("INSERT OR IGNORE INTO proved_ids (account, key, value) VALUES (?, ?, ?)")
        .Bind(1, account.id)
        .Bind(2, key)
        .Bind(3, userId)
        .Run();
}

// Both providers sign in through here. The order matters: the password is checked before ProveId
// ties the id to a game account, so a wrong password rejects the request before anything is proved
// or any token is made.
void SignIn(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction,
            std::string_view provider, std::string_view idKey, std::size_t digits)
{
    nlohmann::json body = BodyObject(request);
    if (!body.contains("name") || !body["name"].is_string() || !IsDisplayName(body["name"].get<std::string>()))
    {
        Reject(400, "bad_request", "\"name\" must have 1-32 characters and no control characters");
    }
    std::string name = body["name"];
    CheckLocalPassword(server, transaction, provider, name, body);
    std::string userId = StableId(provider, name, digits);
    ProveId(server, request, transaction, idKey, userId);
    // The plain token leaves in this answer and is not stored; the table keeps its digest, which
    // is what later requests are matched by. Each sign-in adds a row, so earlier tokens of the
    // same account stay valid.
    std::string token = Hex(RandomBytes(32));
    transaction.Prepare("INSERT INTO social_tokens (hash, provider, user_id, name, created_ms) VALUES (?, ?, ?, ?, ?)")
        .BindBlob(1, Sha256(token))
        .Bind(2, provider)
        .Bind(3, userId)
        .Bind(4, name)
        .Bind(5, server.NowMs())
        .Run();
    Answer(response, {{"user_id", userId}, {"access_token", token}, {"name", name}});
}

// Finds the signed-in user from a bearer header or, when the header has no "Bearer " prefix, from
// the "access_token" parameter. The provider is part of the query, so a token from the Google
// sign-in does not open the social graph.
SocialUser Authorise(const httplib::Request& request, Transaction& transaction)
{
    std::string header = request.get_header_value("Authorization");
    std::string token = header.starts_with("Bearer ") ? header.substr(7) : request.get_param_value("access_token");
    Statement find = transaction.Prepare("SELECT user_id, name FROM social_tokens WHERE hash = ? AND provider = ?");
    find.BindBlob(1, Sha256(token)).Bind(2, "facebook");
    // The empty token is tested first, so a request without one is refused without running the
    // query.
    if (token.empty() || !find.Step())
    {
        Reject(401, "unauthorized", "No one is signed in with this token");
    }
    return SocialUser{find.Text(0), find.Text(1)};
}

// Picks a picture from the first byte of the id's digest, so an id keeps its picture with nothing
// stored. The avatar route below accepts the numbers 0 to 7, so avatarCount must not go above 8
// unless that pattern is widened too.
int AvatarOf(std::string_view userId)
{
    return static_cast<int>(static_cast<unsigned char>(Sha256(userId)[0]) % avatarCount);
}

} // namespace

void AddSocialRoutes(Server& server)
{
    server.Route("POST", "/social/login",
                 [&server](const httplib::Request& request, httplib::Response& response, Transaction& transaction) {
                     SignIn(server, request, response, transaction, "facebook", "facebook_id", 16);
                 });

    server.Route("POST", "/google/login",
                 [&server](const httplib::Request& request, httplib::Response& response, Transaction& transaction) {
                     // A number of 21 digits does not fit in 64 bits, so these ids must stay text
                     // throughout.
                     SignIn(server, request, response, transaction, "google", "google_id", 21);
                 });

    server.Route("POST", "/social/logout",
                 [](const httplib::Request& request, httplib::Response& response, Transaction& transaction) {
                     std::string header = request.get_header_value("Authorization");
                     std::string token = header.starts_with("Bearer ") ? header.substr(7) : std::string();
                     // The row is found by the token's digest, whatever its provider. An unknown
                     // or missing token deletes nothing and gets the same empty answer.
                     transaction.Prepare("DELETE FROM social_tokens WHERE hash = ?").BindBlob(1, Sha256(token)).Run();
                     Answer(response, nlohmann::json::object());
                 });

    // "/me?fields=id,name,..." gives the profile; "/<id or me>?fields=picture.width(W).height(H){...}" the picture.
    server.Route("GET", R"(/social/(me|[0-9]{1,32}))",
                 [&server](const httplib::Request& request, httplib::Response& response, Transaction& transaction) {
                     SocialUser user = Authorise(request, transaction);
                     std::string subject = request.matches[1] == "me" ? user.userId : std::string(request.matches[1]);
                     std::string fields = request.get_param_value("fields");
                     // Pictures are answered before the check on the subject below, so a signed-in
                     // player can ask for the picture of any id, even one that never signed in.
                     if (fields.starts_with("picture"))
                     {
                         // At most four digits are matched, which keeps std::stoi in range.
                         // "picture.width(200).height(150)" gives 200 and 150; a text without this
                         // pair keeps 100 by 100. The size is repeated in the answer and does not
                         // change the picture's address.
                         static const std::regex size(R"(width\((\d{1,4})\)\.height\((\d{1,4})\))");
                         std::smatch found;
                         int width = 100;
                         int height = 100;
                         if (std::regex_search(fields, found, size))
                         {
                             width = std::stoi(found[1]);
                             height = std::stoi(found[2]);
                         }
                         int avatar = AvatarOf(subject);
                         Answer(response,
                                {{"id", subject},
                                 {"picture",
                                  {{"data",
                                    {{"cache_key", "avatar" + std::to_string(avatar)},
                                     {"is_silhouette", false},
                                     {"url", server.BaseUrl() + "/social/avatar/" + std::to_string(avatar) + ".jpg"},
                                     {"width", width},
                                     {"height", height}}}}}});
                         return;
                     }
                     if (subject != user.userId)
                     {
                         Reject(403, "forbidden", "Only the signed-in player's profile is shown");
                     }
                     // The name is split at its first space: "Anna Maria Berg" becomes "Anna" and
                     // "Maria Berg". Without a space, find gives npos, substr then takes the whole
                     // name as the first name, and "last_name" is left out.
                     std::size_t space = user.name.find(' ');
                     nlohmann::json profile = {
                         {"id", user.userId}, {"name", user.name}, {"first_name", user.name.substr(0, space)}};
                     if (space != std::string::npos)
                     {
                         profile["last_name"] = user.name.substr(space + 1);
                     }
                     Answer(response, profile);
                 });

    server.Route("GET", R"(/social/avatar/([0-7])\.jpg)",
                 [](const httplib::Request& request, httplib::Response& response, Transaction&) {
                     // The pattern lets through a single digit, so std::stoi cannot fail here.
                     response.set_content(AvatarJpeg(std::stoi(request.matches[1])), "image/jpeg");
                 });
}

} // namespace Services
