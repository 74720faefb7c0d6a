#pragma once

#include "engine/core/events.h"
#include "engine/core/vocabulary.h"
#include "platform/routines/routine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::ResourceSystem
{
struct LoadedSprite;
}

namespace OrvelEngine::Social
{

enum class AuthResult
{
    Success = 0,
    Error = 1,
    Cancel = 2,
};

namespace Internal
{

/// The picture of a profile, loaded on request.
class IUserPicture : public virtual Object
{
public:
    /// Null until a picture has been loaded.
    virtual std::shared_ptr<ResourceSystem::LoadedSprite> GetSprite() const = 0;
    /// In the graphic profile's units.
    virtual void SetPreferedSize(int width, int height) = 0;
    /// Empty for the logged-in user.
    virtual void RequestPicture(std::string userId) = 0;
    /// Shows the cached picture when it was made for the present size.
    virtual bool TryLoadImageFromCache() = 0;
    virtual IOrvelEvent<>& OnSpriteCreated() = 0;

    static void Describe(Type<IUserPicture>& type);
};

} // namespace Internal

/// Who the linked account is. The members that a system does not know are none.
class IProfile : public virtual Object
{
public:
    virtual std::optional<std::string> UserId() const = 0;
    virtual std::optional<std::string> Name() const = 0;
    virtual std::optional<std::string> FirstName() const = 0;
    virtual std::optional<std::string> LastName() const = 0;
    virtual std::optional<std::string> Email() const = 0;
    /// Null for the systems that have no pictures.
    virtual Internal::IUserPicture* Picture() const = 0;

    static void Describe(Type<IProfile>& type);
};

/// A way to link the game to an outside account. It knows only the account's id, which it keeps across runs, and
/// tells about log-ins and log-outs. Main thread only.
class IAuthenticationSystem : public virtual Object
{
public:
    virtual bool IsAvailable() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<std::string> UserId() const = 0;
    /// The name under which the cloud save files `UserId`.
    virtual std::string UserIdKey() const = 0;
    virtual IOrvelEvent<AuthResult>& OnAuthEvent() = 0;
    virtual IOrvelEvent<>& OnBeforeLogIn() = 0;
    virtual IOrvelEvent<>& OnLogOut() = 0;
    /// Whether a profile is known after the credentials were loaded.
    virtual IOrvelEvent<bool>& OnProfileLoaded() = 0;
    /// Null until an account has been linked in this run or an earlier one.
    virtual IProfile* Profile() const = 0;
    /// Google and Apple ignore the permissions.
    virtual void Login(std::optional<std::vector<std::string>> permissions = std::nullopt) = 0;
    virtual void LogOut() = 0;

    static void Describe(Type<IAuthenticationSystem>& type);
};

class IGoogleSignIn : public virtual IAuthenticationSystem
{
public:
    static void Describe(Type<IGoogleSignIn>& type);
};

class IAppleSignIn : public virtual IAuthenticationSystem
{
public:
    static void Describe(Type<IAppleSignIn>& type);
};

/// The profile of a system that knows the id alone.
class IdOnlyProfile final : public IProfile
{
public:
    explicit IdOnlyProfile(std::string userId) : userId(std::move(userId)) {}

    std::optional<std::string> UserId() const override { return userId; }
    std::optional<std::string> Name() const override { return std::nullopt; }
    std::optional<std::string> FirstName() const override { return std::nullopt; }
    std::optional<std::string> LastName() const override { return std::nullopt; }
    std::optional<std::string> Email() const override { return std::nullopt; }
    Internal::IUserPicture* Picture() const override { return nullptr; }

private:
    std::string userId;
};

/// What the ways of signing in share: the linked account's id and the four events.
class AuthenticationSystemBase : public virtual IAuthenticationSystem
{
public:
    std::optional<std::string> UserId() const override { return userId; }
    IOrvelEvent<AuthResult>& OnAuthEvent() override { return onAuthEvent; }
    IOrvelEvent<>& OnBeforeLogIn() override { return onBeforeLogIn; }
    IOrvelEvent<>& OnLogOut() override { return onLogOut; }
    IOrvelEvent<bool>& OnProfileLoaded() override { return onProfileLoaded; }

protected:
    std::optional<std::string> userId;
    OrvelEvent<AuthResult> onAuthEvent;
    OrvelEvent<> onBeforeLogIn;
    OrvelEvent<> onLogOut;
    OrvelEvent<bool> onProfileLoaded;
};

/// A way of signing in whose profile is the account's id alone, kept in the settings store under a key of its own.
class IdOnlySignIn : public AuthenticationSystemBase
{
public:
    explicit IdOnlySignIn(const char* prefsKey) : prefsKey(prefsKey) {}

    bool IsLoggedIn() const override { return userId && !userId->empty(); }
    IProfile* Profile() const override { return profile.get(); }

protected:
    /// Takes the id that a check of the credentials found, storing it when asked, and tells whoever waits for the
    /// profile whether there is one. Answers whether an id was taken.
    bool TakeCredentials(const std::optional<std::string>& id, bool store);
    /// Forgets the account here and in the settings store.
    void ForgetCredentials();

    std::shared_ptr<IProfile> profile;

private:
    const char* prefsKey;
};

/// Of an id that finds the player's cloud copy, what a log line may show: its last four characters.
std::string MaskedUserId(std::string_view userId);

} // namespace OrvelEngine::Social
