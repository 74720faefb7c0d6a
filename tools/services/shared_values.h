#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Services
{

class Transaction;

/// The values the services share with the game. Made at random on the store's first start and kept there.
struct SharedValues
{
    std::string releaseSigning; ///< signs the passwords of "app.merge"
    std::string sandboxSigning; ///< signs the passwords of "app.merge.dev"
    std::uint8_t markerFront = 0;
    std::uint8_t markerBack = 0;
    std::uint8_t scrambleOffset = 0;
    char plus = '-';
    char slash = '_';
    char pad = '.';
    std::string tournamentSandbox;
    std::string tournamentRelease;
    /// The home country's two-letter code.
    std::string country;

    /// Reads them from the store, making the missing ones. `country` is the region to keep when there is none.
    static SharedValues LoadOrMake(Transaction& transaction, const std::string& country);
    /// The client file's shared members.
    nlohmann::json ToJson() const;

    /// The signing value of an application id; nothing for an unknown one.
    std::optional<std::string> Signing(std::string_view app) const;
    /// The password the game derives for an account name: the name's bytes reversed between the two markers,
    /// combined with the signing value, in Base64.
    std::string Password(std::string_view signing, std::string_view name) const;
    /// Reverses the game's metadata encoding. Nothing for a text that does not decode to JSON.
    std::optional<nlohmann::json> DecodeMetadata(std::string_view text) const;
    /// The game's metadata encoding, for tests and tools.
    std::string EncodeMetadata(const nlohmann::json& metadata) const;
};

} // namespace Services
