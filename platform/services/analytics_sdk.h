#pragma once

#include "platform/core/object.h"
#include "platform/routines/completion.h"
#include "platform/services/sdk_journal.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform
{
enum class DependencyStatus
{
    Available,
    Unavailable,
};

/// Whether the SDK behind analytics and remote configuration has what it needs. The desktop's is a local one, which
/// needs nothing.
inline Completion<DependencyStatus> CheckAndFixSdkDependencies()
{
    Completion<DependencyStatus> status;
    status.Complete(DependencyStatus::Available);
    return status;
}

/// One parameter of an analytics event: a text or a number. Views, valid for the call that takes them.
struct AnalyticsParameter
{
    std::string_view name;
    std::variant<std::string_view, double> value;
};

/// The analytics SDK, as the game uses it. Main thread.
class IAnalyticsSdk : public virtual Object
{
public:
    /// The property that says how the player signed up.
    static constexpr const char* SignUpMethodProperty = "sign_up_method";

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetSessionTimeoutDuration(int minutes) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

/// Stands in for the analytics SDK on a desktop and reaches no service: it writes each call as a line to
/// "sdk/analytics.txt" and keeps the user properties, as the real one would across runs, in
/// "sdk/analytics_properties.json".
class DesktopAnalyticsSdk final : public IAnalyticsSdk
{
public:
    DesktopAnalyticsSdk();

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& id) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetSessionTimeoutDuration(int minutes) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    const std::map<std::string, std::string>& UserProperties() const { return properties; }
    SdkJournal& Journal() { return journal; }

private:
    SdkJournal journal{"analytics.txt"};
    /// Kept for the next line.
    std::string line;
    std::map<std::string, std::string> properties;
};

/// The process's analytics SDK: the desktop one unless a test set another.
std::shared_ptr<IAnalyticsSdk> SharedAnalyticsSdk();
void SetSharedAnalyticsSdk(std::shared_ptr<IAnalyticsSdk> sdk);

} // namespace Platform
