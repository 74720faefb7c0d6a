// The player assets under /prod/asset: uploads, look-ups by the sign-in ids the account proved, and the blobs'
// downloads.
#include "tools/services/crypto.h"
#include "tools/services/server.h"

#include <charconv>

namespace Services
{

namespace
{

constexpr std::size_t largestAsset = 16 * 1024 * 1024;
static_assert(largestAsset <= largestBody);
constexpr int keptPerAccount = 5;

bool IsTag(std::string_view tag)
{
    return !tag.empty() && tag.size() <= 16 && std::all_of(tag.begin(), tag.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

/// Checks that an asset name is "mg.", the optional tag, the token's account and ".zip".
void CheckName(const std::string& name, const Account& account, bool tagged)
{
    static constexpr std::string_view head = "mg.";
    static constexpr std::string_view tail = ".zip";
    if (!name.starts_with(head) || !name.ends_with(tail) || name.size() <= head.size() + tail.size())
    {
        Reject(400, "bad_request", "The asset name must be mg.<account>.zip");
    }
    std::string_view middle = std::string_view(name).substr(head.size(), name.size() - head.size() - tail.size());
    if (tagged)
    {
        std::size_t dot = middle.find('.');
        if (dot == std::string_view::npos || !IsTag(middle.substr(0, dot)))
        {
            Reject(400, "bad_request", "The asset name must be mg.<tag>.<account>.zip");
        }
        middle = middle.substr(dot + 1);
    }
    if (middle != account.name)
    {
        Reject(403, "forbidden", "The asset is not this account's");
    }
}

nlohmann::json Metadata(const Server& server, const httplib::Request& request)
{
    std::optional<nlohmann::json> metadata = server.shared.DecodeMetadata(request.get_param_value("m"));
    if (!metadata || !metadata->is_object())
    {
        Reject(400, "bad_request", "\"m\" does not decode to a JSON object");
    }
    return *metadata;
}

/// The text a sign-in id is kept and compared as.
std::string IdText(const nlohmann::json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

/// The sign-in ids of the metadata, every one of which the account must have proved at a sign-in: a player files and
/// finds cloud saves only under their own ids.
std::vector<std::pair<std::string, std::string>> ProvedIds(const nlohmann::json& metadata, const Account& account,
                                                           Transaction& transaction)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [key, value] : metadata.items())
    {
        if (key == "asset")
        {
            continue;
        }
        std::string id = IdText(value);
        Statement proved = transaction.Prepare("SELECT 1 FROM proved_ids WHERE account = ? AND key = ? AND value = ?");
        proved.Bind(1, account.id).Bind(2, key).Bind(3, id);
        if (!proved.Step())
        {
            Reject(403, "forbidden", "The sign-in id \"" + key + "\" is not one this account signed in with");
        }
        pairs.emplace_back(key, std::move(id));
    }
    return pairs;
}

/// Files an archive under the account with the ids that it proves; each account keeps its newest five. Newest is by
/// the order of the uploads, which a clock set back does not change.
void StoreAsset(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Account account = server.Authorise(request, transaction);
    std::string name = request.get_param_value("f");
    CheckName(name, account, true);
    std::string tag = name.substr(3, name.find('.', 3) - 3);
    nlohmann::json metadata = Metadata(server, request);
    std::vector<std::pair<std::string, std::string>> ids = ProvedIds(metadata, account, transaction);
    std::string version = request.get_param_value("v");
    if (version.empty() || version.size() > 32)
    {
        Reject(400, "bad_request", "\"v\" must be a version of 1-32 characters");
    }
    if (request.body.size() > largestAsset)
    {
        Reject(413, "too_large", "An asset holds at most 16 MiB");
    }
    if (!request.body.starts_with("PK\x03\x04") && !request.body.starts_with("PK\x05\x06"))
    {
        Reject(400, "bad_request", "The body must be a ZIP archive");
    }
    nlohmann::json meta =
        metadata.contains("asset") && metadata["asset"].is_object() ? metadata["asset"] : nlohmann::json::object();
    transaction
        .Prepare("INSERT INTO assets (account, tag, version, time_ms, hash, meta, blob_id, bytes) VALUES (?, ?, "
                 "?, ?, ?, ?, ?, ?)")
        .Bind(1, account.id)
        .Bind(2, tag)
        .Bind(3, version)
        .Bind(4, server.NowMs())
        .Bind(5, Md5Hex(request.body))
        .Bind(6, meta.dump())
        .Bind(7, RandomId())
        .BindBlob(8, request.body)
        .Run();
    std::int64_t asset = transaction.Owner().LastInsertId();
    for (const auto& [key, value] : ids)
    {
        transaction.Prepare("INSERT INTO asset_ids (asset, key, value) VALUES (?, ?, ?)")
            .Bind(1, asset)
            .Bind(2, key)
            .Bind(3, value)
            .Run();
    }
    transaction
        .Prepare("DELETE FROM assets WHERE account = ?1 AND id NOT IN (SELECT id FROM assets WHERE account = ?1 "
                 "ORDER BY id DESC LIMIT ?2)")
        .Bind(1, account.id)
        .Bind(2, std::int64_t{keptPerAccount})
        .Run();
    Answer(response, nlohmann::json::object());
}

/// The newest `limit` records of any account that share any one pair with `pairs`, the last uploaded first.
nlohmann::json AssetsSharing(const Server& server, Transaction& transaction,
                             const std::vector<std::pair<std::string, std::string>>& pairs, int limit)
{
    nlohmann::json items = nlohmann::json::array();
    if (pairs.empty())
    {
        return items;
    }
    std::string sql = "SELECT version, time_ms, hash, meta, blob_id FROM assets WHERE id IN (SELECT asset "
                      "FROM asset_ids WHERE ";
    for (std::size_t i = 0; i < pairs.size(); ++i)
    {
        sql += i == 0 ? "(key = ? AND value = ?)" : " OR (key = ? AND value = ?)";
    }
    sql += ") ORDER BY id DESC LIMIT ?";
    Statement find = transaction.Prepare(sql);
    int index = 1;
    for (const auto& [key, value] : pairs)
    {
        find.Bind(index++, key);
        find.Bind(index++, value);
    }
    find.Bind(index, std::int64_t{limit});
    while (find.Step())
    {
        items.push_back({{"ver", find.Text(0)},
                         {"time", find.Int(1)},
                         {"hash", find.Text(2)},
                         {"getUrl", server.BaseUrl() + "/prod/asset/blob/" + find.Text(4)},
                         {"meta", nlohmann::json::parse(find.Text(3))}});
    }
    return items;
}

void FindAssets(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Account account = server.Authorise(request, transaction);
    CheckName(request.get_param_value("id"), account, false);
    nlohmann::json metadata = Metadata(server, request);
    std::string limitText = request.has_param("l") ? request.get_param_value("l") : "1";
    int limit = 0;
    auto [end, error] = std::from_chars(limitText.data(), limitText.data() + limitText.size(), limit);
    if (error != std::errc() || end != limitText.data() + limitText.size() || limit < 1 || limit > 100)
    {
        Reject(400, "bad_request", "\"l\" must be from 1 to 100");
    }
    // Only ids that this account proved, under which only accounts that proved them too can have filed records.
    const std::vector<std::pair<std::string, std::string>> pairs = ProvedIds(metadata, account, transaction);
    Answer(response, {{"items", AssetsSharing(server, transaction, pairs, limit)}});
}

/// Fetched without authorisation: the address itself is the secret.
void SendAssetBlob(Server& /*server*/, const httplib::Request& request, httplib::Response& response,
                   Transaction& transaction)
{
    Statement find = transaction.Prepare("SELECT bytes FROM assets WHERE blob_id = ?");
    find.Bind(1, std::string(request.matches[1]));
    if (!find.Step())
    {
        Reject(404, "not_found", "No such asset");
    }
    response.set_content(find.Text(0), "application/zip");
}

} // namespace

void AddAssetRoutes(Server& server)
{
    server.Route("PUT", "/prod/asset", Bound(server, &StoreAsset));
    server.Route("GET", "/prod/asset", Bound(server, &FindAssets));
    server.Route("GET", R"(/prod/asset/blob/([0-9a-f]{32}))", Bound(server, &SendAssetBlob));
}

} // namespace Services
