#include "game/store/deeplink.h"

#include "engine/core/logger.h"
#include "engine/online/base64.h"
#include "engine/scripting/lua_app_scripts.h"
#include "game/economy/loot_box_type.h"
#include "platform/json/json.h"
#include "platform/os/settings.h"
#include "platform/text/enum_names.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "platform/types/type.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace Game::Marketing
{

namespace
{

const ConsoleLogger Logger("Deeplink");

std::optional<std::int64_t> ParseInteger(std::string_view text)
{
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return number;
}

/// A value of the game's own configuration, when it is loaded.
template <class T>
std::optional<T> Shipped(std::string_view name)
{
    return OrvelEngine::LuaAppConfig::LuaHelper() ? OrvelEngine::LuaAppConfig::TryGet<T>(name) : std::nullopt;
}

std::optional<std::uint8_t> Mask()
{
    const int mask = Settings::HasKey(Deeplink::MaskSetting) ? Settings::GetInt(Deeplink::MaskSetting, -1)
                                                             : Shipped<int>(Deeplink::MaskConfig).value_or(-1);
    return mask >= 0 && mask <= 255 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(mask)) : std::nullopt;
}

std::optional<std::uint32_t> CheckSeed()
{
    const std::optional<std::int64_t> seed = Settings::HasKey(Deeplink::CheckSeedSetting)
                                                 ? ParseInteger(Settings::GetString(Deeplink::CheckSeedSetting))
                                                 : Shipped<std::int64_t>(Deeplink::CheckSeedConfig);
    return seed && *seed >= 0 && *seed <= 0xFFFFFFFF ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*seed))
                                                     : std::nullopt;
}

/// The chests of a reward's "lootbox" value in one spelling, as a JSON object of counts: each type by its name rather
/// than its number, in order of name, and a type named twice once with the sum of its counts. Any other text is kept
/// as it stands.
std::string ChestsText(const std::string& text)
{
    const Result<Json> chests = ParseJson(text);
    if (!chests || !chests->is_object())
    {
        return text;
    }
    std::map<std::string, std::int64_t> counts;
    for (const auto& [name, count] : chests->items())
    {
        if (!count.is_number_integer())
        {
            return text;
        }
        const std::optional<int> number = Strings::ParseInt(name);
        counts[number ? EnumName(static_cast<Types::LootBoxes::LootBoxType>(*number)) : name] +=
            count.get<std::int64_t>();
    }
    Json spelt = Json::object();
    for (const auto& [type, count] : counts)
    {
        spelt[type] = count;
    }
    return DumpJson(spelt);
}

} // namespace

const std::vector<std::pair<std::string, Deeplink::DeeplinkParams>>& Deeplink::PrefixTypeMap()
{
    static const std::vector<std::pair<std::string, DeeplinkParams>> map = {
        {"sale?", {DeeplinkType::Sale, true}},      {"gift?", {DeeplinkType::Gift, true}},
        {"rpcm?", {DeeplinkType::Rpcm, true}},      {"link?", {DeeplinkType::Uri, false}},
        {"cstm?", {DeeplinkType::Custom, false}},   {"rwrd?", {DeeplinkType::Reward, true}},
        {"rlua?", {DeeplinkType::RemoteLua, true}},
    };
    return map;
}

Deeplink::Deeplink(std::string_view body)
{
    const std::string_view trimmed = Strings::Trim(body);
    if (trimmed.size() != body.size())
    {
        Logger.WarningFormat("Deeplink '{0}' contains unnecessary space(s).", body);
    }
    if (const std::optional<std::string> text = PreprocessString(trimmed); text && !text->empty())
    {
        const auto& map = PrefixTypeMap();
        for (auto entry = map.rbegin(); entry != map.rend(); ++entry)
        {
            const auto& [prefix, params] = *entry;
            if (!text->starts_with(prefix))
            {
                continue;
            }
            type = params.Type;
            const std::string_view rest = std::string_view(*text).substr(prefix.size());
            if (params.HasParameters)
            {
                std::optional<Parameters> parameters = GetParams(rest);
                if (!parameters || !CheckCrc(*text, *parameters))
                {
                    break;
                }
                data = std::move(parameters);
            }
            isValid = true;
            value = rest;
            return;
        }
    }
    Logger.ErrorFormat("Deeplink '{0}' has wrong format!", body);
}

std::optional<std::string> Deeplink::PreprocessString(std::string_view body)
{
    if (body.starts_with("n_"))
    {
        return std::string(body.substr(2));
    }
    if (!body.starts_with("c_"))
    {
        return std::nullopt;
    }
    const std::optional<std::uint8_t> mask = Mask();
    if (!mask)
    {
        Logger.ErrorFormat("Deeplink: Decoding string caught error: {0}", "no mask is set for encoded links");
        return std::nullopt;
    }
    Result<std::string> bytes = Services::Base64Decode(body.substr(2));
    if (!bytes)
    {
        Logger.ErrorFormat("Deeplink: Converting string from Base64 caught error: {0}", bytes.Error());
        return std::nullopt;
    }
    std::string text = std::move(*bytes);
    Scramble(text, *mask);
    // As 7-bit text: what lies above is no character of a link.
    for (char& character : text)
    {
        if (static_cast<unsigned char>(character) > 127)
        {
            character = '?';
        }
    }
    return text;
}

