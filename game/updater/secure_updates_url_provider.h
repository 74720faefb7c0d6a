#pragma once

#include "engine/updater/download/safe_downloader.h"
#include "engine/updater/security/cloud_front_security_provider.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Game::UpdateSystem
{

/// Where the content server is and how its addresses are signed. Without a key signing is off.
struct ContentServerSettings
{
    /// The server's address; a path follows it after a "/".
    std::string contentServerUrl;
    std::string distributionId;
    /// Base64 of the key pair id, and the enciphered private key; both empty for none.
    std::string keyPairId;
    std::string encipheredKey;
};

/// Turns the updater's paths into addresses of the content server. One access policy, renewed on request, covers
/// the whole group of the updater's files; without a key the policy is empty and a signed address ends in "?".
class SecureUpdatesUrlProvider final : public OrvelEngine::UpdateSystem::IUrlProvider
{
public:
    /// `expirationTime` in minutes; `groupPathWithMask` the server path of the update followed by "/*", or none.
    SecureUpdatesUrlProvider(const ContentServerSettings& settings, int expirationTime,
                             std::optional<std::string> groupPathWithMask);

    std::string GetUrl(const std::string& pathToResource, bool usePolicy) override;
    void UpdatePolicy() override;

    std::optional<std::string> Policy() const;
    void SetPolicy(std::optional<std::string> value);
    bool IsSigningEnabled() const { return securityProvider->IsSigningEnabled(); }

private:
    mutable std::mutex lockObject;
    std::optional<std::string> policy;
    std::unique_ptr<OrvelEngine::Security::CloudFrontSecurityProvider> securityProvider;
    int expirationTime;
    std::optional<std::string> groupPathWithMask;
};

} // namespace Game::UpdateSystem
