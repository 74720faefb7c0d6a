#include "engine/online/player_asset_service.h"

#include "engine/core/app_info.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/player_id_holder.h"
#include "engine/online/auth_service.h"
#include "platform/json/json_mapper.h"

namespace OrvelEngine::Services
{
namespace Progress::Models
{
namespace
{

const ConsoleLogger UploadLogger("UploadAssetRequest");
const ConsoleLogger GetLogger("GetAssetRequest");

bool CheckArguments(const ILogger& logger, const std::string& appId, const std::string& playerId,
                    const std::string& contentType, const Services::Models::Metadata& metadata)
{
    const char* error = appId.empty()         ? "Incorrect argument appId"
                        : playerId.empty()    ? "Incorrect argument playerId"
                        : contentType.empty() ? "Incorrect argument contentType"
                        : metadata.Empty()    ? "Incorrect argument metadata"
                                              : nullptr;
    if (error != nullptr)
    {
        logger.Error(error);
    }
    return error == nullptr;
}

} // namespace

UploadAssetRequest::UploadAssetRequest()
    : Request(RequestHttpMethod::PutBytes, "/asset", Services::Models::AnswerBytes::Small)
{
    SetTokenPlace(AuthTokenPlace::QueryString);
    // The request carries a whole save.
    SetAnswerSeconds(UploadSeconds);
}

std::optional<UploadAssetRequest> UploadAssetRequest::TryCreate(const std::string& appId, const std::string& playerId,
                                                                const std::string& contentType,
                                                                const Services::Models::Metadata& metadata,
                                                                std::string payload)
{
    if (!CheckArguments(UploadLogger, appId, playerId, contentType, metadata))
    {
        return std::nullopt;
    }
    UploadAssetRequest request;
    request.FileContent = appId + "." + BackendPlatformTag() + "." + playerId + "." + contentType;
    request.Metadata = metadata.EncodeToString();
    request.Version = AppInfo::Version();
    request.SetPayloadBytes(std::move(payload));
    return request;
}

void UploadAssetRequest::MapJson(JsonMapper& json)
{
    json.Member("f", FileContent).Member("m", Metadata).Member("v", Version);
}

GetAssetRequest::GetAssetRequest()
    : Request(RequestHttpMethod::Get, "/asset", Services::Models::AnswerBytes::List(1, RecordBytes))
{
}

std::optional<GetAssetRequest> GetAssetRequest::TryCreate(const std::string& appId, const std::string& playerId,
                                                          const std::string& contentType,
                                                          const Services::Models::Metadata& metadata)
{
    if (!CheckArguments(GetLogger, appId, playerId, contentType, metadata))
    {
        return std::nullopt;
    }
    GetAssetRequest request;
    request.Id = appId + "." + playerId + "." + contentType;
    request.Metadata = metadata.EncodeToString();
    return request;
}

void GetAssetRequest::MapJson(JsonMapper& json)
{
    json.Member("id", Id).Member("m", Metadata).Member("l", ItemsLimit);
}

} // namespace Progress::Models

namespace
{
const ConsoleLogger Logger("PlayerAssetService");
}

PlayerAssetService::PlayerAssetService(IRequestSender& sender)
    : sender(&sender), playerIdHolder(Container::Get<IPlayerIdHolder>())
{
}

Routine<Models::Response> PlayerAssetService::PutAsset(std::string appId, std::string contentType,
                                                       Models::Metadata metadata, std::string assetBytes)
{
    if (assetBytes.empty())
    {
        Logger.Error("assetBytes is null or empty");
        co_return IRequestSender::CreateResponse<Models::Response>(RequestResult::ApiError);
    }
    std::optional<Progress::Models::UploadAssetRequest> request = Progress::Models::UploadAssetRequest::TryCreate(
        appId, playerIdHolder ? playerIdHolder->Id() : std::string(), contentType, metadata, std::move(assetBytes));
    if (!request || !sender)
    {
        co_return IRequestSender::CreateResponse<Models::Response>(RequestResult::ApiError);
    }
    co_return co_await sender->PerformRequest<Models::Response>(std::move(*request));
}

Routine<std::shared_ptr<Models::Response>> PlayerAssetService::GetAssetAs(std::string appId, std::string contentType,
                                                                          Models::Metadata metadata,
                                                                          ResponseFactory make)
{
    std::optional<Progress::Models::GetAssetRequest> request = Progress::Models::GetAssetRequest::TryCreate(
        appId, playerIdHolder ? playerIdHolder->Id() : std::string(), contentType, metadata);
    if (!request || !sender)
    {
        std::shared_ptr<Models::Response> failed = make();
        failed->RequestResult = RequestResult::ApiError;
        co_return failed;
    }
    co_return co_await sender->Send(std::make_shared<const Progress::Models::GetAssetRequest>(std::move(*request)),
                                    make);
}

} // namespace OrvelEngine::Services
