#include "engine/updater/security/cloud_front_security_provider.h"

#include "engine/core/logger.h"
#include "engine/updater/security/cipher.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace OrvelEngine::Security
{
namespace
{

template <auto Free>
struct Freer
{
    void operator()(auto* pointer) const { Free(pointer); }
};
using Number = std::unique_ptr<BIGNUM, Freer<BN_clear_free>>;
using ParamBuilder = std::unique_ptr<OSSL_PARAM_BLD, Freer<OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, Freer<OSSL_PARAM_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Freer<EVP_PKEY_CTX_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, Freer<EVP_MD_CTX_free>>;

constexpr std::int64_t TicksPerSecond = 10'000'000;

/// The Base64 text of one element of the key's XML form.
std::string Element(std::string_view xml, std::string_view name)
{
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const size_t start = xml.find(open);
    const size_t end = start == std::string_view::npos ? start : xml.find(close, start);
    if (end == std::string_view::npos)
    {
        throw std::runtime_error("The private key has no " + std::string(name));
    }
    std::string text(xml.substr(start + open.size(), end - start - open.size()));
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    return text;
}

Number ElementNumber(std::string_view xml, std::string_view name)
{
    const std::optional<std::vector<std::uint8_t>> bytes = FromBase64(Element(xml, name));
    if (!bytes || bytes->empty())
    {
        throw std::runtime_error("The private key's " + std::string(name) + " is not Base64");
    }
    return Number(BN_bin2bn(bytes->data(), static_cast<int>(bytes->size()), nullptr));
}

EVP_PKEY* ReadXmlKey(std::string_view xml)
{
    const std::array<std::pair<const char*, const char*>, 8> parts = {{
        {"Modulus", OSSL_PKEY_PARAM_RSA_N},
        {"Exponent", OSSL_PKEY_PARAM_RSA_E},
        {"D", OSSL_PKEY_PARAM_RSA_D},
        {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
        {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},
        {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
        {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2},
        {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1},
    }};
    std::vector<Number> numbers;
    const ParamBuilder builder(OSSL_PARAM_BLD_new());
    for (const auto& [element, param] : parts)
    {
        numbers.push_back(ElementNumber(xml, element));
        OSSL_PARAM_BLD_push_BN(builder.get(), param, numbers.back().get());
    }
    const Params params(OSSL_PARAM_BLD_to_param(builder.get()));
    const KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_KEYPAIR, params.get()) != 1)
    {
        throw std::runtime_error("The private key cannot be read");
    }
    return key;
}

std::span<const std::uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

struct CloudFrontSecurityProvider::Key
{
    explicit Key(EVP_PKEY* key) : key(key) {}
    ~Key() { EVP_PKEY_free(key); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    EVP_PKEY* key;
};

CloudFrontSecurityProvider::CloudFrontSecurityProvider(std::string serverUrl, std::string domainId,
                                                       std::optional<std::string> keyId,
                                                       std::optional<std::string> privateKey)
    : serverUrl(std::move(serverUrl)), domainId(std::move(domainId))
{
    if (!keyId)
    {
        return;
    }
    const std::optional<std::vector<std::uint8_t>> idBytes = FromBase64(*keyId);
    if (!idBytes)
    {
        throw std::runtime_error("The key pair id is not Base64");
    }
    const std::string id(idBytes->begin(), idBytes->end());
    const std::optional<std::string> xml = Cipher(id).Decrypt(privateKey, id);
    if (!xml)
    {
        throw std::runtime_error("A key pair id needs its private key");
    }
    key = std::make_unique<Key>(ReadXmlKey(*xml));
    privateKeyId = id;
}

CloudFrontSecurityProvider::~CloudFrontSecurityProvider() = default;

std::string CloudFrontSecurityProvider::GetUrl(std::string_view pathToResource) const
{
    return GenerateUrl(pathToResource);
}

std::string CloudFrontSecurityProvider::GenerateUrl(std::string_view pathToResource) const
{
    return serverUrl + "/" + std::string(pathToResource);
}

std::optional<std::string> CloudFrontSecurityProvider::GetSignedUrl(std::string_view pathToResource,
                                                                    int expirationTime) const
{
    if (!key)
    {
        return std::nullopt;
    }
    if (expirationTime <= 0)
    {
        EngineLog.Error("CloudFrontSecurityProvider. Incorrect expiration time. " + std::to_string(expirationTime));
        return std::nullopt;
    }
    return GetSignedUrl(pathToResource, Clock::UtcNow() + TimeSpan::FromMinutes(expirationTime));
}

std::optional<std::string> CloudFrontSecurityProvider::GetSignedUrl(std::string_view pathToResource,
                                                                    const DateTime& expiry) const
{
    if (!key)
    {
        return std::nullopt;
    }
    if (expiry.Kind() != DateTimeKind::Utc)
    {
        EngineLog.Error("CloudFrontSecurityProvider. Incorrect expiration date time. Required UTC date time.");
        return std::nullopt;
    }
    const std::string url = GetUrl(pathToResource);
    return GetSignedUrl(pathToResource, GeneratePolicyWithUrl(url, expiry));
}

std::string CloudFrontSecurityProvider::GetSignedUrl(std::string_view pathToResource,
                                                     const std::optional<std::string>& policy) const
{
    return GetUrl(pathToResource) + "?" + policy.value_or("");
}

std::optional<std::string> CloudFrontSecurityProvider::GeneratePolicy(std::string_view pathToResourceGroup,
                                                                      int expirationTime) const
{
    if (expirationTime <= 0)
    {
        EngineLog.Error("CloudFrontSecurityProvider. Incorrect expiration time. " + std::to_string(expirationTime));
        return std::nullopt;
    }
    return GeneratePolicy(pathToResourceGroup, Clock::UtcNow() + TimeSpan::FromMinutes(expirationTime));
}

std::optional<std::string> CloudFrontSecurityProvider::GeneratePolicy(std::string_view pathToResourceGroup,
                                                                      const DateTime& expiry) const
{
    return GeneratePolicyWithUrl(GetUrl(pathToResourceGroup), expiry);
}

std::optional<std::string> CloudFrontSecurityProvider::GeneratePolicyWithUrl(std::string_view url,
                                                                             const DateTime& expiry) const
{
    if (!key)
    {
        return std::nullopt;
    }
    const std::int64_t seconds = (expiry.Ticks() - DateTime::UnixEpochTicks) / TicksPerSecond;
    const std::string policy = "{\"Statement\":[{\"Resource\":\"" + std::string(url) +
                               "\",\"Condition\":{\"DateLessThan\":{\"AWS:EpochTime\":" + std::to_string(seconds) +
                               "}}}]}";
    std::vector<std::uint8_t> signature;
    {
        const std::lock_guard lock(signing);
        const DigestContext context(EVP_MD_CTX_new());
        size_t length = 0;
        if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key->key) != 1 ||
            EVP_DigestSign(context.get(), nullptr, &length, AsBytes(policy).data(), policy.size()) != 1)
        {
            EngineLog.Error("CloudFrontSecurityProvider. The policy cannot be signed.");
            return std::nullopt;
        }
        signature.resize(length);
        if (EVP_DigestSign(context.get(), signature.data(), &length, AsBytes(policy).data(), policy.size()) != 1)
        {
            EngineLog.Error("CloudFrontSecurityProvider. The policy cannot be signed.");
            return std::nullopt;
        }
        signature.resize(length);
    }
    return "Policy=" + UrlSafe(ToBase64(AsBytes(policy))) + "&Signature=" + UrlSafe(ToBase64(signature)) +
           "&Key-Pair-Id=" + privateKeyId.value_or("");
}

std::string CloudFrontSecurityProvider::UrlSafe(std::string_view base64)
{
    std::string text(base64);
    for (char& c : text)
    {
        c = c == '+' ? '-' : c == '=' ? '_' : c == '/' ? '~' : c;
    }
    return text;
}

} // namespace OrvelEngine::Security
