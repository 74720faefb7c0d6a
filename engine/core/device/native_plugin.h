#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

#include <cstdint>
#include <string>

namespace OrvelEngine
{

/// What the engine asks of the operating system beside frames and files.
class INativePlugin : public virtual Object
{
public:
    /// Free bytes on the storage of the persistent data folder.
    virtual std::int64_t FreeFileSystemSizeInBytes() const = 0;
    /// A pop-up with one button that works before, or without, any UI. The title may be empty.
    virtual void ShowFatalErrorDialog(const std::string& title, const std::string& message,
                                      const std::string& okButtonText, Callback<void()> okButtonCallback) = 0;
    virtual void OpenApplicationPageInStore() = 0;
    /// The Android API level; 0 on other systems.
    virtual int AndroidSdk() const = 0;
    /// Whether the social network's SDK runs here: on Android, above API level 23.
    virtual bool SocialSdkSupported() const = 0;
    virtual bool IosShouldShowConsentPopup() const = 0;
    virtual bool IosCanShowAdvancedRateUs() const = 0;
    virtual void IosShowAdvancedRateUs() = 0;

    static void Describe(Type<INativePlugin>& type);
};

/// For systems without a plugin: storage is endless, and requests are only logged, so no callback ever runs.
class NativePluginBase : public INativePlugin
{
public:
    std::int64_t FreeFileSystemSizeInBytes() const override;
    void ShowFatalErrorDialog(const std::string& title, const std::string& message, const std::string& okButtonText,
                              Callback<void()> okButtonCallback) override;
    void OpenApplicationPageInStore() override;
    int AndroidSdk() const override { return 0; }
    bool SocialSdkSupported() const override { return AndroidSdk() > 23; }
    bool IosShouldShowConsentPopup() const override { return false; }
    bool IosCanShowAdvancedRateUs() const override { return true; }
    void IosShowAdvancedRateUs() override;
};

namespace NativePlugin
{

/// Has no state, so a temporary one can show the fatal dialog before anything is registered.
class DesktopNativePlugin final : public NativePluginBase
{
public:
    /// The setting that holds the address of the store page. Without it, opening the page is only logged.
    static constexpr const char* StorePageSetting = "StorePageUrl";

    /// 0, with an error line, when the system cannot tell.
    std::int64_t FreeFileSystemSizeInBytes() const override;
    void ShowFatalErrorDialog(const std::string& title, const std::string& message, const std::string& okButtonText,
                              Callback<void()> okButtonCallback) override;
    void OpenApplicationPageInStore() override;
    /// The desktop has the local stand-in of the social network.
    bool SocialSdkSupported() const override { return true; }

    static void OpenUriInBrowser(const std::string& uriAddress);
};

struct Builder
{
    /// Registers this system's plugin as `INativePlugin`.
    static void Register();
};

} // namespace NativePlugin

namespace NativeUtils
{

/// Logs the free storage that the registered plugin reports.
void ShowStorageInfo();

} // namespace NativeUtils
} // namespace OrvelEngine
