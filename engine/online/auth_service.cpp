#include "engine/online/auth_service.h"

#include "engine/core/app_global.h"
#include "engine/core/app_info.h"
#include "engine/core/net/answer_for_log.h"
#include "engine/online/base64.h"
#include "engine/online/busy_flag.h"
#include "engine/online/shown_answer.h"
#include "platform/objects/waits.h"
#include "platform/os/settings.h"

#include <algorithm>
#include <string_view>

namespace OrvelEngine::Services
{
using namespace Auth::Models;

namespace
{

/// Whether `token` is made only of a bearer credential's characters, so that an Authorization header can carry it.
bool IsBearerToken(std::string_view token)
{
    // Letters, digits and "-._~+/", then any padding.
    const std::size_t last = token.find_last_not_of('=');
    return last != std::string_view::npos && std::ranges::all_of(token.substr(0, last + 1), [](char character) {
               return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                      (character >= '0' && character <= '9') ||
                      std::string_view("-._~+/").find(character) != std::string_view::npos;
           });
}

} // namespace

std::string BackendPlatformTag()
{
    return AppGlobal::IsSandbox() ? "_dev" : Types::PlatformName(AppGlobal::Platform());
}

void AuthService::UserProperties::MapJson(JsonMapper& json)
{
    json.Member("jwt", Jwt);
}

AuthService::AuthService(std::string backendUrl, std::string appName, std::string userId, std::string signingValue,
                         std::array<std::uint8_t, 2> passwordMarkers)
    : RequestSenderAbstract(std::move(backendUrl), "AuthService"), appName(std::move(appName)),
      userId(std::move(userId)), signature(std::move(signingValue)), passwordMarkers(passwordMarkers)
{
    Deserialize();
    UpdateHeaders();
}

std::optional<std::string> AuthService::AuthToken() const
{
    const auto found = userProperties.find(userId);
    return found != userProperties.end() ? found->second.Jwt : std::nullopt;
}

bool AuthService::IsRegistered() const
{
    const std::optional<std::string> token = AuthToken();
    return token && !token->empty();
}

std::string AuthService::GetPassword() const
{
    std::string bytes(userId.rbegin(), userId.rend());
    bytes.insert(bytes.begin(), static_cast<char>(passwordMarkers[0]));
    bytes.push_back(static_cast<char>(passwordMarkers[1]));
    if (!signature.empty())
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
        {
            bytes[i] = static_cast<char>(bytes[i] ^ signature[i % signature.size()]);
        }
    }
    return Base64Encode(bytes);
}

void AuthService::Deserialize()
{
    userProperties.clear();
    if (!Settings::HasKey(SerializationKeyName))
    {
        return;
    }
    if (const Result<> read = FillFromJsonText(Settings::GetString(SerializationKeyName), userProperties); !read)
    {
        // The reader's error ends with what it last read, which may be part of a token.
        Logger().Error(ShownReadError(read.Error()));
        userProperties.clear();
    }
    // A token kept before such tokens were refused, or damaged on the disk, would fail every request before it left,
    // and no answer of 401 would ever renew it: the account is made again instead, which gives a new one.
    if (const auto own = userProperties.find(userId);
        own != userProperties.end() && own->second.Jwt && !own->second.Jwt->empty() && !IsBearerToken(*own->second.Jwt))
    {
        Logger().Error("The stored token is not one that a header can carry");
        own->second.Jwt.reset();
    }
}

void AuthService::Serialize()
{
    Settings::SetString(SerializationKeyName, ToJsonText(userProperties));
    Settings::Flush();
    UpdateHeaders();
}

void AuthService::UpdateHeaders()
{
    std::erase_if(headers, [](const auto& header) { return header.first == AuthHeaderKey; });
    if (const std::optional<std::string> token = AuthToken(); token && !token->empty())
    {
        headers.emplace_back(AuthHeaderKey, "Bearer " + *token);
    }
}

