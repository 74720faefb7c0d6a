/*
 * Records analytics calls as journal lines and keeps the user properties in a JSON file. The
 * constructor loads that file into the map; SetUserProperty updates the map and rewrites the file
 * from it. The other calls leave nothing but their line.
 */
#include "platform/services/analytics_sdk.h"

#include "platform/core/console.h"
#include "platform/json/json.h"
#include "platform/os/aside_writes.h"
#include "platform/os/files.h"
#include "platform/text/format.h"

namespace Platform
{

namespace
{

std::filesystem::path PropertiesFile()
{
    return SdkJournal::Folder() / "analytics_properties.json";
}

std::shared_ptr<IAnalyticsSdk>& SdkSlot()
{
    static std::shared_ptr<IAnalyticsSdk> sdk;
    return sdk;
}

} // namespace

DesktopAnalyticsSdk::DesktopAnalyticsSdk()
{
    // A file that is missing, unreadable, malformed or not an object leaves the map empty without
    // a warning, as on a first run.
    if (const Result<std::string> text = Files::ReadText(PropertiesFile()))
    {
        if (const Result<Json> json = ParseJson(*text); json && json->is_object())
        {
            for (const auto& [name, value] : json->items())
            {
                // Other kinds of value are passed over one by one: {"a":"x","b":3} loads only a.
                if (value.is_string())
                {
                    properties[name] = value.get<std::string>();
                }
            }
        }
    }
}

void DesktopAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled)
{
    journal.Write(Format("SetAnalyticsCollectionEnabled {0} (local, sent nowhere)", enabled ? "true" : "false"));
}

void DesktopAnalyticsSdk::SetUserId(const std::string& id)
{
    journal.Write("SetUserId " + QuoteForJournal(id));
}

void DesktopAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value)
{
    journal.Write("SetUserProperty " + name + " " + QuoteForJournal(value));
    properties[name] = value;
    // The file is replaced as a whole, so it is built from the full map; writing the new property
    // alone would lose the earlier ones.
    Json json = Json::object();
    for (const auto& [key, text] : properties)
    {
        json[key] = text;
    }
    // When the folder cannot be made, the value still stands in memory, and the next property set
    // tries to write it again.
    if (const Result<> folder = Files::CreateFolder(SdkJournal::Folder()); !folder)
    {
        Console::Warning(folder.Error());
        return;
    }
    Files::WarnIfFails(Files::WriteAtomicallyAside(PropertiesFile(), DumpJson(json)));
}

void DesktopAnalyticsSdk::SetSessionTimeoutDuration(int minutes)
{
    journal.Write(Format("SetSessionTimeoutDuration {0} min", minutes));
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters)
{
    // Assigning to the member reuses the buffer of earlier events, so the line must be started
    // afresh here before anything is appended.
    line.assign("LogEvent ").append(name);
    for (const AnalyticsParameter& parameter : parameters)
    {
        line.append(" ").append(parameter.name).append("=");
        if (const auto* text = std::get_if<std::string_view>(&parameter.value))
        {
            AppendQuotedForJournal(line, *text);
        }
        else
        {
            line.append(FormatNumber(std::get<double>(parameter.value)));
        }
    }
    journal.Write(line);
}

std::shared_ptr<IAnalyticsSdk> SharedAnalyticsSdk()
{
    std::shared_ptr<IAnalyticsSdk>& sdk = SdkSlot();
    // Setting a null SDK empties the slot, and the next request makes a new desktop one that reads
    // the saved properties.
    if (!sdk)
    {
        sdk = std::make_shared<DesktopAnalyticsSdk>();
    }
    return sdk;
}

void SetSharedAnalyticsSdk(std::shared_ptr<IAnalyticsSdk> sdk)
{
    SdkSlot() = std::move(sdk);
}

} // namespace Platform
