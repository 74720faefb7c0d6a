/*
 * Builds the addresses the updater downloads from, plain or signed. The constructor makes the
 * signer and, when a group path is given, the first policy; GetUrl signs with that stored policy
 * until UpdatePolicy or SetPolicy replaces it. The policy is guarded by a lock, so it can be
 * renewed while other threads ask for addresses.
 */
#include "game/updater/secure_updates_url_provider.h"

#include "engine/core/logger.h"

namespace Game::UpdateSystem
{

namespace
{

using OrvelEngine::Security::CloudFrontSecurityProvider;

/// A key that cannot be read leaves the addresses unsigned, as no key does: the installed content plays on whatever
/// the server then answers, where a failed start would keep the player from it for good.
std::unique_ptr<CloudFrontSecurityProvider> MakeSecurityProvider(const ContentServerSettings& settings)
{
    try
    {
        // An empty setting is passed as no value, so a missing key is not taken for a key to be
        // read.
        return std::make_unique<CloudFrontSecurityProvider>(
            settings.contentServerUrl, settings.distributionId,
            settings.keyPairId.empty() ? std::nullopt : std::optional(settings.keyPairId),
            settings.encipheredKey.empty() ? std::nullopt : std::optional(settings.encipheredKey));
    }
    catch (const std::exception& error)
    {
        EngineLog.Error(
            std::string("The content server's signing key cannot be read, and its addresses go unsigned: ") +
            error.what());
        return std::make_unique<CloudFrontSecurityProvider>(settings.contentServerUrl, settings.distributionId);
    }
}

} // namespace

SecureUpdatesUrlProvider::SecureUpdatesUrlProvider(const ContentServerSettings& settings, int expirationTime,
                                                   std::optional<std::string> groupPathWithMask)
    : securityProvider(MakeSecurityProvider(settings)), expirationTime(expirationTime),
      groupPathWithMask(std::move(groupPathWithMask))
{
    // Goes through `this` because the parameter of the same name has just been moved from.
    if (this->groupPathWithMask)
    {
        SetPolicy(securityProvider->GeneratePolicy(*this->groupPathWithMask, expirationTime));
    }
}

std::optional<std::string> SecureUpdatesUrlProvider::Policy() const
{
    const std::lock_guard lock(lockObject);
    return policy;
}

void SecureUpdatesUrlProvider::SetPolicy(std::optional<std::string> value)
{
    const std::lock_guard lock(lockObject);
    policy = std::move(value);
}

void SecureUpdatesUrlProvider::UpdatePolicy()
{
    if (groupPathWithMask)
    {
        // Generated before SetPolicy takes the lock, so readers wait only for the swap.
        SetPolicy(securityProvider->GeneratePolicy(*groupPathWithMask, expirationTime));
    }
}

std::string SecureUpdatesUrlProvider::GetUrl(const std::string& pathToResource, bool usePolicy)
{
    if (!usePolicy)
    {
        return securityProvider->GetUrl(pathToResource);
    }
    // With a group, the shared policy serves each path; without one, a signature is made for this
    // path alone, and if none results the address is empty.
    if (groupPathWithMask)
    {
        return securityProvider->GetSignedUrl(pathToResource, Policy());
    }
    return securityProvider->GetSignedUrl(pathToResource, expirationTime).value_or("");
}

} // namespace Game::UpdateSystem
