/*
 * Checks how resource packs work out their state from where their files are: shipped, installed in
 * the persistent folder, waiting in the staging folder, or nowhere. A test fills the catalogue,
 * calls Start, places files and only then builds a holder, whose packs take stock of the files as
 * they are. Files staged later count after UpdateStateAfterDownload, and Install moves what is
 * staged into place.
 */
#include "engine/core/paths.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/md5_utils.h"
#include "engine/updater/resources_pack.h"
#include "platform/os/files.h"
#include "tests/engine/resources/test_package.h"

#include <gmock/gmock.h>

namespace OrvelEngine::UpdateSystem
{
namespace
{

using namespace Testing;
using ResourceSystem::AssetBundlesManager;
using ResourceSystem::ResourceCategory;
using State = IResourcesPack::PackState;
using testing::ElementsAre;
using testing::Pair;

class ResourcesPackTest : public PackageTest
{
protected:
    /// Lists a file that ships with nothing: it has to be downloaded unless a test puts it somewhere.
    std::string List(const std::string& name, const std::string& group, ResourceCategory category, int size = 10)
    {
        const std::string md5 = ResourceSystem::Md5Utils::GetMd5HashString(BytesOf(name));
        std::size_t index = 0;
        // Files refer to their group by its position in GroupsInfo, so a group listed before is
        // reused, and its category stays the one it was first given.
        while (index < catalogue["GroupsInfo"].size() && catalogue["GroupsInfo"][index]["n"] != group)
        {
            ++index;
        }
        if (index == catalogue["GroupsInfo"].size())
        {
            catalogue["GroupsInfo"].push_back({{"n", group}, {"c", category}});
        }
        catalogue["FilesInfo"].push_back({{"n", name}, {"s", size}, {"m", md5}, {"v", Variant::Zip}, {"g", index}});
        const std::string stem = name.substr(0, name.rfind('.'));
        return stem + "_" + md5 + ".zip";
    }

    std::filesystem::path Stage(const std::string& storedName) const
    {
        const auto path = StagingFolder() / storedName;
        // The text matches neither the digest nor the size listed, so these tests rest on a file
        // being present and not on what it holds.
        EXPECT_TRUE(Files::Write(path, "staged"));
        return path;
    }

    std::filesystem::path StagingFolder() const { return dataFolder.Path() / "Updates"; }

