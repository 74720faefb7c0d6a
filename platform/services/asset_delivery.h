#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace Platform
{

enum class AssetDeliveryStatus
{
    Pending,
    Retrieving,
    Available,
    Failed,
};

/// The retrieval of an asset pack: a ZIP file that a store installs beside the application.
class AssetPackRequest
{
public:
    virtual ~AssetPackRequest() = default;

    virtual AssetDeliveryStatus Status() const = 0;
    /// Where the pack lies once it is available.
    virtual std::filesystem::path PackFile() const = 0;

    bool IsDone() const { return Status() >= AssetDeliveryStatus::Available; }
};

/// On the desktop nothing is fetched: the pack is "NAME.zip" in the content folder, or the request has failed.
std::shared_ptr<AssetPackRequest> RetrieveAssetPack(std::string_view name);

} // namespace Platform
