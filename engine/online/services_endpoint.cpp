/*
 * Reads the client file's JSON into a ServicesEndpoint and holds one such value for the whole
 * process. UseClientFile calls Load, which passes the file's text to Parse, and stores the outcome
 * through SetCurrent; other code then looks it up with Current. A required entry that is missing
 * or malformed makes Parse return a Failure, while optional entries are left empty.
 */
#include "engine/online/services_endpoint.h"

#include "platform/core/console.h"
#include "platform/json/json.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/text/format.h"

#include <mutex>

namespace OrvelEngine::Services
{
namespace
{

// Guards `current`. It is not recursive, so no function may call Current or SetCurrent while
// holding it.
std::mutex currentMutex;
std::optional<ServicesEndpoint> current;

// Throws for a missing member too; Parse catches it and turns it into a Failure. The size is
// counted in bytes, so a character that UTF-8 writes in two or more bytes is refused.
char SingleCharacter(const Json& object, const char* name)
{
    const Json* member = FindJsonMember(object, name);
    if (member == nullptr || !member->is_string() || member->get_ref<const std::string&>().size() != 1)
    {
        throw std::runtime_error(Format("\"{0}\" is not one character", name));
    }
    return member->get_ref<const std::string&>()[0];
}

// Takes whole numbers from 0 to 255: 255 passes, while 256, -1 and 3.0 throw. The range is checked
// before the cast, which would otherwise wrap 256 to 0.
std::uint8_t Byte(const Json& value, const char* name)
{
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 255)
    {
        throw std::runtime_error(Format("\"{0}\" is not a byte", name));
    }
    return static_cast<std::uint8_t>(value.get<std::int64_t>());
}

// For optional entries: a missing member and one of another type both read as an empty string,
// without an error.
std::string Text(const Json& object, const char* name)
{
    const Json* member = FindJsonMember(object, name);
    return member != nullptr && member->is_string() ? member->get<std::string>() : std::string();
}

} // namespace

// An unknown application id gives an empty string, and the lookup adds no entry to the map.
std::string ServicesEndpoint::Signing(const std::string& appName) const
{
    const auto found = signing.find(appName);
    return found != signing.end() ? found->second : std::string();
}

Result<ServicesEndpoint> ServicesEndpoint::Parse(const std::string& text)
{
    const Result<Json> json = ParseJson(text);
    if (!json || !json->is_object())
    {
        return Failure{"The services' client file is no JSON object"};
    }
    try
    {
        ServicesEndpoint endpoint;
        endpoint.base = Text(*json, "base");
        while (endpoint.base.ends_with('/'))
        {
            endpoint.base.pop_back();
        }
        if (!endpoint.base.starts_with("http://") && !endpoint.base.starts_with("https://"))
        {
            return Failure{"The services' client file has no base address"};
        }
        // Each key is paired with the field it fills, so both addresses get the same trimming. A
        // missing or non-string entry leaves its field empty.
        for (const auto& [key, url] : {std::pair{"error_log", &endpoint.errorLogUrl}, {"reports", &endpoint.reportUrl}})
        {
            if (const Json* member = FindJsonMember(*json, key); member != nullptr && member->is_string())
            {
                *url = member->get<std::string>();
                while (url->ends_with('/'))
                {
                    url->pop_back();
                }
            }
        }
        if (const Json* signing = FindJsonMember(*json, "signing"); signing != nullptr && signing->is_object())
        {
            for (const auto& [app, value] : signing->items())
            {
                // An entry that is not a string is skipped and does not fail the file.
                if (value.is_string())
                {
                    endpoint.signing[app] = value.get<std::string>();
                }
            }
        }
        const Json* markers = FindJsonMember(*json, "password_markers");
        if (markers == nullptr || !markers->is_array() || markers->size() != 2)
        {
            return Failure{"The services' client file has no password markers"};
        }
        endpoint.passwordMarkers = {Byte((*markers)[0], "password_markers"), Byte((*markers)[1], "password_markers")};
        // The offset's presence is tested here because the lookup below is dereferenced at once.
        // The three replacement characters are required as well: SingleCharacter throws without
        // them, so the defaults in the struct never stand in for a missing entry.
        const Json* scramble = FindJsonMember(*json, "metadata_scramble");
        if (scramble == nullptr || !scramble->is_object() || FindJsonMember(*scramble, "offset") == nullptr)
        {
            return Failure{"The services' client file has no metadata scramble"};
        }
        endpoint.scrambleOffset = Byte(*FindJsonMember(*scramble, "offset"), "offset");
        endpoint.scramblePlus = SingleCharacter(*scramble, "plus");
        endpoint.scrambleSlash = SingleCharacter(*scramble, "slash");
        endpoint.scramblePad = SingleCharacter(*scramble, "pad");
        if (const Json* keys = FindJsonMember(*json, "tournament_keys"); keys != nullptr && keys->is_object())
        {
            endpoint.tournamentSandboxKey = Text(*keys, "sandbox");
            endpoint.tournamentReleaseKey = Text(*keys, "release");
        }
        return endpoint;
    }
    catch (const std::exception& error)
    {
        return Failure{Format("The services' client file is malformed: {0}", error.what())};
    }
}

Result<ServicesEndpoint> ServicesEndpoint::Load(const std::filesystem::path& file)
{
    const Result<std::string> text = Files::ReadText(file.string());
    if (!text)
    {
        return Failure{text.Error()};
    }
    return Parse(*text);
}

// The lock covers the lookup only, and the pointer leads to the stored value, not to a copy.
// SetCurrent replaces that value, so look it up again rather than keep the pointer.
const ServicesEndpoint* ServicesEndpoint::Current()
{
    const std::lock_guard lock(currentMutex);
    return current ? &*current : nullptr;
}

void ServicesEndpoint::SetCurrent(std::optional<ServicesEndpoint> endpoint)
{
    {
        // The inner scope releases the mutex before Current locks it again below; holding it
        // through that call would deadlock.
        const std::lock_guard lock(currentMutex);
        current = std::move(endpoint);
    }
    Device::CountLoopback(Current() != nullptr);
}

void ServicesEndpoint::UseClientFile(const std::filesystem::path& file)
{
    if (file.empty())
    {
        SetCurrent(std::nullopt);
        return;
    }
    Result<ServicesEndpoint> endpoint = Load(file);
    if (!endpoint)
    {
        Console::Error("The game services' client file is unusable, so the game plays offline: " + endpoint.Error());
    }
    // A failed load also clears an endpoint set earlier, so the run does not go on with old
    // values.
    SetCurrent(endpoint ? std::optional(std::move(*endpoint)) : std::nullopt);
}

} // namespace OrvelEngine::Services
