#pragma once

#include "platform/core/object.h"
#include "platform/services/sdk_journal.h"

#include <memory>
#include <string>

namespace Platform
{

/// The crash-reporting SDK, as the game uses it. Any thread.
class ICrashReportsSdk : public virtual Object
{
public:
    virtual bool IsCollectionEnabled() const = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void Log(const std::string& message) = 0;
    /// The exception's class and message, as the console writes them.
    virtual void LogException(const std::string& exception) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

/// Stands in for the crash-reporting SDK on a desktop and reaches no service: it writes each call as a line to
/// "sdk/crash_reports.txt". Collection is always on.
class DesktopCrashReportsSdk final : public ICrashReportsSdk
{
public:
    bool IsCollectionEnabled() const override { return true; }
    void SetUserId(const std::string& id) override;
    void Log(const std::string& message) override;
    void LogException(const std::string& exception) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;

    SdkJournal& Journal() { return journal; }

private:
    SdkJournal journal{"crash_reports.txt"};
};

/// The process's crash-reporting SDK: the desktop one unless a test set another.
std::shared_ptr<ICrashReportsSdk> SharedCrashReportsSdk();
void SetSharedCrashReportsSdk(std::shared_ptr<ICrashReportsSdk> sdk);

} // namespace Platform
