/*
 * Checks which files the catalogue lists after a start and where their contents are then read
 * from. Ship adds a record and its file to the package, and Download places a file in the folder
 * for downloaded content. Both are done before Start, which settles the version, picks the shipped
 * or the downloaded catalogue and filters its records. The outcome is read from
 * AssetBundlesManager and ZipPacksManager, so a test that starts several times has to put back the
 * files that the last start removed.
 */
#include "engine/core/app_langs.h"
#include "engine/core/container.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/catalogue/device_filter.h"
#include "engine/resources/catalogue/install_time_play_asset.h"
#include "engine/resources/catalogue/resource_files_utils.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "platform/os/files.h"
#include "platform/routines/completion.h"
#include "tests/engine/resources/test_package.h"

#include <gmock/gmock.h>

namespace OrvelEngine::ResourceSystem
{
namespace
{

using namespace Testing;
using testing::ElementsAre;

class CatalogueTest : public PackageTest
{
protected:
    static std::vector<std::string> ListedNames()
    {
        std::vector<std::string> names;
        for (const auto& file : AssetBundlesManager::ResFilesInfo()->FilesInfo())
        {
            names.push_back(file.Name);
        }
        return names;
    }

    // One more part at the end makes a version newer than the default, whatever the default is.
    static std::string NewerVersion() { return AssetBundlesManager::ResourcesDefaultVersion() + ".1"; }
};

TEST_F(CatalogueTest, ArchiveNamesChooseTheirProfiles)
{
    // The profile of the device matters for the groups that come in several archives; here the
    // names alone are tried.
    DeviceFilter device(GraphProfilesConsts::Etc2X);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"hud_etc@2x", "etc 2x"},          {"my_hud_etc@1x", "etc 1x"},        {"hud_webp@2x", "FORCED webp 2x"},
        {"hud_webp@3x", "FORCED webp 1x"}, {"ui.IMAGES_etc", "etc 1x"},        {"hud_png@2", "FORCED png 1x"},
        {"hud_tga@2x", "FORCED none 2x"},  {"ui", "is not a graphic archive"}, {"@2x", "is not a graphic archive"},
    };
    // Only an exact "@2x" gives the double density: "@3x", "@2" and no suffix at all fall back to
    // 1x. A name without a format, such as "ui" or "@2x", has no profile.
    for (const auto& [stem, name] : cases)
    {
        const auto profile = device.ProfileOfArchive(stem);
        // A missing profile is turned into text, so that one table can hold both outcomes.
        EXPECT_EQ(profile ? profile->Name : "is not a graphic archive", name) << stem;
    }
    EXPECT_EQ(device.ProfileOfArchive("a_webp@2x"), device.ProfileOfArchive("b_webp@2x"));
}

TEST_F(CatalogueTest, KeepsOneArchiveAGroupAndOnlyTheCurrentLanguage)
{
    setenv("LC_ALL", "ru_RU", 1);
    AppLangs::Reset();
    AppLangsDefault languages;
    languages.supportedLangCodes = {"en-US", "ru-RU", "de-DE"};
    AppLangs::SetLangsContainer(languages);
    // The supported languages have to be set first, as the code is chosen among them.
    AppLangs::UpdateLangCode(false);

    // Three archives of one group, of which the one that fits the device, etc at 2x, is kept.
    for (const char* name : {"hud_etc@1x.zip", "hud_etc@2x.zip", "hud_png@2x.zip"})
    {
        Ship(name, Variant::GraphZip, "", "hud");
    }
    for (const char* name : {"map_etc@2x.de-DE.zip", "map_etc@1x.ru-RU.zip", "plain.zip"})
    {
        Ship(name, Variant::GraphZip, "", "map");
    }
    for (const char* name : {"a.de-DE.zip", "a.en-US.zip", "a.RU-ru.zip", "de-DE.zip"})
    {
        Ship(name, Variant::Zip, "", "a");
    }
    ExpectError("Resource 'plain.zip' is not GraphZip!");
    ASSERT_TRUE(Start());

    // The Russian map stays at 1x, because the denser one is in another language. Of the plain
    // archives a.de-DE.zip goes, while de-DE.zip stays: with nothing before the code, it is a name
    // and not a language suffix.
    EXPECT_THAT(ListedNames(),
                ElementsAre("a.en-US.zip", "a.RU-ru.zip", "de-DE.zip", "hud_etc@2x.zip", "map_etc@1x.ru-RU.zip"));
    const auto info = AssetBundlesManager::ResFilesInfo();
    EXPECT_EQ(info->GraphZipInfoByResourceName().at("HUD"), info->GetFileInfo("HUD_ETC@2X.ZIP"));
    // The three are the two language archives that were kept and de-DE.zip, which was shipped in
    // the same group.
    EXPECT_EQ(info->FileInfoListByGroup().at("A").size(), 3u);
    EXPECT_THAT(info->GroupsByCategory().at(ResourceCategory::Base), ElementsAre("a", "hud", "map"));
}

