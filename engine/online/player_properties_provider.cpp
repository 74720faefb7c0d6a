#include "engine/online/player_properties_provider.h"

#include "engine/core/net/reachability.h"
#include "engine/online/services_endpoint.h"
#include "platform/core/console.h"
#include "platform/json/json.h"
#include "platform/net/http.h"
#include "platform/types/type.h"

namespace OrvelEngine::Social
{
namespace
{

constexpr double LookupTimeoutSeconds = 30;
/// A city, a country and its code.
constexpr std::int64_t LongestAnswerBytes = 4 * 1024;

std::optional<std::string> SafeGetString(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
    {
        return std::nullopt;
    }
    return found->get<std::string>();
}

void AddToDictionaryIfValueExist(std::map<std::string, std::string>& map, const char* key,
                                 const std::optional<std::string>& value)
{
    if (value && !value->empty())
    {
        map.emplace(key, *value);
    }
}

} // namespace

void PlayerPropertiesProvider::Describe(Type<PlayerPropertiesProvider>& type)
{
    type.Base<IPlayerPropertiesProvider>().Constructor<>().Method("FetchLocation",
                                                                  &PlayerPropertiesProvider::StartFetchLocation);
}

PlayerPropertiesProvider::PlayerPropertiesProvider(std::string lookupUrl) : lookupUrl(std::move(lookupUrl)) {}

void PlayerPropertiesProvider::StartFetchLocation()
{
    StartRoutine(this, FetchLocation());
}

Routine<> PlayerPropertiesProvider::FetchLocation()
{
    std::string url = lookupUrl;
    if (const Services::ServicesEndpoint* endpoint = Services::ServicesEndpoint::Current(); url.empty() && endpoint)
    {
        url = endpoint->base + "/geo/json/";
    }
    if (fetchFlag || url.empty() || !Utils::IsNetworkReachable())
    {
        co_return;
    }
    HttpRequest request;
    request.url = std::move(url);
    request.timeout = LookupTimeoutSeconds;
    request.maxBodyBytes = LongestAnswerBytes;
    request.headers = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
    const HttpResponse answer = co_await Http::Send(std::move(request));
    if (answer.IsConnectionError() || answer.status != 200)
    {
        Console::Log("PlayerPropertiesProvider : " + answer.error);
        co_return;
    }
    const Result<Json> json = ParseJson(answer.body);
    if (json && json->is_null())
    {
        Console::Error("PlayerPropertiesProvider [ERROR]: Response JSON is null.");
        co_return;
    }
    if (!json || !json->is_object())
    {
        Console::Error("PlayerPropertiesProvider [ERROR]: Response is no JSON object.");
        co_return;
    }
    city = SafeGetString(*json, "city");
    country = SafeGetString(*json, "country_name");
    countryCode = SafeGetString(*json, "country_code");
    fetchFlag = true;
}

std::map<std::string, std::string> PlayerPropertiesProvider::ToDictionary() const
{
    std::map<std::string, std::string> map;
    AddToDictionaryIfValueExist(map, "locale", locale);
    AddToDictionaryIfValueExist(map, "city", city);
    AddToDictionaryIfValueExist(map, "country", country);
    AddToDictionaryIfValueExist(map, "country_code", countryCode);
    return map;
}

} // namespace OrvelEngine::Social
