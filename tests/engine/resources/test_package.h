#pragma once

#include "engine/resources/catalogue/resource_files_info.h"
#include "platform/json/json.h"
#include "tests/support/resource_test.h"

#include <string>
#include <utility>
#include <vector>

namespace Testing
{

using Entries = std::vector<std::pair<std::string, std::string>>;

/// An archive of these names and contents. Level 0 stores them.
std::string Zip(const Entries& entries, int level = 9);
/// A white picture.
std::string Png(int width, int height);
/// A PVR file with the given number of bytes after its header.
std::string Pvr(std::uint64_t pixelFormat, int side, std::size_t dataSize, std::uint32_t metaDataSize = 0);
std::vector<std::uint8_t> BytesOf(std::string_view text);

/// Runs another program in a folder; true when it succeeds.
bool RunIn(const std::filesystem::path& folder, const std::string& command);

/// A fixture that ships whatever content a test puts together, for what the content builder would never make.
class PackageTest : public PlatformTest
{
protected:
    using Variant = OrvelEngine::ResourceSystem::ResourceVariant;

    PackageTest();
    ~PackageTest() override;

    /// Lists a file in the catalogue, in a group of its own name unless one is given, and gives its record.
    Platform::Json& Ship(const std::string& name, Variant variant, const std::string& contents, std::string group = {});
    Platform::Json& ShipBundle(const std::string& name, const Entries& assets);
    void ShipAtlases(const std::string& group, const Entries& entries, const std::string& format = "png");

    /// The application package, or an install-time asset pack, with all that was shipped.
    std::string Package() const;
    /// Writes the package and starts the resource system on it.
    bool Start();
    void WriteContent(const std::string& name, const std::string& contents) const;
    std::filesystem::path Download(const std::string& name, const std::string& contents) const;

    Platform::Json catalogue;
    TempFolder contentFolder;

private:
    Entries files;
    std::string storedNames;
};

} // namespace Testing
