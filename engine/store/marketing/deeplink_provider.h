#pragma once

#include "engine/core/disposable.h"
#include "engine/core/events.h"

#include <string>

namespace OrvelEngine
{
class IAppMain;
}

namespace OrvelEngine::Marketing
{

/// The links that the game was launched or brought to the front with.
class IDeeplinkProvider : public virtual Object
{
public:
    /// Passes the launch link on, once per process.
    virtual void OneTimeInit() = 0;
    /// The link last passed on; empty, with an error, before `OneTimeInit`.
    virtual std::string LaunchDeeplink() const = 0;
    /// The whole launch URI.
    OrvelEvent<const std::string&> OnDeepLinkEvent;

    static void Describe(Type<IDeeplinkProvider>& type);
};

/// Reads the platform's launch link at the first `OneTimeInit` and at every resume after it. A link is passed on once
/// per process, also across soft restarts, so that a link that has paid does not pay again from a new provider.
class DeeplinkProvider final : public IDeeplinkProvider, public IDisposable
{
public:
    DeeplinkProvider();
    ~DeeplinkProvider() override;

    void OneTimeInit() override;
    std::string LaunchDeeplink() const override;
    void Dispose() override;

    /// Forgets what this process has passed on, as a new process would; for a host that runs the game again in one.
    static void ForgetLaunchLinks();

    static void Describe(Type<DeeplinkProvider>& type);

private:
    void OnApplicationPause(bool paused);
    void CallOnDeepLinkEvent(const std::string& uri);
    static std::string GetLaunchUri();

    Ref<IAppMain> app;
    bool disposed = false;
};

} // namespace OrvelEngine::Marketing
