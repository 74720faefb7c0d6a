#include "engine/online/network_reachability_service.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "platform/objects/waits.h"
#include "platform/time/clock.h"

namespace OrvelEngine::Services
{
namespace
{
const ConsoleLogger Logger("NetworkReachabilityService");
}

NetworkReachabilityService::NetworkReachabilityService(int checkIntervalMilliseconds) : status(Device::Reachability())
{
    Logger.InfoFormat("Status: {0}", status);
    polling = WaitTime(checkIntervalMilliseconds);
}

NetworkReachabilityService::~NetworkReachabilityService()
{
    Dispose();
}

void NetworkReachabilityService::Dispose()
{
    disposed = true;
    polling.Stop();
}

Routine<> NetworkReachabilityService::WaitTime(int intervalMilliseconds)
{
    while (!disposed)
    {
        co_await RealSeconds(intervalMilliseconds / 1000.0);
        if (disposed)
        {
            co_return;
        }
        const NetworkReachability now = Device::Reachability();
        if (now == status)
        {
            continue;
        }
        status = now;
        Logger.InfoFormat("Status: {0}", status);
        if (IsNetworkReachable())
        {
            connected.Invoke();
        }
        else
        {
            disconnected.Invoke();
        }
        changed.Invoke(status);
    }
}

NetworkConnectController::NetworkConnectController()
    : networkReachabilityService(Container::Get<INetworkReachabilityService>())
{
}

NetworkConnectController::~NetworkConnectController()
{
    Unsubscribe();
}

bool NetworkConnectController::IsConnected() const
{
    return networkReachabilityService && networkReachabilityService->IsNetworkReachable();
}

void NetworkConnectController::ExecuteWhenNetworkConnected(Callback<void()> action)
{
    if (IsConnected())
    {
        action();
        return;
    }
    networkConnectedActions.push_back(std::move(action));
    if (!subscribed && networkReachabilityService)
    {
        networkReachabilityService->NetworkConnected().AddListener(this, &NetworkConnectController::OnNetworkConnected);
        subscribed = true;
    }
}

void NetworkConnectController::OnNetworkConnected()
{
    // An action may end its owner, which destroys this controller or drops the actions still kept: each is taken from
    // the list as its turn comes, so that none runs once they have been dropped.
    const Ref<const NetworkConnectController> self(this);
    for (std::size_t next = 0; self && next < networkConnectedActions.size(); ++next)
    {
        const Callback<void()> action = networkConnectedActions[next];
        action();
    }
    if (self)
    {
        Unsubscribe();
    }
}

void NetworkConnectController::Destroy()
{
    Unsubscribe();
}

void NetworkConnectController::Unsubscribe()
{
    if (subscribed && networkReachabilityService)
    {
        networkReachabilityService->NetworkConnected().RemoveListener(
            this, &NetworkConnectController::OnNetworkConnected, true);
    }
    networkConnectedActions.clear();
    subscribed = false;
}

} // namespace OrvelEngine::Services
