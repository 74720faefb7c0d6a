#pragma once

#include "engine/online/auth_models.h"
#include "platform/json/json.h"
#include "platform/routines/routine.h"

#include <array>
#include <cstdint>
#include <string>

namespace OrvelEngine::Services
{

/// The player's account on the game's backend, created silently on first use. A game may run without it: use
/// `Container::TryGet`.
class IAuthService : public virtual Object
{
public:
    /// Records a store purchase for validation; the caller reads "status" and "iapId".
    virtual Routine<Auth::Models::PurchaseMakeResponse> MakePurchase(std::string sku, bool subscription, Json receipt,
                                                                     std::string userId, std::string iapId) = 0;
};

} // namespace OrvelEngine::Services

#include "engine/online/request_sender_abstract.h"

#include <map>
#include <optional>

namespace OrvelEngine::Services
{

/// The backend platform's tag: "_dev" in sandbox mode, otherwise the build's platform, such as "google".
std::string BackendPlatformTag();

/// The client of the game's backend and the keeper of the player's account there. The account's name is the local
/// player id, its password is derived on the device, and its token is kept per player id in the settings store. Every
/// other backend service sends through it.
class AuthService final : public RequestSenderAbstract<Auth::Models::ErrorModel>,
                          public IAuthService,
                          public IRequestSender
{
public:
    static constexpr const char* SerializationKeyName = "_@AuthService@_";
    static constexpr const char* AuthHeaderKey = "Authorization";

    /// `signingValue` is the backend's signing value for `appName`; `backendUrl` is "{base}/prod".
    AuthService(std::string backendUrl, std::string appName, std::string userId, std::string signingValue,
                std::array<std::uint8_t, 2> passwordMarkers);

    std::optional<std::string> AuthToken() const override;
    bool IsRegistered() const;

    /// The account exists afterwards when it yields Success; one registration runs at a time.
    Routine<RequestResult> TryRegister();
    Routine<Auth::Models::UserTokenResponse> Register();

    Routine<std::shared_ptr<Models::Response>> Send(std::shared_ptr<const Models::Request> request,
                                                    ResponseFactory make) override;
    Routine<Auth::Models::PurchaseMakeResponse> MakePurchase(std::string sku, bool subscription, Json receipt,
                                                             std::string userId, std::string iapId) override;

    static std::string TryGetPlatformName() { return "google"; }

    /// The token that a sign-in carries so that the services tie its id to this account: the account is made first
    /// when needed, and the token renewed when `renew` (the services refused the last one). None without an account.
    Routine<std::optional<std::string>> TokenForSignIn(bool renew);

    /// Built on every use; never stored or logged.
    std::string GetPassword() const;

protected:
    Routine<bool> GenerateNewSession() override;
    void HandleRequestErrorModel(const HttpResponse& answer, const Auth::Models::ErrorModel& error,
                                 Models::Response& response) override;

private:
    struct UserProperties
    {
        std::optional<std::string> Jwt;
        void MapJson(JsonMapper& json);
    };

    void Deserialize();
    void Serialize();
    void UpdateHeaders();
    /// Keeps `jwt` for the player; false, with the store unchanged, for an answer that holds none.
    bool StoreToken(const Auth::Models::UserTokenResponse& answer);

    std::string appName;
    std::string userId;
    std::string signature;
    std::array<std::uint8_t, 2> passwordMarkers;
    std::map<std::string, UserProperties> userProperties;
    AuthHeaders headers;
    bool registrationSemaphore = false;
    bool refreshTokenSemaphore = false;
};

} // namespace OrvelEngine::Services
