// POST /_control: the switches, the clock and the journal, for tests and ./play --fault.
#include "tools/services/crypto.h"
#include "tools/services/server.h"

namespace Services
{

namespace
{

/// The switches of "switch" and "switches", each read, so that a bad one changes nothing.
std::vector<std::string> SwitchesOf(const nlohmann::json& body)
{
    std::vector<std::string> specs;
    if (body.contains("switch"))
    {
        if (!body["switch"].is_string())
        {
            Reject(400, "bad_request", "\"switch\" must be a text");
        }
        specs.push_back(body["switch"]);
    }
    if (body.contains("switches"))
    {
        if (!body["switches"].is_array())
        {
            Reject(400, "bad_request", "\"switches\" must be a list of texts");
        }
        for (const nlohmann::json& spec : body["switches"])
        {
            if (!spec.is_string())
            {
                Reject(400, "bad_request", "\"switches\" must be a list of texts");
            }
            specs.push_back(spec);
        }
    }
    for (const std::string& spec : specs)
    {
        std::string error;
        if (!ParseSwitch(spec, error))
        {
            Reject(400, "bad_request", error);
        }
    }
    return specs;
}

/// None without a "signing" key; a null one turns signing off.
std::optional<std::optional<ContentSigning>> SigningOf(const nlohmann::json& body)
{
    if (!body.contains("signing"))
    {
        return std::nullopt;
    }
    const nlohmann::json& value = body["signing"];
    if (value.is_null())
    {
        return std::optional<ContentSigning>();
    }
    if (!value.is_object() || !value.value("public_key", nlohmann::json()).is_string() ||
        !value.value("key_pair_id", nlohmann::json()).is_string())
    {
        Reject(400, "bad_request", "\"signing\" must be null or {\"public_key\", \"key_pair_id\"}");
    }
    return std::optional(ContentSigning{value["public_key"], value["key_pair_id"]});
}

/// The hand-made catalogue's text and how many requests it answers.
std::optional<std::pair<std::string, int>> CatalogueOf(const nlohmann::json& body)
{
    if (!body.contains("catalogue"))
    {
        return std::nullopt;
    }
    const nlohmann::json& value = body["catalogue"];
    if (!value.is_object() || !value.value("text", nlohmann::json()).is_string() ||
        !value.value("count", nlohmann::json(1)).is_number_integer())
    {
        Reject(400, "bad_request", "\"catalogue\" must be {\"text\", \"count\"}");
    }
    return std::pair<std::string, int>(value["text"], value.value("count", 1));
}

/// The armed switches, the clock, the store's folder and the content tree, with the records that the body asks for.
nlohmann::json Report(Server& server, const nlohmann::json& body)
{
    nlohmann::json answer = {{"armed", nlohmann::json::array()},
                             {"clock", server.NowMs()},
                             {"store", server.options.store.string()},
                             {"content", server.options.content.string()}};
    for (const Fault& fault : server.faults.Armed())
    {
        answer["armed"].push_back(fault.Describe());
    }
    if (body.value("journal", false))
    {
        answer["journal"] = nlohmann::json::array();
        for (const JournalEntry& entry : server.Journal())
        {
            answer["journal"].push_back(entry.ToJson());
        }
    }
    if (body.value("errors", false))
    {
        answer["errors"] = ErrorRecords(server);
    }
    if (body.value("purchases", false))
    {
        answer["purchases"] = PurchaseRecords(server);
    }
    if (body.value("content_log", false))
    {
        const std::lock_guard lock(server.content.mutex);
        answer["content_log"] = nlohmann::json::array();
        for (const ContentLogEntry& entry : server.content.log)
        {
            answer["content_log"].push_back(entry.ToJson());
        }
        answer["most_in_flight"] = server.content.mostInFlight;
    }
    return answer;
}

/// Everything in the body is read before anything changes, so a bad request changes nothing.
void Control(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    if (!SameSecret(request.get_header_value("X-Control-Key"), server.controlKey))
    {
        Reject(403, "forbidden", "The control key does not fit");
    }
    nlohmann::json body = BodyObject(request);
    const std::vector<std::string> specs = SwitchesOf(body);
    const std::optional<std::optional<ContentSigning>> signing = SigningOf(body);
    const std::optional<std::pair<std::string, int>> catalogue = CatalogueOf(body);
    // Revoking, and reading the error records, open transactions of their own.
    transaction.Commit();
    if (signing)
    {
        const std::lock_guard lock(server.content.mutex);
        server.content.signing = *signing;
    }
    if (catalogue)
    {
        const std::lock_guard lock(server.content.mutex);
        server.content.handMadeCatalogue = catalogue->first;
        server.content.handMadeCount = catalogue->second;
    }
    if (body.value("clear", false))
    {
        server.faults.Clear();
    }
    for (const std::string& spec : specs)
    {
        server.faults.Arm(spec);
    }
    Answer(response, Report(server, body));
}

} // namespace

void AddControlRoutes(Server& server)
{
    server.Route("POST", "/_control", Bound(server, &Control), false);
}

} // namespace Services
