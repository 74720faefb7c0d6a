#pragma once

#include "engine/online/request.h"
#include "platform/json/json.h"

#include <string>

namespace OrvelEngine::Services::Auth::Models
{
using Services::Models::Request;
using Services::Models::Response;

class RegisterUserRequest final : public Request
{
public:
    RegisterUserRequest(std::string application, std::string name, std::string password);
    void MapJson(JsonMapper& json) override;

    std::string Application;
    std::string Name;
    std::string Password;
};

class UserTokenRequest final : public Request
{
public:
    UserTokenRequest(std::string name, std::string password);
    void MapJson(JsonMapper& json) override;

    std::string Name;
    std::string Password;
};

/// The answer to a registration and to a token request.
class UserTokenResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    std::string Jwt;
};

class PurchaseMakeRequest final : public Request
{
public:
    PurchaseMakeRequest();
    void MapJson(JsonMapper& json) override;

    std::string PackageName;
    std::string Platform;
    std::string Sku;
    /// Bodies leave false out, so these two appear only when true.
    bool Sandbox = false;
    bool Subscription = false;
    Json Receipt;
    std::string UserId;
    std::string IapId;
};

class PurchaseMakeResponse final : public Response
{
public:
    void MapJson(JsonMapper& json) override;

    std::string Status;
    std::string IapId;
};

/// The error body of every backend answer.
struct ErrorModel
{
    std::string Error;
    std::string Message;

    void MapJson(JsonMapper& json);
};

} // namespace OrvelEngine::Services::Auth::Models