void Deeplink::Scramble(std::string& bytes, std::uint8_t mask)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        const auto key = static_cast<std::uint8_t>(i % 2 == 0 ? mask : ~mask);
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ key);
    }
}

std::optional<Deeplink::Parameters> Deeplink::GetParams(std::string_view text)
{
    Parameters parameters;
    // The names given so far, in lower case: what a link grants is read whatever the case of its names.
    std::set<std::string> names;
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string piece(text.substr(start, end - start));
        start = end + 1;
        if (piece.empty())
        {
            continue;
        }
        // A key and a value of one character or more, with no blank and no "=" in either. Checked by hand rather than
        // by a regular expression, whose matcher recurses once a character: a long link from outside used up the stack.
        const std::size_t equals = piece.find('=');
        const bool pairs = equals != 0 && equals != std::string::npos && equals + 1 < piece.size() &&
                           piece.find('=', equals + 1) == std::string::npos && piece.find(' ') == std::string::npos;
        // A key given twice, in any case, would leave one of its values unread or add the two: such a link is
        // refused.
        if (!pairs || !names.insert(Strings::ToLower(piece.substr(0, equals))).second)
        {
            Logger.Error("Deeplink: Couldn't parse parameters from string!");
            return std::nullopt;
        }
        parameters.insert({piece.substr(0, equals), piece.substr(equals + 1)});
    }
    if (parameters.empty())
    {
        Logger.Error("Deeplink: Couldn't parse parameters from string!");
        return std::nullopt;
    }
    return parameters;
}

std::string Deeplink::Sign(const std::string& text)
{
    const std::optional<std::uint32_t> seed = CheckSeed();
    if (!seed)
    {
        return "";
    }
    // The check value is read back as a signed 32-bit number, so a text whose value is 2^31 or more cannot be signed:
    // its maker changes the text (another parameter, say) rather than hand out a link that is always refused.
    const std::uint32_t check = CheckValue(text, *seed);
    return check <= static_cast<std::uint32_t>(INT32_MAX) ? "n_" + text + "&crc=" + std::to_string(check) : "";
}

void Deeplink::Describe(Platform::Type<Deeplink>& type)
{
    type.StaticMethod("Sign", &Deeplink::Sign);
}

std::uint32_t Deeplink::CheckValue(std::string_view text, std::uint32_t seed)
{
    // Over the UTF-16 units of the text, as link makers count them: for ASCII text, its bytes.
    std::uint32_t accumulator = seed;
    std::uint32_t position = 0;
    Utf8::ForEachUtf16Unit(text, [&](char16_t unit) { accumulator ^= position++ + static_cast<std::uint32_t>(unit); });
    return accumulator;
}

bool Deeplink::CheckCrc(std::string_view text, Parameters& parameters)
{
    const std::string lower = Strings::ToLower(text);
    const std::size_t marker = lower.find("&crc=");
    if (marker == std::string::npos)
    {
        return true;
    }
    const auto found = parameters.find("crc");
    const std::optional<std::int64_t> parsed = found != parameters.end() ? ParseInteger(found->second) : std::nullopt;
    if (!parsed || *parsed < INT32_MIN || *parsed > INT32_MAX)
    {
        Logger.Error("Deeplink: parsing crc value has failed!");
        return false;
    }
    const std::optional<std::uint32_t> seed = CheckSeed();
    if (!seed || static_cast<std::int64_t>(CheckValue(text.substr(0, marker), *seed)) != *parsed)
    {
        Logger.Error("Deeplink: wrong crc!");
        return false;
    }
    parameters.erase("crc");
    // Parameters after the check value are not covered by it: such a link parses, but may grant nothing.
    const std::string_view after = text.substr(marker + 5);
    const std::size_t next = after.find('&');
    if (next == std::string_view::npos || after.find_first_not_of('&', next) == std::string_view::npos)
    {
        checkedValue = static_cast<std::uint32_t>(*parsed);
        checkedText = std::string(text.substr(0, marker));
    }
    return true;
}

std::string Deeplink::GrantText() const
{
    const auto& map = PrefixTypeMap();
    const auto entry = std::ranges::find(map, type, [](const auto& pair) { return pair.second.Type; });
    if (!isValid || !data || entry == map.end())
    {
        return "";
    }
    std::vector<std::pair<std::string, std::string>> pieces;
    for (const auto& [key, entryValue] : *data)
    {
        const std::string name = Strings::ToLower(key);
        std::string spelt = name == "lootbox" ? ChestsText(entryValue) : entryValue;
        if (const std::optional<int> number = Strings::ParseInt(entryValue))
        {
            spelt = std::to_string(*number);
        }
        pieces.emplace_back(name, std::move(spelt));
    }
    std::ranges::sort(pieces);
    std::string text = entry->first;
    for (const auto& [key, entryValue] : pieces)
    {
        text += (text.size() > entry->first.size() ? "&" : "") + key + "=" + entryValue;
    }
    return text;
}

Deeplink::Parameters Deeplink::GetData(std::initializer_list<std::string_view> keys) const
{
    Parameters result;
    if (!data)
    {
        return result;
    }
    for (const auto& [key, entry] : *data)
    {
        if (std::ranges::find(keys, std::string_view(key)) == keys.end())
        {
            result.insert({key, entry});
        }
    }
    return result;
}

} // namespace Game::Marketing