bool AuthService::StoreToken(const UserTokenResponse& answer)
{
    if (answer.Jwt.empty())
    {
        Logger().Error("The answer holds no token");
        return false;
    }
    if (!IsBearerToken(answer.Jwt))
    {
        // Kept, it would go into every request's header: one that the header cannot carry fails every request
        // before it leaves, with no 401 that would ever renew it, and the account would be lost to the game for good.
        Logger().Error("The answer's token is not one that a header can carry");
        return false;
    }
    userProperties[userId].Jwt = answer.Jwt;
    Serialize();
    return true;
}

Routine<RequestResult> AuthService::TryRegister()
{
    while (registrationSemaphore)
    {
        co_await NextFrame();
    }
    if (IsRegistered())
    {
        co_return RequestResult::Success;
    }
    UserTokenResponse answer;
    {
        const BusyFlag registering(*this, registrationSemaphore);
        answer = co_await Register();
    }
    if (answer.IsSuccess() && !StoreToken(answer))
    {
        co_return RequestResult::ApiError;
    }
    co_return answer.RequestResult;
}

Routine<UserTokenResponse> AuthService::Register()
{
    return RequestSenderAbstract::PerformRequest<UserTokenResponse>(RegisterUserRequest(appName, userId, GetPassword()),
                                                                    nullptr);
}

Routine<std::optional<std::string>> AuthService::TokenForSignIn(bool renew)
{
    if (renew ? !co_await GenerateNewSession() : co_await TryRegister() != RequestResult::Success)
    {
        co_return std::nullopt;
    }
    co_return AuthToken();
}

Routine<bool> AuthService::GenerateNewSession()
{
    if (!IsRegistered())
    {
        Logger().Error("GenerateNewSession: User is not registered");
        co_return false;
    }
    if (refreshTokenSemaphore)
    {
        const std::optional<std::string> before = AuthToken();
        while (refreshTokenSemaphore)
        {
            co_await NextFrame();
        }
        if (AuthToken() != before)
        {
            co_return true;
        }
    }
    UserTokenResponse answer;
    {
        const BusyFlag renewing(*this, refreshTokenSemaphore);
        // The token request is exempt from the 401 rule: a 401 here is a failed renewal, not a reason to renew.
        answer = TakeResponse<UserTokenResponse>(
            co_await PerformRequestAs(std::make_shared<const UserTokenRequest>(userId, GetPassword()), &headers,
                                      &MakeResponse<UserTokenResponse>, false));
    }
    co_return answer.IsSuccess() && StoreToken(answer);
}

Routine<std::shared_ptr<Models::Response>> AuthService::Send(std::shared_ptr<const Models::Request> request,
                                                             ResponseFactory make)
{
    if (const RequestResult registered = co_await TryRegister(); registered != RequestResult::Success)
    {
        std::shared_ptr<Models::Response> response = make();
        response->RequestResult = registered;
        co_return response;
    }
    co_return co_await PerformRequestAs(std::move(request), &headers, make);
}

Routine<PurchaseMakeResponse> AuthService::MakePurchase(std::string sku, bool subscription, Json receipt,
                                                        std::string userId, std::string iapId)
{
    if (const RequestResult registered = co_await TryRegister(); registered != RequestResult::Success)
    {
        co_return IRequestSender::CreateResponse<PurchaseMakeResponse>(registered);
    }
    PurchaseMakeRequest request;
    request.PackageName = AppInfo::Identifier();
    request.Platform = TryGetPlatformName();
    request.Sku = std::move(sku);
    request.Subscription = subscription;
    request.Receipt = std::move(receipt);
    request.UserId = std::move(userId);
    request.IapId = std::move(iapId);
    request.Sandbox = AppGlobal::IsSandbox();
    co_return co_await RequestSenderAbstract::PerformRequest<PurchaseMakeResponse>(std::move(request), &headers);
}

void AuthService::HandleRequestErrorModel(const HttpResponse& answer, const ErrorModel& error, Models::Response&)
{
    if (answer.status == 401)
    {
        Logger().Warning("Access token expired");
        return;
    }
    Logger().Error(!error.Error.empty()     ? Net::AnswerForLog(error.Error)
                   : !error.Message.empty() ? Net::AnswerForLog(error.Message)
                                            : "Unknown Error");
}

} // namespace OrvelEngine::Services