TEST_F(CatalogueTest, DropsRecordsThatWouldLeaveTheFolderOrTheGroupList)
{
    // Three names that lead out of the folder, one of them with a backslash; a checksum that does
    // the same, as it becomes part of the file name; and two group numbers outside the list, one
    // past its end and one below zero.
    const std::vector<std::pair<const char*, Json>> faults = {
        {"n", "/etc/a.zip"}, {"n", "x/../../a.zip"}, {"n", "..\\a.zip"}, {"m", "/../12"}, {"g", 99}, {"g", -1}};
    for (const auto& [member, value] : faults)
    {
        // The number of records so far makes each name unique. One member is then overwritten, so
        // each record has a single fault.
        Ship(DumpJson(catalogue["FilesInfo"].size()) + ".zip", Variant::Zip, "")[member] = value;
    }
    Ship("a.b.zip", Variant::Zip, "")["m"] = "0aF";
    ExpectError("is ignored!");
    ASSERT_TRUE(Start());
    ASSERT_THAT(ListedNames(), ElementsAre("a.b.zip"));
    // The checksum goes in before the last extension, so the dot inside the name is left alone.
    EXPECT_EQ(AssetBundlesManager::ResFilesInfo()->FilesInfo().front().NameWithMd5(), "a.b_0aF.zip");
}

TEST_F(CatalogueTest, ADamagedDownloadedCatalogueGivesWayToTheShippedOne)
{
    Ship("core.zip", Variant::Zip, "");
    const auto pack = Download("a_12.zip", "");
    // An empty file, JSON cut short, a list that is a number, and a list where an object belongs.
    for (const char* text : {"", "{\"FilesInfo\": [{\"n\"", "{\"FilesInfo\": 7}", "[]"})
    {
        SCOPED_TRACE(text);
        ExpectError("Can't read ResourceFilesInfo");
        // Written anew for each text, because the start deletes both files. The version is newer,
        // so the downloaded catalogue would be used if it could be read.
        const auto version = Download("resources.ver", NewerVersion());
        const auto downloaded = Download("__info.json", text);
        ASSERT_TRUE(Start());
        EXPECT_THAT(ListedNames(), ElementsAre("core.zip"));
        EXPECT_EQ(AssetBundlesManager::ResourcesVersion(), AssetBundlesManager::ResourcesDefaultVersion());
        EXPECT_FALSE(Files::IsFile(downloaded));
        EXPECT_FALSE(Files::IsFile(version));
    }
    // Only the catalogue and its version give way; a pack downloaded earlier survives all four
    // starts.
    EXPECT_TRUE(Files::IsFile(pack));
}

TEST_F(CatalogueTest, AnInstallCutShortIsRolledBackAndStrayBackupsGo)
{
    Ship("core.zip", Variant::Zip, "");
    Json newer = catalogue;
    // The checksum marks the newer catalogue, so the test can tell which of the two was read.
    newer["FilesInfo"][0]["m"] = "beef";
    const std::string oldCatalogue = DumpJson(catalogue);
    const std::string newCatalogue = DumpJson(newer);
    const std::string oldVersion = NewerVersion();
    const std::string newVersion = NewerVersion() + ".1";
    // Each entry lists the files on disk at the moment the install stopped. A ".bak" file holds
    // the older state.
    const std::vector<std::pair<const char*, Entries>> moments = {
        {"while backing up", {{"__info.json.bak", oldCatalogue}, {"resources.ver", oldVersion}}},
        {"between the moves",
         {{"__info.json", newCatalogue}, {"__info.json.bak", oldCatalogue}, {"resources.ver.bak", oldVersion}}},
        {"before the backups were deleted",
         {{"__info.json", newCatalogue},
          {"__info.json.bak", oldCatalogue},
          {"resources.ver", newVersion},
          {"resources.ver.bak", oldVersion}}},
    };
    for (const auto& [moment, files] : moments)
    {
        SCOPED_TRACE(moment);
        // A throwaway file is written to learn the folder, which is then removed, so nothing from
        // the previous moment remains.
        const auto folder = Download("x", "").parent_path();
        ASSERT_TRUE(Files::Remove(folder));
        for (const auto& [name, contents] : files)
        {
            Download(name, contents);
        }
        // With four files both new ones are in place and the install counts as done. With two or
        // three something is still missing, and the older pair has to come back.
        const bool finished = files.size() == 4;
        ASSERT_TRUE(Start());
        EXPECT_EQ(AssetBundlesManager::ResourcesVersion(), finished ? newVersion : oldVersion);
        EXPECT_EQ(AssetBundlesManager::ResFilesInfo()->FilesInfo().front().Md5 == "beef", finished);
        for (const auto& file : Files::ListFiles(folder))
        {
            EXPECT_NE(file.extension(), ".bak") << file;
        }
    }
}

