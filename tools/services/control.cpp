// POST /_control: the switches, the clock and the journal, for tests and ./play --fault.
#include "tools/services/crypto.h"
#include "tools/services/server.h"

namespace Services
{

void AddControlRoutes(Server& server)
{
    server.Route(
        "POST", "/_control",
        [&server](const httplib::Request& request, httplib::Response& response, Transaction& transaction) {
            if (!SameSecret(request.get_header_value("X-Control-Key"), server.controlKey))
            {
                Reject(403, "forbidden", "The control key does not fit");
            }
            nlohmann::json body = BodyObject(request);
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
            // Every switch is read before any is applied, so a bad one changes nothing.
            for (const std::string& spec : specs)
            {
                std::string error;
                if (!ParseSwitch(spec, error))
                {
                    Reject(400, "bad_request", error);
                }
            }
            std::optional<std::optional<ContentSigning>> signing;
            if (body.contains("signing"))
            {
                const nlohmann::json& value = body["signing"];
                if (value.is_null())
                {
                    signing.emplace();
                }
                else if (value.is_object() && value.value("public_key", nlohmann::json()).is_string() &&
                         value.value("key_pair_id", nlohmann::json()).is_string())
                {
                    signing = std::optional(ContentSigning{value["public_key"], value["key_pair_id"]});
                }
                else
                {
                    Reject(400, "bad_request", "\"signing\" must be null or {\"public_key\", \"key_pair_id\"}");
                }
            }
            std::optional<std::pair<std::string, int>> catalogue;
            if (body.contains("catalogue"))
            {
                const nlohmann::json& value = body["catalogue"];
                if (!value.is_object() || !value.value("text", nlohmann::json()).is_string() ||
                    !value.value("count", nlohmann::json(1)).is_number_integer())
                {
                    Reject(400, "bad_request", "\"catalogue\" must be {\"text\", \"count\"}");
                }
                catalogue.emplace(value["text"], value.value("count", 1));
            }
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
            nlohmann::json answer = {{"armed", nlohmann::json::array()}, {"clock", server.NowMs()}};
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
            Answer(response, answer);
        },
        false);
}

} // namespace Services
