#include "platform/services/remote_config_source.h"

#include "platform/core/console.h"
#include "platform/json/json.h"
#include "platform/net/http.h"
#include "platform/os/settings.h"
#include "platform/text/maps.h"
#include "platform/time/clock.h"

#include <set>
#include <utility>

namespace Platform
{
namespace
{
/// A few values for each feature that the game tunes from afar.
constexpr int64_t LongestAnswerBytes = 256 * 1024;
/// The member that marks the service's error body; no configuration key has this name.
constexpr const char* ErrorMember = "error";
} // namespace

Result<IRemoteConfigSource::Values> HttpRemoteConfigSource::ParseValues(std::string_view text)
{
    const Result<Json> json = ParseJson(text);
    if (!json || !json->is_object())
    {
        return Failure{json ? "The answer is not a JSON object" : json.Error()};
    }
    IRemoteConfigSource::Values values;
    for (const auto& [key, value] : json->items())
    {
        if (!value.is_null())
        {
            values.emplace(key, value.is_string() ? value.get<std::string>() : DumpJson(value));
        }
    }
    return values;
}

HttpRemoteConfigSource::HttpRemoteConfigSource(double timeoutSeconds, std::string fallbackAddress)
    : address(Settings::GetString(AddressKey)), timeoutSeconds(timeoutSeconds)
{
    if (address.empty())
    {
        address = std::move(fallbackAddress);
    }
    if (!address.empty())
    {
        active = ParseValues(Settings::GetString(ActiveValuesKey)).ValueOr({});
    }
}

Routine<bool> HttpRemoteConfigSource::SetDefaults(Values values)
{
    defaults = std::move(values);
    co_return true;
}

Routine<bool> HttpRemoteConfigSource::FetchAndActivate()
{
    if (address.empty())
    {
        co_return false;
    }
    HttpRequest request;
    request.url = address;
    request.timeout = timeoutSeconds;
    request.maxBodyBytes = LongestAnswerBytes;
    const HttpResponse response = co_await Http::Send(std::move(request));

    Result<Values> fetched = response.Succeeded() ? ParseValues(response.body) : Failure{response.error};
    if (fetched && fetched->contains(ErrorMember))
    {
        // The service's error body under a success status: taken as values, it would put the defaults in place of
        // the configuration in force, at this start and the later ones, until a fetch succeeds again.
        fetched = Failure{"The service answered an error"};
    }
    if (!fetched)
    {
        fetchStatus = LastFetchStatus::Failure;
        Console::Warning("RemoteConfig: Can't fetch values. " + fetched.Error());
        co_return false;
    }
    fetchStatus = LastFetchStatus::Success;
    fetchTime = Clock::UtcNow();
    if (*fetched == active)
    {
        co_return false;
    }
    active = std::move(*fetched);
    Settings::SetString(ActiveValuesKey, response.body);
    Settings::Flush();
    co_return true;
}

std::string HttpRemoteConfigSource::GetValue(std::string_view key) const
{
    const std::string* value = FindValue(active.contains(key) ? active : defaults, key);
    return value != nullptr ? *value : std::string();
}

std::vector<std::string> HttpRemoteConfigSource::GetKeysByPrefix(std::string_view prefix) const
{
    std::set<std::string> keys;
    for (const Values* values : {&defaults, &active})
    {
        for (const auto& [key, value] : *values)
        {
            if (key.starts_with(prefix))
            {
                keys.insert(key);
            }
        }
    }
    return {keys.begin(), keys.end()};
}

} // namespace Platform