TEST_F(CatalogueTest, NewerDownloadedContentIsUsedAndFoundOnceItArrives)
{
    Ship("same.zip", Variant::Zip, Zip({{"a", "shipped"}}));
    Ship("changed.zip", Variant::Zip, Zip({{"a", "shipped"}}));
    Json update = catalogue;
    // Changes the second record only. The first still matches the package, so same.zip is read
    // from there without a download.
    update["FilesInfo"][1]["m"] = "beef";
    Download("__info.json", DumpJson(update));
    // The line break at the end must not become part of the version.
    Download("resources.ver", NewerVersion() + "\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(AssetBundlesManager::ResourcesVersion(), NewerVersion());
    EXPECT_EQ(ZipPacksManager::TryLoadZipPack("same.zip", "test")->GetEntryString("a"), "shipped");

    ExpectError("Can't find zip: 'changed.zip'");
    // The shipped file of that name is older than the catalogue asks for, and it is not offered in
    // its place.
    EXPECT_FALSE(ZipPacksManager::TryLoadZipPack("changed.zip", "test"));
    Download("changed_beef.zip", Zip({{"a", "downloaded"}}));
    // The clean-up must spare the new file, since the catalogue names it. The lookup then finds it
    // without another start.
    AssetBundlesManager::CleanupOldResources();
    EXPECT_EQ(ZipPacksManager::TryLoadZipPack("changed.zip", "test")->GetEntryString("a"), "downloaded");
}

TEST_F(CatalogueTest, DownloadsOfAnOlderOrUnreadableVersionAreClearedAway)
{
    const std::string md5 = Ship("core.zip", Variant::Zip, "")["m"];
    // One version older than the package and four that cannot be read: a word, a letter among the
    // parts, an empty part and a number too large for 32 bits.
    for (const char* version : {"1.0.1.7", "garbage", "9.x", "9..1", "99999999999"})
    {
        SCOPED_TRACE(version);
        Download("resources.ver", version);
        // A catalogue, a pack that no record names, and a copy of a shipped file under its own
        // checksum. The last is reported in the log, once for each of the five versions.
        for (const std::string& name : std::vector<std::string>{"__info.json", "old_1.bundle", "core_" + md5 + ".zip"})
        {
            Download(name, "");
        }
        const auto unrelated = Download("notes.txt", "");

        ASSERT_TRUE(Start());
        EXPECT_EQ(AssetBundlesManager::ResourcesVersion(), AssetBundlesManager::ResourcesDefaultVersion());
        // A file that does not look like downloaded content is left where it is.
        EXPECT_THAT(Files::ListFiles(unrelated.parent_path()), ElementsAre(unrelated));
    }
    EXPECT_EQ(LogCount("A copy of internal resource"), 5);
}

TEST_F(CatalogueTest, AnActiveAssetPackTakesThePlaceOfThePackage)
{
    // No flag has been written to the builtin bundle yet, so the asset pack is not in use.
    EXPECT_FALSE(GoogleInstallTimePlayAsset().IsActive());
    StopResources();

    Ship("a.zip", Variant::Zip, Zip({{"a", "1"}}));
    ShipBundle("b.bundle", {{"b.txt", "2"}});
    WriteContent("Main.zip", Package());
    // This flag makes the pack active. It is written before the object is made, and the object is
    // registered before the resources start, so that they find it.
    WriteContent("builtin.bundle", Zip({{"install_time_play_asset_flag.txt", "1"}}));
    const auto assetPack = std::make_shared<GoogleInstallTimePlayAsset>();
    Container::Register<IGoogleInstallTimePlayAsset>(assetPack);

    Completion<> ready;
    const auto waiting = assetPack->WaitForAsset(ready);
    // The pack is already in place, so the wait ends at once, without a frame being run.
    EXPECT_TRUE(ready.IsDone());
    ASSERT_TRUE(StartResources());
    // The asset pack stands in for the package, so no pack is opened for the latter.
    EXPECT_FALSE(ZipPacksManager::ApkZipPack());

    EXPECT_EQ(assetPack->GetFullPath("a.zip"),
              "jar:file://" + (contentFolder / "Main.zip").string() + "!/assets/assetpack/a.zip");
    // A file that is not there reads as an empty string.
    EXPECT_EQ(assetPack->ReadString("absent"), "");
    EXPECT_EQ(ZipPacksManager::TryLoadZipPack("a.zip", "test")->GetEntryString("a"), "1");
    EXPECT_EQ(AssetBundlesManager::Instance().LoadResource<TextAsset>("b.txt")->Resource()->Text(), "2");
}

} // namespace
} // namespace OrvelEngine::ResourceSystem
