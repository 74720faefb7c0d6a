#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Services
{

/// Bytes from the system's random source.
std::string RandomBytes(std::size_t count);
std::string Hex(std::string_view bytes);
std::string Sha256(std::string_view bytes);
/// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
std::string Base64(std::string_view bytes);
/// Standard alphabet with padding; nothing for a text that is not Base64.
std::optional<std::string> FromBase64(std::string_view text);
/// Compares in a time that does not depend on where the texts differ.
bool SameSecret(std::string_view a, std::string_view b);
/// A password's salted, slow digest (PBKDF2 with HMAC-SHA-256), as the store keeps it.
std::string PasswordDigest(std::string_view password, std::string_view salt);
/// A random 128-bit id as 32 hexadecimal digits.
std::string RandomId();

} // namespace Services
