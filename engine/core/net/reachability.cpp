#include "engine/core/net/reachability.h"

#include "engine/core/routine_starter.h"
#include "platform/net/http.h"
#include "platform/os/device.h"
#include "platform/os/settings.h"

namespace OrvelEngine::Utils
{
namespace
{

constexpr double ProbeTimeoutSeconds = 60;

struct NetworkValidationParams
{
    const char* UriSetting;
    const char* Method;
    bool (*ValidateFunc)(const HttpResponse&);
};

// A captive portal answers too, but with a page of its own.
constexpr NetworkValidationParams Probes[] = {
    {EmptyPageProbeSetting, "GET",
     [](const HttpResponse& response) {
         return response.Succeeded() && response.status == 200 && response.body.empty();
     }},
    {NoContentProbeSetting, "HEAD", [](const HttpResponse& response) { return response.status == 204; }},
};

Routine<> Probe(Callback<void(bool)> resultAction)
{
    for (const NetworkValidationParams& probe : Probes)
    {
        HttpRequest request;
        request.url = Settings::GetString(probe.UriSetting);
        request.method = probe.Method;
        request.timeout = ProbeTimeoutSeconds;
        // Either probe passes only with an empty answer; a portal's page needs no more than this to fail it.
        request.maxBodyBytes = 4 * 1024;
        if (request.url.empty())
        {
            continue;
        }
        const HttpResponse response = co_await Http::Send(std::move(request));
        if (probe.ValidateFunc(response))
        {
            resultAction(true);
            co_return;
        }
    }
    resultAction(false);
}

} // namespace

bool IsNetworkReachable()
{
    return Device::Reachability() != NetworkReachability::NotReachable;
}

void CheckInternetReachabilityAsync(Callback<void(bool)> resultAction)
{
    if (!IsNetworkReachable())
    {
        resultAction(false);
        return;
    }
    RoutineStarter::StartRoutine(Probe(std::move(resultAction)));
}

} // namespace OrvelEngine::Utils
