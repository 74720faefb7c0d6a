/*
 * Tells the type registry which members of the social types can be reached by name. Each Describe
 * lists one type's members, and RegisterSocialTypes hands all of the types to the registry. The
 * quoted names are what scripts go by, so a C++ member can be renamed freely, but changing its
 * quoted name breaks the scripts that use it.
 */
#include "engine/online/social/types.h"

#include "engine/online/social/facebook.h"
#include "engine/online/social/google_sign_in.h"
#include "platform/types/type.h"

namespace Platform
{

/// What scripts that listen to the shares see.
static void Describe(Type<SocialShareResult>& type)
{
    // These are plain data members, hence Field; the interfaces below bind their getters with
    // Property.
    type.Field("cancelled", &SocialShareResult::cancelled)
        .Field("error", &SocialShareResult::error)
        .Field("postId", &SocialShareResult::postId);
}

} // namespace Platform

namespace OrvelEngine::Social
{

void Internal::IUserPicture::Describe(Type<IUserPicture>& type)
{
    // The spelling of SetPreferedSize is part of the name that callers look up, so it must stay as
    // it is.
    type.Method("SetPreferedSize", &IUserPicture::SetPreferedSize)
        .Method("RequestPicture", &IUserPicture::RequestPicture)
        .Method("TryLoadImageFromCache", &IUserPicture::TryLoadImageFromCache)
        .Property("OnSpriteCreated", &IUserPicture::OnSpriteCreated);
}

void IProfile::Describe(Type<IProfile>& type)
{
    type.Property("UserId", &IProfile::UserId)
        .Property("Name", &IProfile::Name)
        .Property("FirstName", &IProfile::FirstName)
        .Property("LastName", &IProfile::LastName)
        .Property("Email", &IProfile::Email)
        .Property("Picture", &IProfile::Picture);
}

void IAuthenticationSystem::Describe(Type<IAuthenticationSystem>& type)
{
    // The state and the events are functions in C++ but read as properties here; just Login and
    // LogOut are bound as calls.
    type.Property("IsAvailable", &IAuthenticationSystem::IsAvailable)
        .Property("IsLoggedIn", &IAuthenticationSystem::IsLoggedIn)
        .Property("UserId", &IAuthenticationSystem::UserId)
        .Property("UserIdKey", &IAuthenticationSystem::UserIdKey)
        .Property("OnAuthEvent", &IAuthenticationSystem::OnAuthEvent)
        .Property("OnBeforeLogIn", &IAuthenticationSystem::OnBeforeLogIn)
        .Property("OnLogOut", &IAuthenticationSystem::OnLogOut)
        .Property("OnProfileLoaded", &IAuthenticationSystem::OnProfileLoaded)
        .Property("Profile", &IAuthenticationSystem::Profile)
        .Method("Login", &IAuthenticationSystem::Login)
        .Method("LogOut", &IAuthenticationSystem::LogOut);
}

void IGoogleSignIn::Describe(Type<IGoogleSignIn>& type)
{
    // Links to the members described above and adds none, so a new member of IAuthenticationSystem
    // needs describing in one place only.
    type.Base<IAuthenticationSystem>();
}

void IAppleSignIn::Describe(Type<IAppleSignIn>& type)
{
    type.Base<IAuthenticationSystem>();
}

void RegisterSocialTypes()
{
    // Bases stand ahead of the types that name them: IAuthenticationSystem, then IGoogleSignIn,
    // then GoogleSignIn.
    RegisterType<AuthResult>();
    // Registered under an explicit name, which differs from that of the C++ type.
    RegisterType<SocialShareResult>("OrvelEngine.Social.ShareResult");
    RegisterType<Internal::IUserPicture>();
    RegisterType<IProfile>();
    RegisterType<IAuthenticationSystem>();
    RegisterType<IGoogleSignIn>();
    RegisterType<IAppleSignIn>();
    RegisterType<IFacebook>();
    RegisterType<GoogleSignIn>();
    RegisterType<AppleSignIn>();
    RegisterType<Facebook>();
    RegisterType<FacebookProfile>();
    RegisterType<Internal::FacebookPicture>();
}

} // namespace OrvelEngine::Social
