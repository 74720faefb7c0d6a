/*
 * Stands in for the analytics, attribution and crash report SDKs by turning calls into lines of
 * text that a test can compare in order. The analytics and attribution fakes append to plain
 * vectors without a lock, while the crash report fake guards its list with a mutex and hands out
 * copies. Just one path answers back: starting the attribution SDK can post conversion data to the
 * listener given at its initialization, so that call has to come first for the data to arrive.
 */
#pragma once

#include "platform/routines/workers.h"
#include "platform/services/analytics_sdk.h"
#include "platform/services/attribution_sdk.h"
#include "platform/services/crash_reports_sdk.h"
#include "platform/text/format.h"

#include <mutex>
#include <string>
#include <vector>

namespace Testing
{

/// Keeps each call as one line: "name arg arg...".
class FakeAnalyticsSdk final : public Platform::IAnalyticsSdk
{
public:
    void SetAnalyticsCollectionEnabled(bool enabled) override
    {
        calls.push_back(enabled ? "collect true" : "collect false");
    }
    void SetUserId(const std::string& id) override { calls.push_back("user " + id); }
    void SetUserProperty(const std::string& name, const std::string& value) override
    {
        calls.push_back("property " + name + " " + value);
        // Holds the latest value for each name, while `calls` keeps every setting of it, repeats
        // included.
        properties[name] = value;
    }
    void SetSessionTimeoutDuration(int minutes) override { calls.push_back("timeout " + std::to_string(minutes)); }
    void LogEvent(const std::string& name, const std::vector<Platform::AnalyticsParameter>& parameters) override
    {
        std::string line = "event " + name;
        for (const auto& parameter : parameters)
        {
            // A value is either text or a number. Text is copied out of its view as it stands, and
            // anything else is read as a double, which throws if the variant holds another type.
            // The name "open" with the text parameter from = "menu" gives "event open from=menu".
            const auto* text = std::get_if<std::string_view>(&parameter.value);
            line.append(" ").append(parameter.name).append("=");
            line += text ? std::string(*text) : Platform::FormatNumber(std::get<double>(parameter.value));
        }
        calls.push_back(line);
    }

    std::vector<std::string> calls;
    std::map<std::string, std::string> properties;
};

/// Records the calls; `StartSdk` reports `conversion` on the next frame when it is set, as the SDK does.
class FakeAttributionSdk final : public Platform::IAttributionSdk
{
public:
    void SetIsDebug(bool debug) override { calls.push_back(debug ? "debug true" : "debug false"); }
    void InitSdk(const std::string&, const std::string&, Platform::Ref<Platform::IConversionDataListener> to) override
    {
        calls.push_back("init");
        listener = to;
    }
    void StartSdk() override
    {
        calls.push_back("start");
        // With no conversion set, a start leaves just its "start" line and the listener hears
        // nothing.
        if (!conversion.empty())
        {
            // The listener and the data are captured by value, so changing either field after the
            // start does not alter an answer already posted.
            Platform::Workers::PostToMainThread([to = listener, data = conversion] {
                if (to)
                {
                    to->OnConversionDataSuccess(data);
                }
            });
        }
    }
    void StopSdk(bool stop) override { calls.push_back(stop ? "stop true" : "stop false"); }
    std::string SdkVersion() const override { return "fake"; }
    std::string InstallId() const override { return "install-1"; }
    void SendEvent(const std::string& name, const Platform::AttributionEventValues& values) override
    {
        // Events go to their own list without a leading word, unlike the analytics lines: "buy"
        // with sum = "5" becomes "buy sum=5".
        std::string line = name;
        for (const auto& [key, value] : values)
        {
            line.append(" ").append(key).append("=").append(value);
        }
        events.push_back(line);
    }

    std::string conversion;
    std::vector<std::string> calls;
    std::vector<std::string> events;
    Platform::Ref<Platform::IConversionDataListener> listener;
};

/// Any thread: the calls are kept under a lock.
class FakeCrashReportsSdk final : public Platform::ICrashReportsSdk
{
public:
    bool IsCollectionEnabled() const override { return collecting; }
    void SetUserId(const std::string& id) override { Add("user " + id); }
    void Log(const std::string& message) override { Add("log " + message); }
    void LogException(const std::string& exception) override { Add("exception " + exception); }
    void SetCustomKey(const std::string& key, const std::string& value) override { Add("key " + key + " " + value); }

    std::vector<std::string> Calls() const
    {
        // The copy is made while the lock is held, so a test can walk the result while other
        // threads go on adding calls.
        const std::lock_guard lock(mutex);
        return calls;
    }

    // Sets only what IsCollectionEnabled answers; calls are recorded whatever its value.
    bool collecting = true;

private:
    void Add(std::string call)
    {
        const std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }

    // Mutable because the const `Calls` has to lock it too.
    mutable std::mutex mutex;
    std::vector<std::string> calls;
};

} // namespace Testing
