#include "engine/core/device/native_plugin.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "platform/os/alerts.h"
#include "platform/os/desktop.h"
#include "platform/os/files.h"
#include "platform/os/settings.h"
#include "platform/types/type.h"

#include <limits>

namespace OrvelEngine
{

void INativePlugin::Describe(Type<INativePlugin>& type)
{
    type.Property("FreeFileSystemSizeInBytes", &INativePlugin::FreeFileSystemSizeInBytes)
        .Method("OpenApplicationPageInStore", &INativePlugin::OpenApplicationPageInStore);
}

std::int64_t NativePluginBase::FreeFileSystemSizeInBytes() const
{
    return std::numeric_limits<std::int64_t>::max();
}

void NativePluginBase::ShowFatalErrorDialog(const std::string& title, const std::string& message, const std::string&,
                                            Callback<void()>)
{
    EngineLog.InfoFormat("NativePluginBase. ShowFatalErrorDialog [title]: {0} [message]: {1}", title, message);
}

void NativePluginBase::OpenApplicationPageInStore()
{
    EngineLog.Info("NativePluginBase. OpenApplicationPageInStore");
}

void NativePluginBase::IosShowAdvancedRateUs()
{
    EngineLog.Info("NativePluginBase. ShowAdvancedRateUs");
}

namespace NativePlugin
{

std::int64_t DesktopNativePlugin::FreeFileSystemSizeInBytes() const
{
    const std::optional<std::int64_t> free = Files::FreeSpace(AppPaths::PersistentData());
    if (!free)
    {
        EngineLog.ErrorFormat("Can't read the free space of '{0}'.", AppPaths::PersistentData());
    }
    return free.value_or(0);
}

void DesktopNativePlugin::ShowFatalErrorDialog(const std::string& title, const std::string& message,
                                               const std::string& okButtonText, Callback<void()> okButtonCallback)
{
    Alerts::Show({title, message, okButtonText, {}}, [okButtonCallback](AlertAnswer) { okButtonCallback(); });
}

void DesktopNativePlugin::OpenApplicationPageInStore()
{
    const std::string page = Settings::GetString(StorePageSetting);
    if (page.empty())
    {
        NativePluginBase::OpenApplicationPageInStore();
        return;
    }
    OpenUriInBrowser(page);
}

void DesktopNativePlugin::OpenUriInBrowser(const std::string& uriAddress)
{
    Desktop::OpenUrl(uriAddress);
}

void Builder::Register()
{
    Container::Register<INativePlugin>(std::make_shared<DesktopNativePlugin>());
}

} // namespace NativePlugin

void NativeUtils::ShowStorageInfo()
{
    constexpr double Kibibyte = 1024;
    if (const auto* plugin = Container::Get<INativePlugin>())
    {
        const std::int64_t bytes = plugin->FreeFileSystemSizeInBytes();
        const double kibibytes = static_cast<double>(bytes) / Kibibyte;
        EngineLog.InfoFormat("Storage: {0} B, {1:F2} KiB, {2:F2} MiB, {3:F2} GiB", bytes, kibibytes,
                             kibibytes / Kibibyte, kibibytes / Kibibyte / Kibibyte);
    }
}

} // namespace OrvelEngine
