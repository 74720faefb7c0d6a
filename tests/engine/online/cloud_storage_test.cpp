/*
 * Checks the cloud task manager, its upload and download tasks, and the server time provider. One
 * in-memory store is registered in the Container under three interfaces, so the tasks post, fetch
 * and compare hashes without a network. The task tests queue a batch, step frames until the
 * manager is idle, then read the noted calls and the callback results. The time test uses the HTTP
 * backend inherited from the base fixture instead.
 */
#include "engine/online/cloud_storage.h"
#include "engine/online/server_time_provider.h"
#include "engine/resources/md5_utils.h"
#include "platform/os/files.h"
#include "platform/text/strings.h"
#include "tests/engine/online/fake_backend.h"

#include <gmock/gmock.h>

namespace OrvelEngine::CloudStorage
{
namespace
{
using testing::ElementsAre;

// The span views the string's own storage and takes its full size, so a NUL among the bytes is
// hashed like the rest.
std::string Md5(const std::string& bytes)
{
    return ResourceSystem::Md5Utils::GetMd5HashString(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The hash is given apart from the bytes, so a test can make an object whose hash contradicts its
// content.
struct Object final : ICloudObject
{
    Object(std::string bytes, std::string hash) : bytes(std::move(bytes)), hash(std::move(hash)) {}
    std::optional<std::string> TryConvert() override { return bytes; }
    std::string Hash() const override { return hash; }
    std::string bytes;
    std::string hash;
};

/// A store, a repository and a helper in memory, which note what they were asked.
struct Cloud final : ICloudStorage, IAssetsRepository, ICloudTaskHelper
{
    Routine<bool> PostObject(std::string local, std::string remote, int) override
    {
        // The file name alone is noted, so the expected call doesn't depend on where the data
        // folder lies.
        calls.push_back("post " + std::filesystem::path(local).filename().string() + " " + remote);
        co_return true;
    }
    Routine<std::shared_ptr<ICloudObject>> GetObject(std::string remote, int) override
    {
        calls.push_back("get " + remote);
        // Looks before indexing, since operator[] would insert a null entry for a missing path. An
        // unknown path gives null, which the "/missing" download relies on.
        co_return objects.contains(remote) ? objects[remote] : nullptr;
    }
    std::optional<std::string> GetAssetHash(const std::string& type) const override
    {
        return hashes.contains(type) ? std::optional(hashes.at(type)) : std::nullopt;
    }
    Routine<bool> UpdateAsset(std::string type, std::string hash, AuthData, int) override
    {
        // Written to the map that GetAssetHash reads, so an update shows in the next lookup of the
        // same type.
        hashes[type] = hash;
        co_return true;
    }
    std::string BuildIdHash(const std::string& component) const override { return "id-" + component; }
    std::string BuildPath(const std::string& name) const override { return "/cloud/" + name; }

    std::vector<std::string> calls;
    std::map<std::string, std::shared_ptr<ICloudObject>> objects;
    std::map<std::string, std::string> hashes;
};

class CloudStorageTest : public Testing::BackendTest
{
protected:
    // One object stands behind the three interfaces, so the calls, objects and hashes seen by the
    // tasks are those the test holds. The file is written here because the uploads read it from
    // disk; the base destructor disposes the Container.
    CloudStorageTest()
    {
        Container::Register<ICloudStorage>(cloud);
        Container::Register<IAssetsRepository>(cloud);
        Container::Register<ICloudTaskHelper>(cloud);
        EXPECT_TRUE(Files::Write(file, "save"));
    }

    // The callback keeps a reference to results, which must therefore outlive the task. Each task
    // that answers adds its name and outcome, so both the order and a missing answer can be seen.
    std::shared_ptr<FileUploadTask> Upload(std::vector<std::string>& results, const std::string& name)
    {
        return std::make_shared<FileUploadTask>(
            "save", file, Json::object(),
            [&results, name](bool ok) { results.push_back(name + (ok ? " ok" : " failed")); }, 30, false);
    }

    std::shared_ptr<Cloud> cloud = std::make_shared<Cloud>();
    const std::string file = (dataFolder / "save.bin").string();
};

TEST_F(CloudStorageTest, AWaitingUploadIsReplacedAndAKnownHashIsNotSentAgain)
{
    CloudStorageManager manager;
    std::vector<std::string> results;
    Testing::ExpectError("AddTasks. Task is null");
    // The two uploads share a type and so an id. The second takes the place of the first while
    // that one still waits, and the callback of the first isn't called: results holds "second ok"
    // alone. The null entry is logged and doesn't stop the others.
    manager.AddTasks({Upload(results, "first"), Upload(results, "second"), nullptr});
    ASSERT_TRUE(Finish([&] { return !manager.IsProcessing(); }));
    EXPECT_THAT(results, ElementsAre("second ok"));
    EXPECT_THAT(cloud->calls, ElementsAre("post save.bin /cloud/id-save.new"));
    EXPECT_EQ(Testing::LogCount("Upload task id-save.new will be replaced"), 1);

    // The repository now knows the file's hash, in upper case. The third upload answers ok without
    // a post, so the call count stays at one.
    cloud->hashes["save"] = Strings::ToUpper(Md5("save"));
    manager.AddTasks({Upload(results, "third")});
    ASSERT_TRUE(Finish([&] { return !manager.IsProcessing(); }));
    EXPECT_THAT(results, ElementsAre("second ok", "third ok"));
    EXPECT_EQ(cloud->calls.size(), 1U) << "the same hash in other letter case is skipped";
}

TEST_F(CloudStorageTest, ADownloadIsCheckedAgainstBothHashes)
{
    cloud->objects["/a"] = std::make_shared<Object>("bytes", Md5("bytes"));
    cloud->objects["/b"] = std::make_shared<Object>("bytes", Md5("other"));
    std::vector<std::optional<std::string>> files;
    const auto download = [&](const std::string& path, const std::string& expected) {
        return std::make_shared<FileDownloadTask>(
            path, [&files](std::optional<std::string> local) { files.push_back(local); }, expected, 30);
    };
    CloudStorageManager manager;
    Testing::ExpectError("FileDownloadTask: File /b checksum error.");
    // The callbacks come in the order of the batch, and a failure doesn't hold up the task after
    // it: a local path for "/a", none for "/b", whose hash is that of other bytes, and none for
    // the absent "/missing".
    manager.AddTasks({download("/a", ""), download("/b", ""), download("/missing", "")});
    ASSERT_TRUE(Finish([&] { return !manager.IsProcessing(); }));
    ASSERT_EQ(files.size(), 3U);
    ASSERT_TRUE(files[0]);
    EXPECT_EQ(*Files::ReadText(*files[0]), "bytes");
    EXPECT_FALSE(files[1]);
    EXPECT_FALSE(files[2]);
}

TEST_F(CloudStorageTest, TheServerTimeIsMillisecondsSinceTheEpoch)
{
    // Each call sets the route anew and makes its own provider, so a time read earlier can't pass
    // for the result of a later answer.
    const auto time = [this](Testing::Answer answer) {
        Route("GET /time", answer);
        ServerTimeProvider provider;
        Run(provider.GetTime());
        return provider.ServerTime();
    };
    EXPECT_EQ(time({200, "500"}), DateTime::FromUnixMilliseconds(500));
    Testing::ExpectError("ServerTimeProvider: Can't get server time.");
    // A fraction isn't a whole count of milliseconds, so it gives no time rather than a rounded
    // one.
    EXPECT_FALSE(time({200, "1.5"}));
    Testing::ExpectError("ServerTimeProvider: Request error. ");
    // The body alone would be a valid time, as the first case shows; the status of 500 is what
    // refuses it.
    EXPECT_FALSE(time({500, "500"}));
}

} // namespace
} // namespace OrvelEngine::CloudStorage
