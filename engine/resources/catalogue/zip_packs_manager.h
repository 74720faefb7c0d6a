#pragma once

#include "engine/resources/recipient.h"
#include "engine/resources/zip/zip_pack.h"

#include <memory>
#include <string>
#include <string_view>

namespace OrvelEngine::ResourceSystem
{

/// Owns the application package and the catalogue's packs, which stay open while anyone holds them. Main thread only.
class ZipPacksManager
{
public:
    /// The application package, in the content folder.
    static constexpr std::string_view PackageFileName = "application.zip";

    /// Opens the application package, unless the install-time asset pack is in use. False is fatal for start-up.
    static bool Init();
    /// Closes every pack, whoever holds it. The package stays known and serves again after the next `Init`.
    static void Destroy();
    /// Forgets the package too, as a new process would.
    static void Reset();

    /// The pack that the catalogue lists under that name, in any case. A name it does not list gives null silently.
    static std::shared_ptr<ZipPack> TryLoadZipPack(std::string_view zipPackFileName, const Recipient& holder);
    static bool TryUnLoadZipPack(const std::shared_ptr<ZipPack>& pack, const Recipient& holder);
    static std::size_t OpenPackCount();

    /// The application package, or null while it is not open.
    static std::shared_ptr<ZipPack> ApkZipPack();
    /// The package's extension in capitals, which names it in log lines.
    static std::string ApkZipPackExt();
};

} // namespace OrvelEngine::ResourceSystem
