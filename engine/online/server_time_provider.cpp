/*
 * Fetches the time from a server with one HTTP request and keeps the outcome of the latest try.
 * The constructor settles the address, GetTime sends the request and parses the body, and
 * ServerTime hands out what was stored. Callers await GetTime first; a failed request or an
 * unreadable body clears the stored time, so an old value does not pass for a new one.
 */
#include "engine/online/server_time_provider.h"

#include "engine/core/logger.h"
#include "engine/online/services_endpoint.h"
#include "platform/net/http.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

namespace OrvelEngine::CloudStorage
{
namespace
{
const ConsoleLogger Logger;
constexpr double RequestTimeoutSeconds = 60;
/// The answer is a count of milliseconds.
constexpr std::int64_t LongestAnswerBytes = 256;
} // namespace

void ServerTimeProvider::Describe(Type<ServerTimeProvider>& type)
{
    type.Constructor<>();
}

ServerTimeProvider::ServerTimeProvider(std::string requestUri) : requestUri(std::move(requestUri))
{
    // The base is copied here, so an endpoint set later does not change the address. With neither
    // an argument nor an endpoint the address stays empty.
    if (const Services::ServicesEndpoint* endpoint = Services::ServicesEndpoint::Current();
        this->requestUri.empty() && endpoint)
    {
        this->requestUri = endpoint->base + "/time";
    }
}

Routine<> ServerTimeProvider::GetTime()
{
    HttpRequest request;
    request.url = requestUri;
    request.timeout = RequestTimeoutSeconds;
    request.maxBodyBytes = LongestAnswerBytes;
    const HttpResponse answer = co_await Http::Send(std::move(request));
    // A transfer that failed after a head of 200, cut short or overlong, holds only the first digits of the time.
    if (!answer.Succeeded() || answer.status != 200)
    {
        Logger.Error("ServerTimeProvider: Request error. " + requestUri);
        serverTime.reset();
        co_return;
    }
    // A body of "1000" gives one second past the Unix epoch.
    if (const std::optional<std::int64_t> milliseconds = Strings::ParseInt64(answer.body))
    {
        serverTime = DateTime::FromUnixMilliseconds(*milliseconds);
    }
    else
    {
        Logger.Error("ServerTimeProvider: Can't get server time.");
        serverTime.reset();
    }
}

} // namespace OrvelEngine::CloudStorage
