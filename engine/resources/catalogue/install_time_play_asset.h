#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/core/object.h"
#include "platform/routines/routine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class AssetPackRequest;
}

namespace OrvelEngine::ResourceSystem
{

class ZipPack;

struct GoogleInstallTimePlayAssetConsts
{
    /// The name of the asset pack.
    static constexpr std::string_view TagName = "Main";
    /// The built-in text asset that switches the pack on.
    static constexpr std::string_view FlagFileName = "install_time_play_asset_flag";
};

/// The asset pack that a store installs beside the application. While it is in use it takes the place of the
/// application package. Paths are the names of content files.
class IGoogleInstallTimePlayAsset : public virtual Object
{
public:
    virtual bool IsActive() const = 0;
    virtual bool IsReady() const = 0;
    /// Calls the action once the pack's retrieval has ended, however it ended. For an active pack only.
    virtual Routine<> WaitForAsset(Callback<void()> onReadyAction = {}) = 0;

    /// Empty for a file that is not in the pack.
    virtual std::string GetFullPath(std::string_view path) = 0;
    /// A file that is not in the pack reads as empty; nothing means that the pack cannot be opened.
    virtual std::optional<std::string> ReadString(std::string_view path) = 0;
    virtual std::optional<std::vector<std::string>> ReadStrings(std::string_view path) = 0;
    virtual std::shared_ptr<ZipPack> CreateStoredZipPack(std::string_view path) = 0;
};

/// Decides at construction whether the pack is in use, and starts its retrieval if so.
class GoogleInstallTimePlayAsset : public IGoogleInstallTimePlayAsset
{
public:
    GoogleInstallTimePlayAsset();

    bool IsActive() const override;
    bool IsReady() const override;
    Routine<> WaitForAsset(Callback<void()> onReadyAction = {}) override;
    std::string GetFullPath(std::string_view path) override;
    std::optional<std::string> ReadString(std::string_view path) override;
    std::optional<std::vector<std::string>> ReadStrings(std::string_view path) override;
    std::shared_ptr<ZipPack> CreateStoredZipPack(std::string_view path) override;

private:
    const ZipPack* Archive();
    bool IsUnreadable();
    bool Holds(std::string_view path);

    std::shared_ptr<AssetPackRequest> request;
    /// Holds null after a failed open, which is not tried again.
    std::optional<std::shared_ptr<ZipPack>> archive;
};

} // namespace OrvelEngine::ResourceSystem
