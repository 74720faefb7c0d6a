#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/text/maps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Marketing
{

/// One link of the game's own grammar, without its "mg://" scheme: "n_" and the text, or "c_" and the text
/// scrambled and in Base64; then a type prefix such as "gift?"; then, for most types, "key=value" pairs joined by
/// "&", of which "crc" may check the text before it. Parsed at once; a link that does not parse is logged and invalid.
class Deeplink
{
public:
    enum class DeeplinkType : std::int32_t
    {
        Unknown = 0,
        Sale = 1,
        Gift = 2,
        Rpcm = 3,
        Uri = 4,
        Custom = 5,
        Reward = 6,
        RemoteLua = 7,
    };

    struct DeeplinkParams
    {
        DeeplinkType Type = DeeplinkType::Unknown;
        bool HasParameters = false;
    };

    using Parameters = OrderedMap<std::string, std::string>;

    /// The one-byte mask of "c_" links and the 32-bit seed of the check value, both shared with whoever makes the
    /// links. The game ships them as the globals "deeplink_mask" and "deeplink_check_seed" of
    /// "_configs/app_config.lua"; the settings of these names, when set, take their place. Without either, "c_" links
    /// and links with a check value are refused.
    static constexpr const char* MaskSetting = "DeeplinkMask";
    static constexpr const char* CheckSeedSetting = "DeeplinkCheckSeed";
    static constexpr const char* MaskConfig = "deeplink_mask";
    static constexpr const char* CheckSeedConfig = "deeplink_check_seed";

    static const std::vector<std::pair<std::string, DeeplinkParams>>& PrefixTypeMap();

    explicit Deeplink(std::string_view body);

    static void Describe(Platform::Type<Deeplink>& type);

    DeeplinkType Type() const { return type; }
    /// The text after the type prefix, with any "&crc=" part.
    const std::string& Value() const { return value; }
    bool IsValid() const { return isValid; }
    /// The parameters without "crc"; none for the types without parameters.
    const std::optional<Parameters>& Data() const { return data; }

    /// The check value, when the link carried a valid one that covers all of its parameters; none otherwise. Only
    /// such a link may grant anything.
    const std::optional<std::uint32_t>& CheckedValue() const { return checkedValue; }
    /// The decoded text that the check value covers, type prefix included; empty without one.
    const std::string& CheckedText() const { return checkedText; }
    /// What the link grants, one text for all its spellings: its type prefix, then its parameters as "name=value"
    /// joined by "&", names lower-cased, integers as the numbers they read as, chests by their types' names, in order
    /// of name and value. Empty for an invalid link or one without parameters.
    std::string GrantText() const;

    /// All parameters but `keys`.
    Parameters GetData(std::initializer_list<std::string_view> keys) const;

    /// A plain body of `text` (a type prefix and its parameters) with its check value under the configured seed, as a
    /// link maker writes it; empty without a seed, or when the check value is 2^31 or more, which no link can carry.
    static std::string Sign(const std::string& text);
    /// The check value of a decoded text, as link makers compute it over its UTF-16 units.
    static std::uint32_t CheckValue(std::string_view text, std::uint32_t seed);
    /// The scrambling of "c_" links; applying it twice gives the bytes back.
    static void Scramble(std::string& bytes, std::uint8_t mask);

private:
    static std::optional<std::string> PreprocessString(std::string_view body);
    static std::optional<Parameters> GetParams(std::string_view text);
    bool CheckCrc(std::string_view text, Parameters& parameters);

    DeeplinkType type = DeeplinkType::Unknown;
    std::string value;
    bool isValid = false;
    std::optional<Parameters> data;
    std::optional<std::uint32_t> checkedValue;
    std::string checkedText;
};

} // namespace Game::Marketing
