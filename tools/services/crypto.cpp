/*
 * Wraps OpenSSL for random bytes, digests, Base64 and secret comparison, with std::string as the
 * container for raw bytes as well as text. Failures of the random source or a digest throw, while
 * malformed Base64 input yields an empty optional.
 */
#include "tools/services/crypto.h"

#include <cctype>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace Services
{

std::string RandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    // RAND_bytes reports success as 1 only, and its length is an int, so count must fit in one.
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
    {
        throw std::runtime_error("The system's random source failed");
    }
    return bytes;
}

std::string Hex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Unsigned bytes keep the shift from giving a negative index. Byte 0xA7 gives "a7".
    for (unsigned char byte : bytes)
    {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

namespace
{

std::string Digest(const EVP_MD* kind, std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, kind, nullptr) != 1)
    {
        throw std::runtime_error("A digest failed");
    }
    // The explicit size keeps zero bytes inside the digest.
    return std::string(reinterpret_cast<const char*>(digest), size);
}

} // namespace

// Returns 32 raw bytes, not hex, unlike Md5Hex.
std::string Sha256(std::string_view bytes)
{
    return Digest(EVP_sha256(), bytes);
}

std::string Md5Hex(std::string_view bytes)
{
    return Hex(Digest(EVP_md5(), bytes));
}

std::string Base64(std::string_view bytes)
{
    // Four characters per started group of three bytes: 4 bytes give 4 * (6 / 3) = 8. The encoder
    // also writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text)
{
    if (text.size() % 4 != 0)
    {
        return std::nullopt;
    }
    // EVP_DecodeBlock tolerates surrounding whitespace, so the strict alphabet is enforced here
    // first.
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        // "=" may stand only in the last two places, and in the last but one only when another
        // follows: "QQ==" passes, "Q=Q=" doesn't.
        bool padding = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && !padding)
        {
            return std::nullopt;
        }
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0)
    {
        return std::nullopt;
    }
    // The block decoder counts the padding as bytes.
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    // "QUI=" decodes to 3 bytes, less 1 for padding, leaving "AB".
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

bool SameSecret(std::string_view a, std::string_view b)
{
    // Equal sizes are needed before CRYPTO_memcmp reads a.size() bytes from both; its running time
    // doesn't depend on where they differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// 16 random bytes become 32 hex characters.
std::string RandomId()
{
    return Hex(RandomBytes(16));
}

std::string PasswordDigest(std::string_view password, std::string_view salt)
{
    // The round count shapes the result, so changing it makes digests computed earlier stop
    // matching.
    constexpr int rounds = 20000;
    unsigned char digest[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), rounds,
                          EVP_sha256(), sizeof(digest), digest) != 1)
    {
        throw std::runtime_error("A password digest failed");
    }
    return std::string(reinterpret_cast<const char*>(digest), sizeof(digest));
}

} // namespace Services
