/*
 * Makes small archives, pictures and whole resource packages for tests out of strings in memory.
 * Each shipped file goes into three places that must agree: the list of files, the text of stored
 * names and the JSON catalogue. Package() zips them together, and Start() writes the result as
 * application.zip and starts the resource system on it. So a test ships its content, and edits the
 * catalogue records it got back, before it calls Start().
 */
#include "tests/engine/resources/test_package.h"

#include "engine/resources/md5_utils.h"
#include "engine/resources/zip/zip_writer.h"
#include "platform/graphics/bitmap.h"
#include "platform/objects/frame.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"

#include <cstdlib>
#include <cstring>

namespace Testing
{

using namespace OrvelEngine;
using namespace OrvelEngine::ResourceSystem;

std::string Zip(const Entries& entries, int level)
{
    DovaDiz::ZipWriter writer;
    writer.SetCompressLevel(level);
    for (const auto& [name, contents] : entries)
    {
        writer.AddBuffer(name, contents);
    }
    const auto bytes = writer.FinalizeArchiveInMemory().value();
    return {bytes.begin(), bytes.end()};
}

std::string Png(int width, int height)
{
    const auto bytes = EncodePng(Bitmap(width, height, {255, 255, 255, 255}));
    return {bytes.begin(), bytes.end()};
}

std::string Pvr(std::uint64_t pixelFormat, int side, std::size_t dataSize, std::uint32_t metaDataSize)
{
    std::string file = "PVR\3";
    // The file is the 52-byte header plus the data, and resizing fills all of it after the magic
    // with zeros, so fields not set below read as 0.
    file.resize(52 + dataSize);
    std::memcpy(&file[8], &pixelFormat, sizeof pixelFormat);
    std::memcpy(&file[24], &side, sizeof side);
    std::memcpy(&file[28], &side, sizeof side);
    std::memcpy(&file[48], &metaDataSize, sizeof metaDataSize);
    return file;
}

std::vector<std::uint8_t> BytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

bool RunIn(const std::filesystem::path& folder, const std::string& command)
{
    // The quotes keep a folder path with spaces in one piece, and the command is skipped when the
    // folder can't be entered.
    return std::system(("cd '" + folder.string() + "' && " + command).c_str()) == 0;
}

PackageTest::PackageTest()
{
    setenv("LC_ALL", "C", 1);
    Folders::SetContent(contentFolder.Path());
    StopResources();
    catalogue["Version"] = ResourceFilesInfo::lastVersion;
}

PackageTest::~PackageTest()
{
    Frame::Reset();
    StopResources();
    setenv("LC_ALL", "C", 1);
}

Json& PackageTest::Ship(const std::string& name, Variant variant, const std::string& contents, std::string group)
{
    ResourceFilesInfo::Info info;
    info.Name = name;
    info.Md5 = Md5Utils::GetMd5HashString(BytesOf(contents));
    files.emplace_back("assets/assetpack/" + name, contents);
    storedNames += info.NameWithMd5() + '\n';

    // Taken before the push, the size is the index of the group about to be added: 0 for the first
    // file, 1 for the second.
    const std::size_t groupIndex = catalogue["GroupsInfo"].size();
    catalogue["GroupsInfo"].push_back({{"n", group.empty() ? name : group}});
    catalogue["FilesInfo"].push_back({{"n", name}, {"m", info.Md5}, {"v", variant}, {"g", groupIndex}});
    return catalogue["FilesInfo"].back();
}

Json& PackageTest::ShipBundle(const std::string& name, const Entries& assets)
{
    Json& record = Ship(name, Variant::Bundle, Zip(assets));
    for (const auto& [path, contents] : assets)
    {
        record["c"].push_back(path);
    }
    return record;
}

void PackageTest::ShipAtlases(const std::string& group, const Entries& entries, const std::string& format)
{
    Ship(group + '_' + format + "@2x.zip", Variant::GraphZip, Zip(entries), group);
}

std::string PackageTest::Package() const
{
    // Works on a copy, so a test can take the package and still ship more or take it again.
    Entries entries = files;
    entries.emplace_back("assets/assetpack/__info.json", DumpJson(catalogue));
    entries.emplace_back("assets/assetpack/_internal_files.txt", storedNames);
    return Zip(entries, 0);
}

bool PackageTest::Start()
{
    WriteContent("application.zip", Package());
    return StartResources();
}

void PackageTest::WriteContent(const std::string& name, const std::string& contents) const
{
    ASSERT_TRUE(Files::Write(contentFolder / name, contents));
}

std::filesystem::path PackageTest::Download(const std::string& name, const std::string& contents) const
{
    const auto path = dataFolder / "assetpack" / name;
    // A fatal ASSERT needs a function that returns void, so a failed write is recorded here and
    // the path is returned anyway.
    EXPECT_TRUE(Files::Write(path, contents));
    return path;
}

} // namespace Testing
