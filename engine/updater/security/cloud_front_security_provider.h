#pragma once

#include "platform/time/date_time.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace OrvelEngine::Security
{

/// Builds the addresses of the content server and signs them with a custom access policy: a statement that names
/// the address (or a group of them, ending in "/*") and the time it expires, signed with RSA and SHA-1. Without a key
/// nothing is signed.
class CloudFrontSecurityProvider
{
public:
    /// The object identifier of SHA-1.
    static constexpr std::string_view Sha1Oid = "1.3.14.3.2.26";

    /// `serverUrl` is the content server's address, which paths follow after a "/". `privateKeyId` is Base64 of
    /// the key pair id, which also deciphers `privateKey`: an RSA key in its XML key-value form, enciphered with
    /// Cipher. Throws std::runtime_error for a key that does not decipher or cannot be read.
    CloudFrontSecurityProvider(std::string serverUrl, std::string domainId,
                               std::optional<std::string> privateKeyId = std::nullopt,
                               std::optional<std::string> privateKey = std::nullopt);
    ~CloudFrontSecurityProvider();
    CloudFrontSecurityProvider(const CloudFrontSecurityProvider&) = delete;
    CloudFrontSecurityProvider& operator=(const CloudFrontSecurityProvider&) = delete;

    bool IsSigningEnabled() const { return key != nullptr; }
    const std::string& DomainId() const { return domainId; }
    const std::optional<std::string>& PrivateKeyId() const { return privateKeyId; }

    /// The plain address of the path.
    std::string GetUrl(std::string_view pathToResource) const;
    /// With the policy of that very address, expiring that many minutes from now; none without a key.
    std::optional<std::string> GetSignedUrl(std::string_view pathToResource, int expirationTime) const;
    /// None without a key, or for an expiry not marked as UTC.
    std::optional<std::string> GetSignedUrl(std::string_view pathToResource, const Platform::DateTime& expiry) const;
    /// The plain address, "?" and the policy.
    std::string GetSignedUrl(std::string_view pathToResource, const std::optional<std::string>& policy) const;
    /// The policy query for the group's plain address; none without a key or for minutes not above 0.
    std::optional<std::string> GeneratePolicy(std::string_view pathToResourceGroup, int expirationTime) const;
    std::optional<std::string> GeneratePolicy(std::string_view pathToResourceGroup,
                                              const Platform::DateTime& expiry) const;
    /// "Policy=...&Signature=...&Key-Pair-Id=..."; none without a key.
    std::optional<std::string> GeneratePolicyWithUrl(std::string_view url, const Platform::DateTime& expiry) const;

    /// The URL-safe form of Base64 that the policy query uses: "+" as "-", "=" as "_" and "/" as "~".
    static std::string UrlSafe(std::string_view base64);

private:
    struct Key;

    std::string GenerateUrl(std::string_view pathToResource) const;

    std::string serverUrl;
    std::string domainId;
    std::unique_ptr<Key> key;
    std::optional<std::string> privateKeyId;
    mutable std::mutex signing;
};

} // namespace OrvelEngine::Security
