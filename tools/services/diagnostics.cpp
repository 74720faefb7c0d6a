// PUT /addError, the remote error log; GET /prod/report/url/mg/... and PUT /prod/report/upload/ID, the support and
// loading reports.
#include "tools/services/crypto.h"
#include "tools/services/server.h"

namespace Services
{

namespace
{

constexpr std::size_t longestErrorText = 64 * 1024;
constexpr std::uintmax_t largestReport = largestBody;

/// The digest of the report that an upload address took: none for an address never handed out, an empty one for an
/// address that has taken nothing yet.
std::optional<std::optional<std::string>> TakenDigest(Transaction& transaction, const std::string& id)
{
    Statement address = transaction.Prepare("SELECT digest FROM report_uploads WHERE id = ?");
    address.Bind(1, id);
    if (!address.Step())
    {
        return std::nullopt;
    }
    return address.IsNull(0) ? std::optional<std::string>() : address.Text(0);
}

bool IsKept(Transaction& transaction, const std::string& digest)
{
    Statement kept = transaction.Prepare("SELECT 1 FROM report_uploads WHERE digest = ?");
    kept.BindBlob(1, digest);
    return kept.Step();
}

} // namespace

nlohmann::json ErrorRecords(Server& server)
{
    nlohmann::json records = nlohmann::json::array();
    Transaction transaction(server.store, true);
    Statement rows = transaction.Prepare("SELECT time_ms, uid, msg, v FROM error_records ORDER BY id");
    while (rows.Step())
    {
        records.push_back({{"time", rows.Int(0)}, {"uid", rows.Text(1)}, {"msg", rows.Text(2)}, {"v", rows.Int(3)}});
    }
    return records;
}

void AddDiagnosticsRoutes(Server& server)
{
    server.Route("PUT", "/addError",
                 [&server](const httplib::Request& request, httplib::Response& response, Transaction& transaction) {
                     nlohmann::json body = BodyObject(request);
                     if (!body.contains("uid") || !body["uid"].is_string() || !body.contains("msg") ||
                         !body["msg"].is_string() || !body.contains("v") || !body["v"].is_number_unsigned())
                     {
                         Reject(400, "bad_request", "A record is {\"uid\": text, \"msg\": text, \"v\": number}");
                     }
                     const std::string message = body["msg"];
                     if (message.size() > longestErrorText)
                     {
                         Reject(413, "too_large", "An error text holds at most 64 KiB");
                     }
                     transaction.Prepare("INSERT INTO error_records (time_ms, uid, msg, v) VALUES (?, ?, ?, ?)")
                         .Bind(1, server.NowMs())
                         .Bind(2, body["uid"].get<std::string>())
                         .Bind(3, message)
                         .Bind(4, body["v"].get<std::int64_t>())
                         .Run();
                     Answer(response, nlohmann::json::object());
                 });

    // The address to upload one report to; the upload route is ours too.
    server.Route(
        "GET",
        R"(/prod/report/url/mg/(loading|support|backup)/([0-9A-Za-z._-]{1,32})/([0-9a-z_]{1,32})/([0-9A-Za-z_-]{1,64}))",
        [&server](const httplib::Request&, httplib::Response& response, Transaction& transaction) {
            const std::string id = Hex(RandomBytes(16));
            transaction.Prepare("INSERT INTO report_uploads (id, created_ms) VALUES (?, ?)")
                .Bind(1, id)
                .Bind(2, server.NowMs())
                .Run();
            Answer(response, {{"url", server.BaseUrl() + "/prod/report/upload/" + id}});
        });

    server.Route("PUT", R"(/prod/report/upload/([0-9a-f]{32}))",
                 [&server](const httplib::Request& request, httplib::Response& response, Transaction& transaction) {
                     if (request.body.empty())
                     {
                         Reject(400, "bad_request", "The report is empty");
                     }
                     if (request.body.size() > largestReport)
                     {
                         Reject(413, "too_large", "A report holds at most 64 MiB");
                     }
                     // The address is the uploader's only credential: it takes one report, and only once it was handed
                     // out.
                     const std::string id = request.matches[1];
                     const std::optional<std::optional<std::string>> taken = TakenDigest(transaction, id);
                     if (!taken)
                     {
                         Reject(403, "forbidden", "This upload address was not handed out");
                     }
                     const std::string digest = Sha256(request.body);
                     if (*taken)
                     {
                         // The same bytes again are a retry whose answer was lost; others would replace the report it
                         // took.
                         if (**taken != digest)
                         {
                             Reject(409, "conflict", "This upload address has taken its report");
                         }
                         Answer(response, nlohmann::json::object());
                         return;
                     }
                     // A report whose answer was lost comes again from the next run, through a new address: it is kept
                     // once.
                     if (!IsKept(transaction, digest))
                     {
                         std::filesystem::create_directories(server.ReportsFolder());
                         std::filesystem::permissions(server.ReportsFolder(), std::filesystem::perms::owner_all);
                         if (!WriteOwnerOnly(server.ReportsFolder() / (id + ".zip"), request.body))
                         {
                             throw std::runtime_error("A report could not be written");
                         }
                     }
                     transaction.Prepare("UPDATE report_uploads SET digest = ? WHERE id = ?")
                         .BindBlob(1, digest)
                         .Bind(2, id)
                         .Run();
                     Answer(response, nlohmann::json::object());
                 });
}

} // namespace Services
