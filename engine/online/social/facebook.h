#pragma once

#include "engine/online/social/authentication_system.h"
#include "engine/scripting/lua_values.h"
#include "platform/math/vector.h"
#include "platform/services/social_sdk.h"

#include <memory>
#include <string>

namespace OrvelEngine::Analytics
{
class BaseAnalyticsEvent;
}

namespace OrvelEngine::Social
{

struct FacebookPermissions
{
    static constexpr const char* PublicProfile = "public_profile";
    static constexpr const char* UserFriends = "user_friends";
    static constexpr const char* UserLocation = "user_location";
    static constexpr const char* UserEmail = "email";
};

class FacebookProfile;

namespace Internal
{

/// The profile picture of a Facebook account, fetched at the size asked for and cached in the temporary-cache folder
/// with a hash of its size and the network's cache key, so that the same picture is not downloaded twice.
class FacebookPicture final : public IUserPicture
{
public:
    static constexpr const char* PictureFilename = "facebook_user_picture.jpg";
    static constexpr const char* PictureHashKey = "FacebookPicture.Hash";

    explicit FacebookPicture(std::shared_ptr<ISocialSdk> sdk);

    std::shared_ptr<ResourceSystem::LoadedSprite> GetSprite() const override { return sprite; }
    void SetPreferedSize(int width, int height) override;
    void RequestPicture(std::string userId) override;
    bool TryLoadImageFromCache() override;
    IOrvelEvent<>& OnSpriteCreated() override { return onSpriteCreated; }

    /// In pixels.
    Vector2Int PreferedSize() const { return preferedSize; }

    /// Leaves unused whatever the requests made so far still wait for: the account they were made for has gone, and
    /// its picture must not replace the next account's, nor take its place in the cache.
    void DropPendingAnswers() { ++requests; }

    /// A picture from bytes, or null when they do not decode.
    static std::shared_ptr<ResourceSystem::LoadedSprite> CreateSprite(std::span<const std::uint8_t> bytes);

    static void Describe(Type<FacebookPicture>& type);

private:
    struct FbPicture
    {
        std::string CacheKey;
        std::string Url;
        bool IsSilhouette = false;
    };

    void OnPictureAnswer(const SocialGraphResult& result, std::uint64_t asked);
    std::string HashString(const std::string& cacheKey) const;
    Routine<> DownloadPicture(std::string url, std::string hash, std::uint64_t asked);
    void SetSprite(std::shared_ptr<ResourceSystem::LoadedSprite> value);

    std::shared_ptr<ISocialSdk> sdk;
    std::shared_ptr<ResourceSystem::LoadedSprite> sprite;
    OrvelEvent<> onSpriteCreated;
    Vector2Int preferedSize;
    /// Counts the requests; only the answers to the latest are used.
    std::uint64_t requests = 0;
};

} // namespace Internal

/// The profile of the Facebook account: what the "/me" request answered. Log-ins and log-outs go through it.
class FacebookProfile final : public IProfile
{
public:
    static const std::vector<std::string> DefaultPermissions;

    FacebookProfile(std::shared_ptr<ISocialSdk> sdk, Callback<void(AuthResult)> onAuth,
                    OrvelEvent<bool>& onFetchProfile);

    std::optional<std::string> UserId() const override { return userId; }
    std::optional<std::string> Name() const override { return name; }
    std::optional<std::string> FirstName() const override { return firstName; }
    std::optional<std::string> LastName() const override { return lastName; }
    std::optional<std::string> Email() const override { return email; }
    Internal::IUserPicture* Picture() const override { return picture.get(); }

    void LogIn(std::optional<std::vector<std::string>> permissions);
    void LogOut();
    /// Asks for "/me" when the network is reachable; nothing happens otherwise.
    void FetchMeInformation();

    static void Describe(Type<FacebookProfile>& type);

private:
    void OnAuthHandler(const SocialLoginResult& result);
    void OnFetchProfileHandler(const SocialGraphResult& result);
    /// A log-in or a log-out: the answers asked for the account before belong to nobody now.
    void NewSession();

    std::shared_ptr<ISocialSdk> sdk;
    Callback<void(AuthResult)> onAuth;
    OrvelEvent<bool>& onFetchProfile;
    std::optional<std::string> userId;
    std::optional<std::string> name;
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> email;
    std::shared_ptr<Internal::FacebookPicture> picture;
    /// Counts the log-ins and log-outs; a profile answer is used only in the session that asked for it.
    std::uint64_t session = 0;
};

/// The social network for the game: log-in and log-out, the player's id across runs, the profile and its picture,
/// sharing, and app events.
class IFacebook : public virtual IAuthenticationSystem
{
public:
    virtual IOrvelEvent<bool>& OnSdkInitComplete() = 0;
    virtual std::string ApiVersion() const = 0;
    virtual bool IsInitialized() const = 0;
    /// Tells the listeners of `OnSdkInitComplete` how the SDK stands.
    virtual void OnGameInit() = 0;
    virtual IOrvelEvent<SocialShareResult>& OnShareEvent() = 0;
    virtual void ShareLink(const std::string& url) = 0;
    /// The table's entries become the parameters.
    virtual void LogAppEvent(const std::string& name, const std::shared_ptr<LuaTable>& parameters) = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             SocialEventParameters parameters) = 0;
    /// The metric "Price" and the attribute "Currency".
    virtual void LogPurchaseEvent(const Analytics::BaseAnalyticsEvent& purchase) = 0;

    static void Describe(Type<IFacebook>& type);
};

class Facebook final : public IFacebook, public AuthenticationSystemBase
{
public:
    static constexpr const char* UserIdPrefsKey = "__facebook_uid";

    Facebook(std::shared_ptr<ISocialSdk> sdk, bool fetchMeInformationOnInitFlag);

    bool IsAvailable() const override { return true; }
    bool IsLoggedIn() const override { return sdk->IsLoggedIn(); }
    std::string UserIdKey() const override { return "facebook_id"; }
    IProfile* Profile() const override { return profile.get(); }
    void Login(std::optional<std::vector<std::string>> permissions = std::nullopt) override;
    void LogOut() override;

    IOrvelEvent<bool>& OnSdkInitComplete() override { return onSdkInitComplete; }
    std::string ApiVersion() const override { return sdk->GraphApiVersion(); }
    bool IsInitialized() const override { return isInitialized; }
    void OnGameInit() override;
    IOrvelEvent<SocialShareResult>& OnShareEvent() override { return onShareEvent; }
    void ShareLink(const std::string& url) override;
    void LogAppEvent(const std::string& name, const std::shared_ptr<LuaTable>& parameters) override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     SocialEventParameters parameters) override;
    void LogPurchaseEvent(const Analytics::BaseAnalyticsEvent& purchase) override;

    static void Describe(Type<Facebook>& type);

private:
    void ActivateApp();
    void InitComplete();
    void OnAuthEventInternal(AuthResult result);
    void OnShared(const SocialShareResult& result);

    std::shared_ptr<ISocialSdk> sdk;
    OrvelEvent<bool> onSdkInitComplete;
    OrvelEvent<SocialShareResult> onShareEvent;
    std::shared_ptr<FacebookProfile> profile;
    bool fetchMeInformationOnInitFlag = false;
    bool isInitialized = false;
};

} // namespace OrvelEngine::Social
