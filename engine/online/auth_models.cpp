#include "engine/online/auth_models.h"

#include "platform/json/json_mapper.h"

namespace OrvelEngine::Services::Auth::Models
{
namespace AnswerBytes = Services::Models::AnswerBytes;

RegisterUserRequest::RegisterUserRequest(std::string application, std::string name, std::string password)
    : Request(RequestHttpMethod::Post, "/user/register", AnswerBytes::Small), Application(std::move(application)),
      Name(std::move(name)), Password(std::move(password))
{
}

void RegisterUserRequest::MapJson(JsonMapper& json)
{
    json.Member("app", Application).Member("name", Name).Member("pass", Password);
}

UserTokenRequest::UserTokenRequest(std::string name, std::string password)
    : Request(RequestHttpMethod::Post, "/user/token", AnswerBytes::Small), Name(std::move(name)),
      Password(std::move(password))
{
}

void UserTokenRequest::MapJson(JsonMapper& json)
{
    json.Member("name", Name).Member("pass", Password);
}

void UserTokenResponse::MapJson(JsonMapper& json)
{
    json.Member("jwt", Jwt);
}

PurchaseMakeRequest::PurchaseMakeRequest() : Request(RequestHttpMethod::Post, "/purchase/make", AnswerBytes::Small) {}

void PurchaseMakeRequest::MapJson(JsonMapper& json)
{
    json.Member("packageName", PackageName)
        .Member("platform", Platform)
        .Member("sku", Sku)
        .Member("sandbox", Sandbox)
        .Member("subscription", Subscription)
        .Member("receipt", Receipt)
        .Member("user_uuid", UserId)
        .Member("iap_uuid", IapId);
}

void PurchaseMakeResponse::MapJson(JsonMapper& json)
{
    json.Member("status", Status).Member("iapId", IapId);
}

void ErrorModel::MapJson(JsonMapper& json)
{
    json.Member("error", Error).Member("message", Message);
}

} // namespace OrvelEngine::Services::Auth::Models
