/*
 * Turns each crash-reporting call into a journal entry, and hands out one SDK for the whole
 * process from a single slot. SetSharedCrashReportsSdk replaces what the slot holds.
 */
#include "platform/services/crash_reports_sdk.h"

namespace Platform
{

namespace
{

std::shared_ptr<ICrashReportsSdk>& SdkSlot()
{
    static std::shared_ptr<ICrashReportsSdk> sdk;
    return sdk;
}

} // namespace

void DesktopCrashReportsSdk::SetUserId(const std::string& id)
{
    journal.Write("SetUserId " + QuoteForJournal(id) + " (local, sent nowhere)");
}

void DesktopCrashReportsSdk::Log(const std::string& message)
{
    journal.Write("Log " + QuoteForJournal(message));
}

void DesktopCrashReportsSdk::LogException(const std::string& exception)
{
    journal.Write("LogException " + QuoteForJournal(exception));
}

void DesktopCrashReportsSdk::SetCustomKey(const std::string& key, const std::string& value)
{
    journal.Write("SetCustomKey " + key + " " + QuoteForJournal(value));
}

std::shared_ptr<ICrashReportsSdk> SharedCrashReportsSdk()
{
    std::shared_ptr<ICrashReportsSdk>& sdk = SdkSlot();
    // The desktop SDK is made on the first request that finds the slot empty. Setting null
    // therefore does not switch reporting off: the next call builds a fresh desktop SDK.
    if (!sdk)
    {
        sdk = std::make_shared<DesktopCrashReportsSdk>();
    }
    return sdk;
}

void SetSharedCrashReportsSdk(std::shared_ptr<ICrashReportsSdk> sdk)
{
    SdkSlot() = std::move(sdk);
}

} // namespace Platform
