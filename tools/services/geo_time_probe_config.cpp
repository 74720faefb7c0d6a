// The routes at the base: the home country, the service clock, the reachability probes and remote configuration.
#include "tools/services/countries.h"
#include "tools/services/server.h"

namespace Services
{
namespace
{

/// The remote configuration that every player gets: one feature's key a line.
constexpr const char* RemoteConfig = R"({
    "fortune_wheel": {"price_list": [10, 15, 20]},
    "offers_settings": {"group": "local", "active": 1},
    "mg_tournament": {"active": 1, "start_level": 4, "score_limit": 12},
    "event_boardgame": {"active": 1, "start_level": 6, "score_limit": 20}
})";

} // namespace

void AddGeoTimeProbeConfigRoutes(Server& server)
{
    auto geo = [&server](const httplib::Request&, httplib::Response& response, Transaction&) {
        const Country& country = FindCountry(server.shared.country);
        Answer(response, {{"city", country.capital}, {"country_name", country.name}, {"country_code", country.code}});
    };
    server.Route("GET", "/geo/json/", geo);
    server.Route("GET", "/geo/json", geo);

    server.Route("GET", "/time", [&server](const httplib::Request&, httplib::Response& response, Transaction&) {
        response.set_content(std::to_string(server.NowMs()), "text/plain");
    });

    server.Route("GET", "/probe/empty", [](const httplib::Request&, httplib::Response& response, Transaction&) {
        response.set_content("", "text/plain");
    });

    server.Route("GET", "/probe/204",
                 [](const httplib::Request&, httplib::Response& response, Transaction&) { response.status = 204; });

    server.Route("GET", "/config", [](const httplib::Request&, httplib::Response& response, Transaction&) {
        response.set_content(RemoteConfig, "application/json");
    });
}

} // namespace Services
