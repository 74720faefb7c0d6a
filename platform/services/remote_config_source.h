#pragma once

#include "platform/core/object.h"
#include "platform/routines/routine.h"
#include "platform/time/date_time.h"
#include "platform/types/result.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

enum class LastFetchStatus
{
    /// Nothing has been fetched in this run.
    Pending,
    Success,
    Failure,
};

/// Values that the operator tunes from afar, as texts by key.
class IRemoteConfigSource : public virtual Object
{
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    /// What a key answers while it has no remote value. Gives whether they were taken.
    virtual Routine<bool> SetDefaults(Values defaults) = 0;

    /// True when values that differ from the active ones were fetched, and are now active.
    virtual Routine<bool> FetchAndActivate() = 0;

    /// Empty for a key that has neither a remote value nor a default.
    virtual std::string GetValue(std::string_view key) const = 0;
    virtual std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const = 0;

    virtual LastFetchStatus FetchStatus() const = 0;
    /// When the last successful fetch of this run ended.
    virtual DateTime FetchTime() const = 0;
};

/// Fetches one JSON object from the address in the settings; a member that is no text counts as its JSON. The values
/// last fetched are kept in the settings, so that a start without a connection does not fall back to the defaults.
/// With no address there are no remote values.
class HttpRemoteConfigSource final : public IRemoteConfigSource
{
public:
    static constexpr const char* AddressKey = "RemoteConfig.Url";
    static constexpr const char* ActiveValuesKey = "RemoteConfig.ActiveValues";

    /// Start-up waits for the fetch, so a silent server is soon given up.
    static constexpr double DefaultTimeoutSeconds = 2;

    /// `fallbackAddress` serves when the settings name no address.
    explicit HttpRemoteConfigSource(double timeoutSeconds = DefaultTimeoutSeconds, std::string fallbackAddress = {});

    Routine<bool> SetDefaults(Values values) override;
    Routine<bool> FetchAndActivate() override;
    std::string GetValue(std::string_view key) const override;
    std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const override;
    LastFetchStatus FetchStatus() const override { return fetchStatus; }
    DateTime FetchTime() const override { return fetchTime; }

    /// The values of the server's answer: a JSON object whose null members count as absent.
    static Result<Values> ParseValues(std::string_view text);

private:
    std::string address;
    double timeoutSeconds;
    Values defaults;
    Values active;
    LastFetchStatus fetchStatus = LastFetchStatus::Pending;
    DateTime fetchTime;
};

} // namespace Platform
