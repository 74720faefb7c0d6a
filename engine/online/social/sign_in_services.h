#pragma once

#include "engine/core/vocabulary.h"

#include <memory>
#include <string>

namespace Platform
{
class ISocialSdk;
}

namespace OrvelEngine::Social
{

class IFacebook;

/// The social network's SDK of this process, made on first use against the local services at `baseUrl`. It outlives
/// soft restarts, as the SDK's own state does.
std::shared_ptr<ISocialSdk> SharedSocialSdk(const std::string& baseUrl);
/// Puts another SDK in its place, such as a test's fake; null forgets it.
void SetSharedSocialSdk(std::shared_ptr<ISocialSdk> sdk);

/// Registers Sign in with Apple and Google sign-in, whose desktop client signs in at the local services.
void RegisterSignInSystems(const std::string& baseUrl);
/// Registers Facebook, without fetching the profile at start.
IFacebook* RegisterFacebook(const std::string& baseUrl);

} // namespace OrvelEngine::Social
