#include "engine/store/marketing/deeplink_provider.h"

#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/logger.h"
#include "platform/os/launch_link.h"
#include "platform/types/type.h"

namespace OrvelEngine::Marketing
{

namespace
{

const ConsoleLogger Logger("DeeplinkProvider");

bool oneTimeInitFlag = false;
/// The last link passed on in this process, by whichever provider.
std::string launchDeeplink;

} // namespace

void IDeeplinkProvider::Describe(Type<IDeeplinkProvider>& type)
{
    type.Method("OneTimeInit", &IDeeplinkProvider::OneTimeInit)
        .Property("LaunchDeeplink", &IDeeplinkProvider::LaunchDeeplink)
        .Property("OnDeepLinkEvent", &IDeeplinkProvider::OnDeepLinkEvent);
}

void DeeplinkProvider::Describe(Type<DeeplinkProvider>& type)
{
    type.Base<IDeeplinkProvider>().Constructor<>().Method("Dispose", &DeeplinkProvider::Dispose);
}

DeeplinkProvider::DeeplinkProvider() : app(Container::TryGet<IAppMain>())
{
    if (app)
    {
        app->OnApplicationPauseEvent.AddListener(this, &DeeplinkProvider::OnApplicationPause);
    }
}

DeeplinkProvider::~DeeplinkProvider()
{
    Dispose();
}

void DeeplinkProvider::ForgetLaunchLinks()
{
    oneTimeInitFlag = false;
    launchDeeplink.clear();
}

void DeeplinkProvider::OneTimeInit()
{
    if (oneTimeInitFlag)
    {
        return;
    }
    CallOnDeepLinkEvent(GetLaunchUri());
    oneTimeInitFlag = true;
}

std::string DeeplinkProvider::LaunchDeeplink() const
{
    if (!oneTimeInitFlag)
    {
        Logger.Error("DeeplinkProvider. Can't get deeplink. Please call OneTimeInit method.");
        return "";
    }
    return launchDeeplink;
}

void DeeplinkProvider::OnApplicationPause(bool paused)
{
    if (!paused && oneTimeInitFlag)
    {
        CallOnDeepLinkEvent(GetLaunchUri());
    }
}

std::string DeeplinkProvider::GetLaunchUri()
{
    return LaunchLink::Current();
}

void DeeplinkProvider::CallOnDeepLinkEvent(const std::string& uri)
{
    if (uri.empty() || uri == launchDeeplink)
    {
        return;
    }
    launchDeeplink = uri;
    OnDeepLinkEvent.Invoke(uri);
}

void DeeplinkProvider::Dispose()
{
    if (disposed)
    {
        return;
    }
    disposed = true;
    if (app)
    {
        app->OnApplicationPauseEvent.RemoveListener(this, &DeeplinkProvider::OnApplicationPause, true);
    }
    app = nullptr;
}

} // namespace OrvelEngine::Marketing
