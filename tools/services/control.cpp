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
            // Revoking, and reading the error records, open transactions of their own.
            transaction.Commit();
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
            Answer(response, answer);
        },
        false);
}

} // namespace Services
