#include "game/analytics/reporting_url_builder.h"

#include "engine/core/app_global.h"
#include "engine/core/app_info.h"
#include "platform/net/http.h"
#include "platform/net/url_escapes.h"

namespace Game
{

using namespace OrvelEngine::Analytics::Reporting;

namespace
{

std::string PlatformToken()
{
    return AppGlobal::IsSandbox() ? "_dev_platform" : Types::PlatformName(AppGlobal::Platform());
}

} // namespace

GameReportingUrlBuilder::GameReportingUrlBuilder(std::string baseUrl, std::string playerId)
    : baseUrl(std::move(baseUrl)), playerId(std::move(playerId)), platform(PlatformToken())
{
}

std::string GameReportingUrlBuilder::GetUrl(ReportType reportType) const
{
    if (baseUrl.empty())
    {
        return {};
    }
    return baseUrl + "/prod/report/url/mg/" + ReportTypeName(reportType) + "/" + Http::EscapeUrl(AppInfo::Version()) +
           "/" + platform + "/" + Http::EscapeUrl(playerId);
}

} // namespace Game
