#include "game/analytics/reporting_url_builder.h"

#include "engine/core/app_global.h"
#include "engine/core/app_info.h"
#include "platform/net/http.h"
#include "platform/net/url_escapes.h"
#include "platform/os/settings.h"

namespace Game
{

using namespace OrvelEngine::Analytics::Reporting;

namespace
{

/// Set once the player has answered the privacy dialog.
constexpr const char* PrivacyShownKey = "PrivacyShown";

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
    // A report carries the player's save and logs: until the privacy dialog has been answered it stays on the device,
    // and a later run sends it.
    if (baseUrl.empty() || Settings::GetInt(PrivacyShownKey) != 1)
    {
        return {};
    }
    return baseUrl + "/prod/report/url/mg/" + ReportTypeName(reportType) + "/" + Http::EscapeUrl(AppInfo::Version()) +
           "/" + platform + "/" + Http::EscapeUrl(playerId);
}

} // namespace Game
