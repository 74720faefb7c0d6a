/*
 * Builds the sign-in systems and registers each in the container under its interface. The Google
 * client and the social SDK get their own paths below the same base URL, and both ask
 * BackendTokenForSignIn for the backend account. Facebook takes whatever SDK is in the slot when
 * it is registered, so a replacement must be set before that.
 */
#include "engine/online/social/sign_in_services.h"

#include "engine/core/container.h"
#include "engine/online/auth_service.h"
#include "engine/online/social/facebook.h"
#include "engine/online/social/google_sign_in.h"
#include "platform/services/google_sign_in_client.h"
#include "platform/services/social_sdk.h"

namespace OrvelEngine::Social
{

namespace
{

// A reference to a function-local static, so the slot exists from the first call on and both
// functions below can fill or replace it.
std::shared_ptr<ISocialSdk>& SdkSlot()
{
    static std::shared_ptr<ISocialSdk> sdk;
    return sdk;
}

/// The backend account of the running game, looked up at each sign-in since the SDK outlives soft restarts.
Routine<std::optional<std::string>> BackendTokenForSignIn(bool renew)
{
    // With no service registered, or one of another class, the cast gives null and the sign-in
    // goes on without a token.
    auto* auth = dynamic_cast<Services::AuthService*>(Container::TryGet<Services::IAuthService>());
    if (auth == nullptr)
    {
        co_return std::nullopt;
    }
    co_return co_await auth->TokenForSignIn(renew);
}

} // namespace

std::shared_ptr<ISocialSdk> SharedSocialSdk(const std::string& baseUrl)
{
    std::shared_ptr<ISocialSdk>& sdk = SdkSlot();
    // The base URL counts only in the call that makes the SDK; later calls get the existing one
    // whatever they pass.
    if (!sdk)
    {
        sdk = std::make_shared<DesktopSocialSdk>(LocalAccounts(baseUrl, "/social", "facebook", BackendTokenForSignIn));
    }
    return sdk;
}

void SetSharedSocialSdk(std::shared_ptr<ISocialSdk> sdk)
{
    SdkSlot() = std::move(sdk);
}

void RegisterSignInSystems(const std::string& baseUrl)
{
    Container::Register<IAppleSignIn>(std::make_shared<AppleSignIn>());
    auto client = std::make_shared<DesktopGoogleSignInClient>(
        GoogleSignInOptions::Default(), LocalAccounts(baseUrl, "/google", "google", BackendTokenForSignIn));
    Container::Register<IGoogleSignIn>(std::make_shared<GoogleSignIn>(std::move(client)));
}

IFacebook* RegisterFacebook(const std::string& baseUrl)
{
    auto facebook = std::make_shared<Facebook>(SharedSocialSdk(baseUrl), false);
    Container::Register<IFacebook>(facebook);
    return facebook.get();
}

} // namespace OrvelEngine::Social
