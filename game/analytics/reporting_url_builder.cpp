#include "game/analytics/reporting_url_builder.h"

#include "engine/core/app_global.h"
#include "engine/core/app_info.h"
#include "platform/net/http.h"

namespace Game
{

using namespace OrvelEngine::Analytics::Reporting;

namespace
{

std::string PlatformToken()
{
    if (AppGlobal::IsSandbox())
    {
        return "_dev_platform";
    }
    switch (AppGlobal::Platform())
    {
    case Types::Platform::Windows:
        return "windows";
    case Types::Platform::OsX:
        return "osx";
    case Types::Platform::IOS:
        return "ios";
    case Types::Platform::Google:
        return "google";
    case Types::Platform::Amazon:
        return "amazon";
    }
    return "unknown";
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
