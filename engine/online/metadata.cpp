#include "engine/online/base64.h"
#include "engine/online/player_asset_service.h"
#include "engine/online/services_endpoint.h"

#include <algorithm>

namespace OrvelEngine::Services::Models
{

Metadata& Metadata::Set(std::string_view key, Json value)
{
    entries[std::string(key)] = std::move(value);
    return *this;
}

std::string Metadata::EncodeToString() const
{
    const ServicesEndpoint* endpoint = ServicesEndpoint::Current();
    const ServicesEndpoint values = endpoint != nullptr ? *endpoint : ServicesEndpoint();
    std::string bytes = DumpJson(entries);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        const auto mask = static_cast<std::uint8_t>(static_cast<std::int64_t>(i) - values.scrambleOffset);
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ mask);
    }
    std::string text = Base64Encode(bytes);
    std::ranges::replace(text, '+', values.scramblePlus);
    std::ranges::replace(text, '/', values.scrambleSlash);
    std::ranges::replace(text, '=', values.scramblePad);
    return text;
}

} // namespace OrvelEngine::Services::Models
