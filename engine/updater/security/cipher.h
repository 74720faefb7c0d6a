#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::Security
{

/// A password-based AES cipher for texts: the key and vector come from the password's SHA-256 and the salt through
/// 1000 rounds of PBKDF2. What it hides with a password kept beside it is obfuscated, not secret.
class Cipher
{
public:
    using Bytes = std::vector<std::uint8_t>;

    /// A salt of fewer than 8 bytes selects the default salt (and one of 1 to 7 bytes logs an error).
    explicit Cipher(std::optional<std::string_view> salt);
    explicit Cipher(std::span<const std::uint8_t> salt);

    /// Base64 of the cipher bytes alone; none for none. No password counts as the empty one.
    std::optional<std::string> Encrypt(std::optional<std::string_view> plainText,
                                       std::optional<std::string_view> password) const;
    /// Throws std::runtime_error for a text that is not Base64 or does not decipher with this password and salt.
    std::optional<std::string> Decrypt(std::optional<std::string_view> encryptedText,
                                       std::optional<std::string_view> password) const;

    /// With the password's bytes already hashed.
    Bytes Encrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> passwordBytes) const;
    Bytes Decrypt(std::span<const std::uint8_t> encrypted, std::span<const std::uint8_t> passwordBytes) const;

    /// The 8 bytes used when no usable salt is given; a setting of the build.
    static const Bytes& DefaultSalt();
    /// Takes the setting's value; fewer than 8 bytes are refused with an error and change nothing.
    static bool SetDefaultSalt(std::span<const std::uint8_t> salt);

    const Bytes& Salt() const { return salt; }

private:
    Bytes salt;
};

/// Standard Base64, padded, and back; decoding gives none for a text that is not Base64.
std::string ToBase64(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);

} // namespace OrvelEngine::Security
