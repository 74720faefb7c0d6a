#pragma once

#include "platform/core/object.h"
#include "platform/services/sdk_journal.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform
{

/// Hears what the attribution SDK learnt of this install. Every call comes on the main thread, with the SDK's text.
class IConversionDataListener : public virtual Object
{
public:
    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

/// An event's values, in the order they were added. Views, valid for the call that takes them.
using AttributionEventValues = std::vector<std::pair<std::string_view, std::string_view>>;

/// The attribution SDK, as the game uses it. Main thread.
class IAttributionSdk : public virtual Object
{
public:
    virtual void SetIsDebug(bool debug) = 0;
    /// `appId` is empty where the platform needs none.
    virtual void InitSdk(const std::string& devKey, const std::string& appId,
                         Ref<IConversionDataListener> listener) = 0;
    virtual void StartSdk() = 0;
    virtual void StopSdk(bool stop) = 0;
    virtual std::string SdkVersion() const = 0;
    /// The SDK's own id of this install.
    virtual std::string InstallId() const = 0;
    virtual void SendEvent(const std::string& name, const AttributionEventValues& values) = 0;
};

/// Stands in for the attribution SDK on a desktop and reaches no service: it writes each call as a line to
/// "sdk/attribution.txt", keeps its install id in "sdk/attribution_id.txt", and reports every start as an organic
/// install, on a later frame.
class DesktopAttributionSdk final : public IAttributionSdk
{
public:
    static constexpr const char* OrganicConversion = R"({"af_status":"Organic"})";

    DesktopAttributionSdk();

    void SetIsDebug(bool debug) override;
    void InitSdk(const std::string& devKey, const std::string& appId, Ref<IConversionDataListener> listener) override;
    void StartSdk() override;
    void StopSdk(bool stop) override;
    std::string SdkVersion() const override { return "local stand-in 1.0, records to sdk/attribution.txt"; }
    std::string InstallId() const override { return installId; }
    void SendEvent(const std::string& name, const AttributionEventValues& values) override;

    SdkJournal& Journal() { return journal; }

private:
    SdkJournal journal{"attribution.txt"};
    /// Kept for the next line.
    std::string line;
    std::string installId;
    Ref<IConversionDataListener> listener;
};

/// The process's attribution SDK: the desktop one unless a test set another.
std::shared_ptr<IAttributionSdk> SharedAttributionSdk();
void SetSharedAttributionSdk(std::shared_ptr<IAttributionSdk> sdk);

} // namespace Platform
