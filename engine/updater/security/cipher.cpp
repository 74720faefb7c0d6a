#include "engine/updater/security/cipher.h"

#include "engine/core/logger.h"
#include "platform/text/format.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace OrvelEngine::Security
{
namespace
{

constexpr size_t SaltLength = 8;
constexpr int Iterations = 1000;
constexpr size_t KeyLength = 32;
constexpr size_t VectorLength = 16;

std::mutex defaultSaltMutex;
Cipher::Bytes& DefaultSaltValue()
{
    // Until the setting is read: no secret, only the salt that a short one falls back to.
    static Cipher::Bytes salt(SaltLength, 0);
    return salt;
}

std::span<const std::uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Cipher::Bytes Sha256(std::span<const std::uint8_t> bytes)
{
    Cipher::Bytes digest(SHA256_DIGEST_LENGTH);
    SHA256(bytes.data(), bytes.size(), digest.data());
    return digest;
}

struct ContextFree
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

Cipher::Bytes Run(std::span<const std::uint8_t> input, std::span<const std::uint8_t> passwordBytes,
                  const Cipher::Bytes& salt, bool encrypt)
{
    std::array<std::uint8_t, KeyLength + VectorLength> derived{};
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(passwordBytes.data()), static_cast<int>(passwordBytes.size()),
                          salt.data(), static_cast<int>(salt.size()), Iterations, EVP_sha1(),
                          static_cast<int>(derived.size()), derived.data()) != 1)
    {
        throw std::runtime_error("Cipher: the key cannot be derived");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    Cipher::Bytes output(input.size() + VectorLength);
    int written = 0;
    int last = 0;
    const bool done =
        context &&
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, derived.data(), derived.data() + KeyLength,
                          encrypt ? 1 : 0) == 1 &&
        EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(context.get(), output.data() + written, &last) == 1;
    if (!done)
    {
        throw std::runtime_error(encrypt ? "Cipher: the text cannot be enciphered"
                                         : "Cipher: the text does not decipher with this password and salt");
    }
    output.resize(static_cast<size_t>(written + last));
    return output;
}

} // namespace

std::string ToBase64(std::span<const std::uint8_t> bytes)
{
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text)
{
    if (text.size() % 4 != 0 ||
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") !=
            std::string_view::npos)
    {
        return std::nullopt;
    }
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    if (text.substr(0, text.size() - padding).find('=') != std::string_view::npos)
    {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0)
    {
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(length) - padding);
    return bytes;
}

Cipher::Cipher(std::optional<std::string_view> salt) : Cipher(salt ? AsBytes(*salt) : std::span<const std::uint8_t>())
{
}

Cipher::Cipher(std::span<const std::uint8_t> salt)
{
    if (salt.size() >= SaltLength)
    {
        this->salt.assign(salt.begin(), salt.end());
        return;
    }
    if (!salt.empty())
    {
        EngineLog.Error(Format(
            "Cipher. Incorrect salt length {0}. The salt bytes must be at least 8 bytes. Set default salt bytes.",
            salt.size()));
    }
    this->salt = DefaultSalt();
}

const Cipher::Bytes& Cipher::DefaultSalt()
{
    const std::lock_guard lock(defaultSaltMutex);
    return DefaultSaltValue();
}

bool Cipher::SetDefaultSalt(std::span<const std::uint8_t> salt)
{
    if (salt.size() < SaltLength)
    {
        EngineLog.Error("Cipher. The default salt must be at least 8 bytes.");
        return false;
    }
    const std::lock_guard lock(defaultSaltMutex);
    DefaultSaltValue().assign(salt.begin(), salt.end());
    return true;
}

Cipher::Bytes Cipher::Encrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> passwordBytes) const
{
    return Run(plain, passwordBytes, salt, true);
}

Cipher::Bytes Cipher::Decrypt(std::span<const std::uint8_t> encrypted,
                              std::span<const std::uint8_t> passwordBytes) const
{
    return Run(encrypted, passwordBytes, salt, false);
}

std::optional<std::string> Cipher::Encrypt(std::optional<std::string_view> plainText,
                                           std::optional<std::string_view> password) const
{
    if (!plainText)
    {
        return std::nullopt;
    }
    return ToBase64(Encrypt(AsBytes(*plainText), Sha256(AsBytes(password.value_or("")))));
}

std::optional<std::string> Cipher::Decrypt(std::optional<std::string_view> encryptedText,
                                           std::optional<std::string_view> password) const
{
    if (!encryptedText)
    {
        return std::nullopt;
    }
    const std::optional<Bytes> encrypted = FromBase64(*encryptedText);
    if (!encrypted)
    {
        throw std::runtime_error("Cipher: the text is not Base64");
    }
    const Bytes plain = Decrypt(*encrypted, Sha256(AsBytes(password.value_or(""))));
    return std::string(plain.begin(), plain.end());
}

} // namespace OrvelEngine::Security
