/*
 * Fetches the time from a server with a HEAD request and hands it on through completions.
 * GetUnixTimestamp starts the routine and returns without waiting for the answer; GetDateTime
 * builds on it, and the callback overloads wrap both. A missing time travels as the timestamp 0,
 * which GetDateTime turns into an empty result.
 */
#include "engine/core/time/time_service.h"

#include "engine/core/routine_starter.h"
#include "platform/net/http.h"
#include "platform/os/settings.h"
#include "platform/text/strings.h"

namespace OrvelEngine
{
namespace
{

/// The longest the whole answer may take, so that a server that trickles its answer cannot hold the time back for good.
constexpr double RequestTimeoutSeconds = 60;

Routine<> GetTime(std::string url, Completion<std::int64_t> timestamp)
{
    HttpRequest request;
    request.url = std::move(url);
    request.method = "HEAD";
    request.timeout = RequestTimeoutSeconds;
    const HttpResponse response = co_await Http::Send(std::move(request));
    const std::string header = response.Succeeded() ? response.Header("unix-time").value_or("") : "";
    // A failed request, an absent header and a header that does not parse all end in 0, so waiting
    // callers are still answered.
    timestamp.Complete(Strings::ParseInt64(header).value_or(0));
}

} // namespace

void ITimeService::GetDateTime(Callback<void(std::optional<DateTime>)> dateTimeCallback)
{
    GetDateTime().Then([dateTimeCallback](const std::optional<DateTime>& time) { dateTimeCallback(time); });
}

void ITimeService::GetUnixTimestamp(Callback<void(std::int64_t)> timestampCallback)
{
    GetUnixTimestamp().Then([timestampCallback](std::int64_t timestamp) { timestampCallback(timestamp); });
}

Completion<std::optional<DateTime>> TimeService::GetDateTime()
{
    Completion<std::optional<DateTime>> time;
    // This calls the callback overload of the base class, which the using declarations in
    // TimeService keep visible beside the override.
    GetUnixTimestamp([time](std::int64_t timestamp) {
        time.Complete(timestamp >= 1 ? std::optional(DateTime::FromUnixMilliseconds(timestamp)) : std::nullopt);
    });
    return time;
}

Completion<std::int64_t> TimeService::GetUnixTimestamp()
{
    Completion<std::int64_t> timestamp;
    if (std::string url = Settings::GetString(UrlSetting); !url.empty())
    {
        RoutineStarter::StartRoutine(GetTime(std::move(url), timestamp));
    }
    else
    {
        timestamp.Complete(0);
    }
    return timestamp;
}

} // namespace OrvelEngine