    // Build it after the files it should find at once are in place.
    std::unique_ptr<ResourcesPacksStatesHolder> Holder() const
    {
        return std::make_unique<ResourcesPacksStatesHolder>(AssetBundlesManager::ResFilesInfo(),
                                                            StagingFolder().string());
    }
};

TEST_F(ResourcesPackTest, PacksFollowTheCatalogueOrderAndCountWhereEachFileIs)
{
    const std::string extraMissing = List("z_missing.zip", "zeta", ResourceCategory::Additional, 7);
    const std::string extraInPlace = List("z_in_place.zip", "zeta", ResourceCategory::Additional, 5);
    Ship("core.zip", Variant::Zip, "shipped", "alpha");
    const std::string staged = List("staged.zip", "beta", ResourceCategory::Base, 3);
    // A group without files must yield no pack, so it is missing from the order expected below.
    catalogue["GroupsInfo"].push_back({{"n", "empty"}});
    ASSERT_TRUE(Start());
    Download(extraInPlace, "installed");
    // This file is both installed and staged. Being in place counts, so its 5 bytes appear neither
    // as missing nor as received.
    Stage(extraInPlace);
    Stage(staged);
    // An unfinished download under its temporary name does not count as received.
    Stage(extraMissing + ".tmp");

    const auto holder = Holder();
    const PacksByCategory& packs = holder->ResourcesPacks();
    std::vector<std::pair<ResourceCategory, std::vector<std::string>>> order;
    for (const auto& [category, groups] : packs)
    {
        order.emplace_back(category, std::vector<std::string>{});
        for (const auto& [group, pack] : groups)
        {
            order.back().second.push_back(group);
        }
    }
    EXPECT_THAT(order, ElementsAre(Pair(ResourceCategory::Additional, ElementsAre("zeta")),
                                   Pair(ResourceCategory::Base, ElementsAre("alpha", "beta"))));

    const IResourcesPack& zeta = *packs.at(ResourceCategory::Additional).at("zeta");
    EXPECT_EQ(zeta.State(), State::ReadyToDownload);
    // 7 and 5 bytes make 12 in full, of which only the 7 of the file that is nowhere are missing.
    EXPECT_EQ(zeta.FullSize(), 12);
    EXPECT_EQ(zeta.MissingSize(), 7);
    EXPECT_EQ(zeta.ReceivedSize(), 0);
    ASSERT_EQ(zeta.ResourcesToDownload().size(), 1u);
    EXPECT_EQ(zeta.ResourcesToDownload().begin()->second, (StagingFolder() / extraMissing).string());

    const IResourcesPack& alpha = *packs.at(ResourceCategory::Base).at("alpha");
    EXPECT_EQ(alpha.State(), State::UpToDate);
    const IResourcesPack& beta = *packs.at(ResourceCategory::Base).at("beta");
    EXPECT_EQ(beta.State(), State::ReadyToInstall);
    // The 3 comes from the catalogue; the staged file itself has six bytes.
    EXPECT_EQ(beta.ReceivedSize(), 3);
}

TEST_F(ResourcesPackTest, FilesThatArriveAreCountedOnceAndInstalledOverWhatIsThere)
{
    const std::string first = List("first.zip", "pack", ResourceCategory::Base, 4);
    const std::string second = List("second.zip", "pack", ResourceCategory::Base, 6);
    ASSERT_TRUE(Start());
    const auto holder = Holder();
    IResourcesPack& pack = *holder->ResourcesPacks().at(ResourceCategory::Base).at("pack");
    Stage(first);
    // Called twice on purpose: the 4 bytes of the first file must not add up to 8.
    pack.UpdateStateAfterDownload();
    pack.UpdateStateAfterDownload();
    EXPECT_EQ(pack.State(), State::ReadyToDownload);
    EXPECT_EQ(pack.ReceivedSize(), 4);
    // Staged files still count as missing until they are installed, so this stays at 4 + 6 = 10.
    EXPECT_EQ(pack.MissingSize(), 10);

    Stage(second);
    pack.UpdateStateAfterDownload();
    EXPECT_EQ(pack.State(), State::ReadyToInstall);
    // Puts an older copy where the second file will go, so that Install has to overwrite it.
    const auto destination = Download(second, "older copy");
    EXPECT_EQ(pack.Install(), std::nullopt);
    EXPECT_EQ(pack.State(), State::UpToDate);
    EXPECT_EQ(Files::ReadText(destination).ValueOr(""), "staged");
    EXPECT_TRUE(Files::IsFile(destination.parent_path() / first));
    // An empty folder shows that the files were moved and not copied.
    EXPECT_THAT(Files::ListFiles(StagingFolder()), ElementsAre());
}

TEST_F(ResourcesPackTest, AFailedInstallKeepsWhatMovedAndTheRetryFinishesTheRest)
{
    const std::string first = List("first.zip", "pack", ResourceCategory::Base);
    const std::string second = List("second.zip", "pack", ResourceCategory::Base);
    ASSERT_TRUE(Start());
    Stage(first);
    const auto secondStaged = Stage(second);
    const auto holder = Holder();
    IResourcesPack& pack = *holder->ResourcesPacks().at(ResourceCategory::Base).at("pack");
    ASSERT_EQ(pack.State(), State::ReadyToInstall);

    // Taken away after the pack has found itself ready, so Install meets the gap only while it is
    // moving files.
    ASSERT_TRUE(Files::Remove(secondStaged));
    const std::optional<std::string> error = pack.Install();
    ASSERT_TRUE(error);
    EXPECT_THAT(*error, testing::StartsWith("ResourcesPack "));
    // The message names the resource as the catalogue does, but its source path by the stored
    // name.
    EXPECT_THAT(*error, testing::HasSubstr(". Resource name: second.zip, Source: '" + secondStaged.string() +
                                           "', Destination: '"));

    Stage(second);
    // The first file may have left the staging folder during the failed try, so the retry has to
    // accept a file that is already in place instead of failing for want of its source.
    EXPECT_EQ(pack.Install(), std::nullopt);
    const auto installed = std::filesystem::path(AssetBundlesManager::ResourcesPersistentDataPath());
    EXPECT_TRUE(Files::IsFile(installed / first));
    EXPECT_TRUE(Files::IsFile(installed / second));
    EXPECT_EQ(pack.State(), State::UpToDate);
}

} // namespace
} // namespace OrvelEngine::UpdateSystem
