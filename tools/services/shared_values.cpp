/*
 * Creates the random keys and substitution characters that a server and its clients must agree on,
 * keeps them as one JSON row in the store, and uses them to derive passwords and to scramble
 * metadata. Loading comes first, since the encoding methods work only from the loaded fields.
 * Those methods are const, so one loaded set gives the same results throughout. Metadata encoding
 * and decoding mirror each other, and a change to one needs the same change in the other.
 */
#include "tools/services/shared_values.h"

#include "tools/services/crypto.h"
#include "tools/services/store.h"

#include <algorithm>
#include <array>
#include <random>

namespace Services
{

namespace
{

// Sixteen bytes become 32 hex digits, cut 8-4-4-4-12.
std::string RandomUuid()
{
    std::string hex = Hex(RandomBytes(16));
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

std::uint8_t RandomByte()
{
    return static_cast<std::uint8_t>(RandomBytes(1)[0]);
}

} // namespace

// The stored country wins over the argument, which counts only when the row is first made or lacks
// one.
SharedValues SharedValues::LoadOrMake(Transaction& transaction, const std::string& country)
{
    nlohmann::json stored = nlohmann::json::object();
    {
        // The inner scope ends the read statement before the same table is written below.
        Statement read = transaction.Prepare("SELECT value FROM shared WHERE key = 'values'");
        if (read.Step())
        {
            // With exceptions off, damaged text parses to a discarded value, which fails the
            // object test below and is replaced.
            stored = nlohmann::json::parse(read.Text(0), nullptr, false);
        }
    }
    // Only "markers" is tested, so a row that has it is kept as it stands. A field added later
    // needs its own fallback, as the country has.
    if (!stored.is_object() || !stored.contains("markers"))
    {
        // Three of the four characters that a query carries as they are, in a random order.
        std::array<char, 4> safe = {'-', '_', '.', '~'};
        std::mt19937 shuffle(RandomByte());
        std::shuffle(safe.begin(), safe.end(), shuffle);
        stored = {
            {"signing", {{"app.merge", RandomUuid()}, {"app.merge.dev", RandomUuid()}}},
            {"markers", {RandomByte(), RandomByte()}},
            {"scramble",
             {{"offset", RandomByte()},
              {"plus", std::string(1, safe[0])},
              {"slash", std::string(1, safe[1])},
              {"pad", std::string(1, safe[2])}}},
            {"tournament", {{"sandbox", RandomUuid()}, {"release", RandomUuid()}}},
            {"country", country},
        };
        transaction.Prepare("INSERT OR REPLACE INTO shared (key, value) VALUES ('values', ?)")
            .Bind(1, stored.dump())
            .Run();
    }
    SharedValues values;
    values.releaseSigning = stored["signing"]["app.merge"];
    values.sandboxSigning = stored["signing"]["app.merge.dev"];
    values.markerFront = stored["markers"][0];
    values.markerBack = stored["markers"][1];
    values.scrambleOffset = stored["scramble"]["offset"];
    // JSON has no character type, so each substitute is stored as a one-character string.
    values.plus = stored["scramble"]["plus"].get<std::string>()[0];
    values.slash = stored["scramble"]["slash"].get<std::string>()[0];
    values.pad = stored["scramble"]["pad"].get<std::string>()[0];
    values.tournamentSandbox = stored["tournament"]["sandbox"];
    values.tournamentRelease = stored["tournament"]["release"];
    values.country = stored.value("country", country);
    return values;
}

// The key names differ from the stored row's and the country is left out, so this output cannot
// stand in for that row.
nlohmann::json SharedValues::ToJson() const
{
    return {
        {"signing", {{"app.merge", releaseSigning}, {"app.merge.dev", sandboxSigning}}},
        {"password_markers", {markerFront, markerBack}},
        {"metadata_scramble",
         {{"offset", scrambleOffset},
          {"plus", std::string(1, plus)},
          {"slash", std::string(1, slash)},
          {"pad", std::string(1, pad)}}},
        {"tournament_keys", {{"sandbox", tournamentSandbox}, {"release", tournamentRelease}}},
    };
}

std::optional<std::string> SharedValues::Signing(std::string_view app) const
{
    if (app == "app.merge")
    {
        return releaseSigning;
    }
    if (app == "app.merge.dev")
    {
        return sandboxSigning;
    }
    return std::nullopt;
}

// The name is reversed between the two markers, then XORed with the repeating key: "abc" becomes
// front, c, b, a, back, five bytes and so eight Base64 characters.
std::string SharedValues::Password(std::string_view signing, std::string_view name) const
{
    std::string bytes;
    bytes += static_cast<char>(markerFront);
    bytes.append(name.rbegin(), name.rend());
    bytes += static_cast<char>(markerBack);
    // An empty key skips the loop, which also avoids a remainder by zero.
    for (std::size_t i = 0; i < bytes.size() && !signing.empty(); ++i)
    {
        bytes[i] = static_cast<char>(bytes[i] ^ signing[i % signing.size()]);
    }
    return Base64(bytes);
}

std::optional<nlohmann::json> SharedValues::DecodeMetadata(std::string_view text) const
{
    std::string base64(text);
    for (char& c : base64)
    {
        if (c == plus)
        {
            c = '+';
        }
        else if (c == slash)
        {
            c = '/';
        }
        else if (c == pad)
        {
            c = '=';
        }
    }
    std::optional<std::string> bytes = FromBase64(base64);
    if (!bytes)
    {
        return std::nullopt;
    }
    // The mask is the position less the offset, wrapped to a byte: with offset 3, byte 0 takes
    // 0xfd and byte 3 takes 0.
    for (std::size_t i = 0; i < bytes->size(); ++i)
    {
        (*bytes)[i] = static_cast<char>((*bytes)[i] ^ static_cast<char>((i - scrambleOffset) & 0xff));
    }
    nlohmann::json metadata = nlohmann::json::parse(*bytes, nullptr, false);
    if (metadata.is_discarded())
    {
        return std::nullopt;
    }
    return metadata;
}

std::string SharedValues::EncodeMetadata(const nlohmann::json& metadata) const
{
    std::string bytes = metadata.dump();
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<char>(bytes[i] ^ static_cast<char>((i - scrambleOffset) & 0xff));
    }
    std::string text = Base64(bytes);
    for (char& c : text)
    {
        // The three substitutes are distinct and outside the Base64 alphabet, so decoding can
        // reverse the swap without ambiguity.
        c = c == '+' ? plus : c == '/' ? slash : c == '=' ? pad : c;
    }
    return text;
}

} // namespace Services
