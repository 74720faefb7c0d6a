#pragma once

#include "engine/core/disposable.h"
#include "engine/core/events.h"
#include "platform/core/callback.h"
#include "platform/os/device.h"

namespace OrvelEngine::Services
{

/// Watches whether the device can reach a network, and tells listeners when that changes. It sends no probe.
class INetworkReachabilityService : public IDisposable
{
public:
    virtual NetworkReachability NetworkStatus() const = 0;
    /// After every change, with the new status.
    virtual Events::OrvelEvent<NetworkReachability>& NetworkReachabilityChanged() = 0;
    virtual bool IsNetworkReachable() const = 0;
    /// A change left the device reachable; also from one reachable kind to the other.
    virtual Events::OrvelEvent<>& NetworkConnected() = 0;
    virtual Events::OrvelEvent<>& NetworkDisconnected() = 0;
};

/// Holds actions back until the network is reachable, then runs each once.
class INetworkConnectController : public virtual Object
{
public:
    virtual bool IsConnected() const = 0;
    /// At once when reachable; otherwise at the next connection.
    virtual void ExecuteWhenNetworkConnected(Callback<void()> action) = 0;
    /// Drops the kept actions unrun.
    virtual void Destroy() = 0;
};

} // namespace OrvelEngine::Services

#include "platform/routines/routine.h"

#include <vector>

namespace OrvelEngine::Services
{

/// Reads the platform's reachability every interval, on the main thread, and raises the events on a change.
class NetworkReachabilityService final : public INetworkReachabilityService
{
public:
    explicit NetworkReachabilityService(int checkIntervalMilliseconds);
    ~NetworkReachabilityService() override;

    NetworkReachability NetworkStatus() const override { return status; }
    Events::OrvelEvent<NetworkReachability>& NetworkReachabilityChanged() override { return changed; }
    bool IsNetworkReachable() const override { return status != NetworkReachability::NotReachable; }
    Events::OrvelEvent<>& NetworkConnected() override { return connected; }
    Events::OrvelEvent<>& NetworkDisconnected() override { return disconnected; }
    void Dispose() override;

private:
    Routine<> WaitTime(int intervalMilliseconds);

    NetworkReachability status;
    Events::OrvelEvent<NetworkReachability> changed;
    Events::OrvelEvent<> connected;
    Events::OrvelEvent<> disconnected;
    Routine<> polling;
    bool disposed = false;
};

class NetworkConnectController final : public INetworkConnectController
{
public:
    NetworkConnectController();
    ~NetworkConnectController() override;

    bool IsConnected() const override;
    void ExecuteWhenNetworkConnected(Callback<void()> action) override;
    void Destroy() override;

private:
    void OnNetworkConnected();
    void Unsubscribe();

    std::vector<Callback<void()>> networkConnectedActions;
    Ref<INetworkReachabilityService> networkReachabilityService;
    bool subscribed = false;
};

} // namespace OrvelEngine::Services
