/*
 * Answers a request for an asset pack by checking whether its ZIP file lies in the content folder.
 */
#include "platform/services/asset_delivery.h"

#include "platform/os/files.h"
#include "platform/os/folders.h"

namespace Platform
{

namespace
{

class LocalAssetPack final : public AssetPackRequest
{
public:
    // The check is made once, so a file that appears later needs a new request. It reads the
    // member, as the parameter has been moved from; `file` must therefore stay declared before
    // `present`.
    explicit LocalAssetPack(std::filesystem::path file) : file(std::move(file)), present(Files::IsFile(this->file)) {}

    AssetDeliveryStatus Status() const override
    {
        return present ? AssetDeliveryStatus::Available : AssetDeliveryStatus::Failed;
    }

    std::filesystem::path PackFile() const override { return file; }

private:
    std::filesystem::path file;
    bool present;
};

} // namespace

std::shared_ptr<AssetPackRequest> RetrieveAssetPack(std::string_view name)
{
    return std::make_shared<LocalAssetPack>(Folders::Content() / std::string(name).append(".zip"));
}

} // namespace Platform
