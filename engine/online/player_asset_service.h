#pragma once

#include "engine/online/request_sender.h"
#include "platform/json/json.h"
#include "platform/routines/routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace OrvelEngine::Services::Models
{

/// What an asset is filed under on the backend: names and JSON values, in the order they were set.
class Metadata
{
public:
    Metadata& Set(std::string_view key, Json value);
    bool Empty() const { return entries.empty(); }
    const Json& Entries() const { return entries; }

    /// The entries as JSON, scrambled and written in Base64 whose three unsafe characters are replaced: safe in a
    /// query as it stands. The same entries in the same order always give the same text.
    std::string EncodeToString() const;

private:
    Json entries = Json::object();
};

} // namespace OrvelEngine::Services::Models

namespace OrvelEngine::Services
{

/// Binary assets of the player on the game's backend, found again by their metadata. A game may run without it: use
/// `Container::TryGet`.
class IPlayerAssetService : public virtual Object
{
public:
    /// Stores `assetBytes` under the application id, the player and the content type.
    virtual Routine<Models::Response> PutAsset(std::string appId, std::string contentType, Models::Metadata metadata,
                                               std::string assetBytes) = 0;

    /// The backend's answer for the asset of that id and metadata, read into a model made by `make`; at most one item.
    virtual Routine<std::shared_ptr<Models::Response>> GetAssetAs(std::string appId, std::string contentType,
                                                                  Models::Metadata metadata, ResponseFactory make) = 0;

    template <class TResponse>
    Routine<TResponse> GetAsset(std::string appId, std::string contentType, Models::Metadata metadata)
    {
        co_return TakeResponse<TResponse>(co_await GetAssetAs(std::move(appId), std::move(contentType),
                                                              std::move(metadata), &MakeResponse<TResponse>));
    }
};

} // namespace OrvelEngine::Services

namespace OrvelEngine
{
class IPlayerIdHolder;
}

namespace OrvelEngine::Services::Progress::Models
{

/// Puts the asset's bytes under "f"; every member travels in the query, the token too.
class UploadAssetRequest final : public Services::Models::Request
{
public:
    /// None, after an error line, for an empty argument.
    static std::optional<UploadAssetRequest> TryCreate(const std::string& appId, const std::string& playerId,
                                                       const std::string& contentType,
                                                       const Services::Models::Metadata& metadata, std::string payload);
    void MapJson(JsonMapper& json) override;

    std::string FileContent;
    std::string Metadata;
    std::string Version;
    static constexpr double UploadSeconds = 120;

private:
    UploadAssetRequest();
};

class GetAssetRequest final : public Services::Models::Request
{
public:
    static std::optional<GetAssetRequest> TryCreate(const std::string& appId, const std::string& playerId,
                                                    const std::string& contentType,
                                                    const Services::Models::Metadata& metadata);
    void MapJson(JsonMapper& json) override;
    /// The records asked for.
    std::int64_t MaxAnswerBytes() const override
    {
        return Services::Models::AnswerBytes::List(ItemsLimit, RecordBytes);
    }
    /// A record: its address, digest, version and the metadata that its upload carried in its address.
    static constexpr std::int64_t RecordBytes = 12 * Services::Models::AnswerBytes::KiB;

    std::string Id;
    std::string Metadata;
    std::int32_t ItemsLimit = 1;

private:
    GetAssetRequest();
};

} // namespace OrvelEngine::Services::Progress::Models

namespace OrvelEngine::Services
{

/// The player's assets on the backend, sent over the backend client's session.
class PlayerAssetService final : public IPlayerAssetService
{
public:
    explicit PlayerAssetService(IRequestSender& sender);

    Routine<Models::Response> PutAsset(std::string appId, std::string contentType, Models::Metadata metadata,
                                       std::string assetBytes) override;
    Routine<std::shared_ptr<Models::Response>> GetAssetAs(std::string appId, std::string contentType,
                                                          Models::Metadata metadata, ResponseFactory make) override;

private:
    Ref<IRequestSender> sender;
    Ref<IPlayerIdHolder> playerIdHolder;
};

} // namespace OrvelEngine::Services
