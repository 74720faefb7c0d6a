#pragma once

#include "engine/diagnostics/reports/report.h"

#include <string>

namespace Game
{

/// The report service's address for each type of report:
/// "{base}/prod/report/url/mg/{type}/{version}/{platform}/{player}". Without a base address there is no service, and
/// every address is empty; so is every address until the player has answered the privacy dialog.
class GameReportingUrlBuilder final : public OrvelEngine::Analytics::Reporting::IReportingUrlBuilder
{
public:
    GameReportingUrlBuilder(std::string baseUrl, std::string playerId);

    std::string GetUrl(OrvelEngine::Analytics::Reporting::ReportType reportType) const override;

private:
    std::string baseUrl;
    std::string playerId;
    std::string platform;
};

} // namespace Game
