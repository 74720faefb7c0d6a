#include "game/updater/secure_updates_url_provider.h"

namespace Game::UpdateSystem
{

SecureUpdatesUrlProvider::SecureUpdatesUrlProvider(const ContentServerSettings& settings, int expirationTime,
                                                   std::optional<std::string> groupPathWithMask)
    : securityProvider(std::make_unique<OrvelEngine::Security::CloudFrontSecurityProvider>(
          settings.contentServerUrl, settings.distributionId,
          settings.keyPairId.empty() ? std::nullopt : std::optional(settings.keyPairId),
          settings.encipheredKey.empty() ? std::nullopt : std::optional(settings.encipheredKey))),
      expirationTime(expirationTime), groupPathWithMask(std::move(groupPathWithMask))
{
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
        SetPolicy(securityProvider->GeneratePolicy(*groupPathWithMask, expirationTime));
    }
}

std::string SecureUpdatesUrlProvider::GetUrl(const std::string& pathToResource, bool usePolicy)
{
    if (!usePolicy)
    {
        return securityProvider->GetUrl(pathToResource);
    }
    if (groupPathWithMask)
    {
        return securityProvider->GetSignedUrl(pathToResource, Policy());
    }
    return securityProvider->GetSignedUrl(pathToResource, expirationTime).value_or("");
}

} // namespace Game::UpdateSystem
