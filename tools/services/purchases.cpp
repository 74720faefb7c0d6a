// The purchase records under /prod/purchase: one row per store purchase, and the answer's status is the verdict the
// game keeps. The store token of a receipt is kept only as its digest.
#include "tools/services/crypto.h"
#include "tools/services/server.h"

namespace Services
{

namespace
{

constexpr std::size_t longestText = 256;

std::string Field(const nlohmann::json& body, const char* key)
{
    if (!body.contains(key) || !body[key].is_string() || body[key].get<std::string>().empty() ||
        body[key].get<std::string>().size() > longestText)
    {
        Reject(400, "bad_request", std::string("\"") + key + "\" must be a text of 1-256 bytes");
    }
    return body[key];
}

} // namespace

nlohmann::json PurchaseRecords(Server& server)
{
    nlohmann::json records = nlohmann::json::array();
    Transaction transaction(server.store, true);
    Statement rows =
        transaction.Prepare("SELECT time_ms, user_uuid, sku, iap_uuid, sandbox, status FROM purchases ORDER BY id");
    while (rows.Step())
    {
        records.push_back({{"time", rows.Int(0)},
                           {"user", rows.Text(1)},
                           {"sku", rows.Text(2)},
                           {"iap_id", rows.Text(3)},
                           {"sandbox", rows.Int(4) != 0},
                           {"status", rows.Text(5)}});
    }
    return records;
}

void AddPurchaseRoutes(Server& server)
{
    // {"packageName", "platform", "sku", "sandbox", "subscription", "receipt": {"productId", "purchaseToken", ...},
    // "user_uuid" (the account's own, when given), "iap_uuid"}: "Passed", "Failed" for a receipt of another product
    // than "sku", or "DuplicatedTransaction" for a token already recorded under another iap id or product; a token
    // already recorded under the same iap id and product gets its recorded verdict again, and no second row.
    server.Route("POST", "/prod/purchase/make",
                 [&server](const httplib::Request& request, httplib::Response& response, Transaction& transaction) {
                     const Account account = server.Authorise(request, transaction);
                     const nlohmann::json body = BodyObject(request);
                     const std::string sku = Field(body, "sku");
                     const std::string iapId = Field(body, "iap_uuid");
                     if (!body.contains("receipt") || !body["receipt"].is_object())
                     {
                         Reject(400, "bad_request", "\"receipt\" must be an object");
                     }
                     const std::string token = Field(body["receipt"], "purchaseToken");
                     const std::string product = Field(body["receipt"], "productId");
                     // A purchase is recorded under the account that presents it, never under another player that
                     // the request names.
                     const nlohmann::json named = body.value("user_uuid", nlohmann::json());
                     if (!named.is_null() && named != "" && named != account.name)
                     {
                         Reject(403, "forbidden", "\"user_uuid\" is not this account's");
                     }
                     const std::string& user = account.name;
                     const bool sandbox =
                         body.contains("sandbox") && body["sandbox"].is_boolean() && body["sandbox"].get<bool>();
                     const std::string digest = Hex(Sha256(token));

                     // One row per purchase: a receipt sent again by its account, as after a game that ended
                     // before it heard the answer, gets the verdict recorded for it; the same token under another
                     // iap id or product, or from another account, is a duplicate: a receipt replayed by another
                     // player, or for a dearer pack, pays nothing.
                     // The store issues a receipt for one product: one for the cheapest pack pays nothing when it
                     // is presented for another, and nothing is recorded of it.
                     const bool ofThisProduct = product == sku;
                     std::string status = ofThisProduct ? "Passed" : "Failed";
                     bool recorded = false;
                     Statement seen =
                         transaction.Prepare("SELECT iap_uuid, status, account, sku FROM purchases WHERE token = ?");
                     seen.Bind(1, digest);
                     while (ofThisProduct && seen.Step())
                     {
                         recorded = true;
                         const bool resent = seen.Text(0) == iapId && seen.Int(2) == account.id && seen.Text(3) == sku;
                         status = resent ? seen.Text(1) : "DuplicatedTransaction";
                         if (!resent)
                         {
                             break;
                         }
                     }
                     if (ofThisProduct && !recorded)
                     {
                         transaction
                             .Prepare("INSERT INTO purchases (account, user_uuid, sku, iap_uuid, token, sandbox, "
                                      "status, time_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                             .Bind(1, account.id)
                             .Bind(2, user)
                             .Bind(3, sku)
                             .Bind(4, iapId)
                             .Bind(5, digest)
                             .Bind(6, static_cast<std::int64_t>(sandbox))
                             .Bind(7, status)
                             .Bind(8, server.NowMs())
                             .Run();
                     }

                     nlohmann::json answer = {{"status", status}, {"iapId", iapId}};
                     if (const auto verdict = server.faults.Take({FaultKind::Verdict}, request.method, request.path))
                     {
                         if (verdict->hasText)
                         {
                             answer["status"] = verdict->text;
                         }
                         if (verdict->noIapId)
                         {
                             answer.erase("iapId");
                         }
                     }
                     Answer(response, answer);
                 });
}

} // namespace Services
