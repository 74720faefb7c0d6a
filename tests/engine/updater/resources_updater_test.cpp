/*
 * Runs the updater through its phases, Check, Download and Install, against a content server under
 * the test's control, and checks the states, the requests made, the files staged and the version
 * in use afterwards. Each phase builds on the one before: Check stages a catalogue, Download
 * fetches the packs that differ and Install moves them into place, where the next Start() picks
 * them up. Faults are injected at the server, in the catalogue, in the folders and on the disk,
 * and each must leave the installed version whole. The fixture's server outlives the updaters, so
 * a second one in the same test shows what a later run would reuse.
 */
#include "engine/core/app_info.h"
#include "engine/core/container.h"
#include "engine/core/device/native_plugin.h"
#include "engine/core/paths.h"
#include "engine/core/routine_starter.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/database_error_handler.h"
#include "engine/persistence/sqlite/sqlite_connection.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/md5_utils.h"
#include "engine/updater/download/downloader_helper.h"
#include "engine/updater/download/safe_downloader.h"
#include "engine/updater/resources_updater.h"
#include "platform/os/disk_faults.h"
#include "platform/os/files.h"
#include "tests/engine/resources/test_package.h"
#include "tests/engine/updater/content_server.h"
#include "tests/support/log_watch.h"
#include "tests/support/test_database.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace OrvelEngine::UpdateSystem
{
namespace
{

using namespace Testing;
using ResourceSystem::AssetBundlesManager;
using testing::ElementsAre;
using testing::IsEmpty;

// Ships two packs and offers helpers that publish a changed version of the second. Tests tell by
// the server's list of requests whether something was fetched or reused.
class ResourcesUpdaterTest : public PackageTest
{
protected:
    ResourcesUpdaterTest()
    {
        ResourcesUpdater::ResetPaths();
        // The order matters: core.zip becomes record 0 of the catalogue and extra.zip record 1,
        // and the tests change the records by these numbers.
        Ship("core.zip", Variant::Zip, "shipped core");
        Ship("extra.zip", Variant::Zip, "shipped extra");
        // Kept as a copy, so that each published catalogue starts from the shipped state and not
        // from what an earlier call had changed.
        shipped = catalogue;
    }

    ~ResourcesUpdaterTest() override { ResourcesUpdater::ResetPaths(); }

    void SetUp() override
    {
        ASSERT_TRUE(Start());
        DownloaderHelper::InitHelper();
    }

    static std::string Md5(const std::string& body)
    {
        return ResourceSystem::Md5Utils::GetMd5HashString(BytesOf(body));
    }

    /// Publishes a version whose "extra.zip" holds `body`; the catalogue's JSON is returned.
    Json Publish(const std::string& version, const std::string& body)
    {
        Json next = shipped;
        // Only record 1 changes, so extra.zip is the only pack that an update has to fetch.
        next["FilesInfo"][1]["m"] = Md5(body);
        next["FilesInfo"][1]["s"] = body.size();
        // Text follows the version on a second line, after a Windows line end. Only the first line
        // may be taken as the version.
        server.Put(Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(), ResourcesUpdater::ServerVersionFile()),
                   version + "\r\nnotes");
        server.Put(Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(), version, "__info.json"), DumpJson(next));
        server.Put(ResourcePath("extra_" + Md5(body) + ".zip"), body);
        return next;
    }

    static std::string ResourcePath(const std::string& storedName)
    {
        return Utils::UriCombine(ResourcesUpdater::ServerResourcesMainPath(), storedName);
    }
    static std::string CataloguePath(const std::string& version)
    {
        return Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(), version, "__info.json");
    }

    // Returns an updater that has finished Init() but has checked nothing yet. With
    // `skipVersionUpdate` set, a later Check() sends no request at all.
    std::shared_ptr<ResourcesUpdater> NewUpdater(bool skipVersionUpdate = false,
                                                 std::optional<GroupNames> forced = std::nullopt)
    {
        auto updater = std::make_shared<ResourcesUpdater>();
        Run(updater->Init(std::make_shared<PlainProvider>(server), false, std::move(forced), skipVersionUpdate));
        updater->SetParallelConnectionsCount(4);
        return updater;
    }

    // Steps frames until the routine has ended, for 20 seconds at most. On a timeout only this
    // helper is left, so the tests look at the updater's state afterwards.
    static void Run(Routine<> routine)
    {
        const RoutineHandle running = RoutineStarter::StartRoutine(std::move(routine));
        ASSERT_TRUE(StepUntilInRealTime([&] { return !running.IsRunning(); }, 20));
    }

    // True if either file is there. A false result therefore proves that both are gone, while a
    // true one doesn't prove that both exist.
    static bool PendingFilesExist()
    {
        return Files::IsFile(ResourcesUpdater::PendingResourcesInfoPath()) ||
               Files::IsFile(ResourcesUpdater::PendingVersionFilePath());
    }

    // Newer than the shipped version by one extra piece: 1.0 would become 1.0.1.
    std::string NewVersion() const { return AssetBundlesManager::ResourcesDefaultVersion() + ".1"; }

    Json shipped;
    ContentServer server;
};

TEST_F(ResourcesUpdaterTest, ANewVersionIsCheckedDownloadedAndInstalledForTheNextStart)
{
    Publish(NewVersion(), "changed extra");
    auto updater = NewUpdater();
    std::vector<UpdateState> states;
    // Added before Check(), as the first state is announced at the very start of it.
    updater->OnUpdateStateChange().AddListener([&](IResourcesUpdater&, UpdateState state) { states.push_back(state); });

    Run(updater->Check(5));
    ASSERT_EQ(updater->State(), UpdateState::UpdatesAvailable);
    EXPECT_EQ(updater->ServerResourcesVersion(), NewVersion());
    // "changed extra" has 13 bytes; core.zip is unchanged and adds nothing.
    EXPECT_EQ(updater->MissingPacksSize(), 13);
    // Progress is -1 as long as no download has begun, so it can't be taken for a share before
    // then.
    EXPECT_EQ(updater->Progress(), -1);
    Run(updater->Download());
    EXPECT_EQ(updater->Progress(), 1);
    Run(updater->Install());
    EXPECT_THAT(states, ElementsAre(UpdateState::UpdatesCheck, UpdateState::UpdatesAvailable,
                                    UpdateState::DownloadUpdates, UpdateState::DownloadUpdatesSuccessfull,
                                    UpdateState::InstallUpdates, UpdateState::InstallUpdatesSuccessfull));
    EXPECT_FALSE(PendingFilesExist());

    // Installing only puts the files in place; the version in use changes with this start.
    ASSERT_TRUE(Start());
    EXPECT_EQ(AssetBundlesManager::ResourcesVersion(), NewVersion());
    EXPECT_EQ(AssetBundlesManager::ResFilesInfo()->GetFileInfo("extra.zip")->Md5, Md5("changed extra"));

    server.Requests();
    auto again = NewUpdater();
    Run(again->Check(5));
    EXPECT_EQ(again->State(), UpdateState::NothingToUpdate);
    // With the versions equal, the version file is the only thing asked for, and the catalogue is
    // not fetched again.
    EXPECT_THAT(server.Requests(), ElementsAre(Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(),
                                                                 ResourcesUpdater::ServerVersionFile())));
}

TEST_F(ResourcesUpdaterTest, DamagedAndHostileCataloguesAreRefusedBeforeAnythingIsFetched)
{
    const std::string version = NewVersion();
    // Each fault changes one thing in an otherwise valid catalogue, so a refusal can only come
    // from that change.
    const std::vector<std::pair<const char*, std::function<void(Json&)>>> faults = {
        {"a name that leaves the folder", [](Json& c) { c["FilesInfo"][1]["n"] = "../../extra.zip"; }},
        {"an absolute name", [](Json& c) { c["FilesInfo"][1]["n"] = "/tmp/extra.zip"; }},
        {"a name that leaves the folder by the other separator",
         [](Json& c) { c["FilesInfo"][1]["n"] = "core\\..\\..\\extra.zip"; }},
        {"a name that would break the log's line", [](Json& c) { c["FilesInfo"][1]["n"] = "extra\n\x1b[2J.zip"; }},
        {"an empty MD5", [](Json& c) { c["FilesInfo"][1]["m"] = ""; }},
        {"a short MD5", [](Json& c) { c["FilesInfo"][1]["m"] = "beef"; }},
        {"a negative size", [](Json& c) { c["FilesInfo"][1]["s"] = -5; }},
        {"a pack listed twice", [](Json& c) { c["FilesInfo"].push_back(c["FilesInfo"][1]); }},
        // Far beyond the largest pack of the game, which its digest would only refuse once it is on the disk.
        {"a pack of 2 GiB", [](Json& c) { c["FilesInfo"][1]["s"] = 2147483647; }},
        {"more packs than any content has",
         [](Json& c) {
             // The `<=` adds one record more than the limit, on top of the two already there, each
             // under its own name so that the check for duplicates is not what refuses them.
             for (std::size_t copy = 0; copy <= ResourcesUpdater::MaxCatalogueRecords; ++copy)
             {
                 Json record = c["FilesInfo"][1];
                 record["n"] = "extra" + std::to_string(copy) + ".zip";
                 c["FilesInfo"].push_back(record);
             }
         }},
    };
    AllowError("is ignored!");
    ExpectError("The downloaded ResourcesInfo file is refused");
    for (const auto& [fault, damage] : faults)
    {
        SCOPED_TRACE(fault);
        // Publishing again gives a fresh catalogue, so the faults don't pile up. The damaged one
        // must be put after it, since Publish() writes a valid one to the same path.
        Json hostile = Publish(version, "changed extra");
        damage(hostile);
        server.Put(CataloguePath(version), DumpJson(hostile));
        server.Requests();
        auto updater = NewUpdater();
        Run(updater->Check(5));
        EXPECT_EQ(updater->State(), UpdateState::UpdatesCheckFailed);
        EXPECT_FALSE(PendingFilesExist());
        // The two requests are the version and the catalogue. No pack was asked for, so the
        // refusal came before any download.
        EXPECT_EQ(server.Requests().size(), 2u);
    }

    ExpectError("Update failed! Can't unpack ResourcesInfo file from zip!");
    AllowError("ZipReader");
    AllowError("Can't read ResourceFilesInfo");
    // A catalogue of 100,000 packs is refused as it comes, before it is read.
    Json huge = Publish(version, "changed extra");
    // The size is measured once per thousand records, because writing out the whole catalogue
    // after each one would be slow. The result may pass the limit by up to that many records.
    for (int copy = 0; huge.dump().size() <= ResourcesUpdater::CatalogueLimit; ++copy)
    {
        for (int more = 0; more < 1000; ++more)
        {
            // The numbers run on across the rounds, so no name repeats: round 2, record 5 gives
            // extra2005.zip.
            Json record = huge["FilesInfo"][1];
            record["n"] = "extra" + std::to_string(copy * 1000 + more) + ".zip";
            huge["FilesInfo"].push_back(record);
        }
    }
    ExpectError("Update failed! Can't download ResourcesInfo file.");
    // Text that is no JSON, JSON that breaks off within a record, and a well-formed catalogue that
    // is too large. The trace shows the first 40 characters only, as the last body is huge.
    for (const std::string& body :
         {std::string("not a catalogue"), std::string("{\"FilesInfo\": [{\"n\" }"), huge.dump()})
    {
        SCOPED_TRACE(body.substr(0, 40));
        server.Put(CataloguePath(version), body);
        auto updater = NewUpdater();
        Run(updater->Check(5));
        EXPECT_EQ(updater->State(), UpdateState::UpdatesCheckFailed);
        EXPECT_FALSE(PendingFilesExist());
    }
    // A start after all these failures still finds the shipped version.
    ASSERT_TRUE(Start());
    EXPECT_EQ(AssetBundlesManager::ResourcesVersion(), AssetBundlesManager::ResourcesDefaultVersion());
}

TEST_F(ResourcesUpdaterTest, AMisbehavingServerLeavesTheInstalledVersionAndTheNextRunInstallsTheUpdate)
{
    const std::string version = NewVersion();
    const Json next = Publish(version, "changed extra");
    const std::string versionPath =
        Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(), ResourcesUpdater::ServerVersionFile());
    const std::string packPath = ResourcePath("extra_" + Md5("changed extra") + ".zip");
    const std::string errorPage = "<html><body><h1>503 Service Unavailable</h1></body></html>";
    // Shared by both cases that are moved, so even the catalogue's redirect names the pack's path.
    const httplib::Headers elsewhere = {{"Location", "http://localhost:9/" + packPath}};
    // One wrong answer and the path it is given for. The other paths keep answering properly, so
    // each case fails at its own phase.
    struct Case
    {
        const char* fault;
        std::string path;
        ContentServer::Answer answer;
    };
    // The answers give status, body, headers and a flag for a body that doesn't end. "CHANGED
    // EXTRA" has the same 13 bytes in length as the real pack, so a check of the size lets it
    // through and only the digest can tell them apart.
    const std::vector<Case> cases = {
        {"an error page for the version", versionPath, {200, errorPage}},
        {"a version that never ends", versionPath, {200, version + "\n", {}, true}},
        {"an error page for the catalogue", CataloguePath(version), {200, errorPage}},
        // As the services themselves refuse, but with a status of success.
        {"an error in JSON for the catalogue", CataloguePath(version), {200, R"({"error": "Refused on purpose"})"}},
        {"the catalogue moved elsewhere", CataloguePath(version), {302, "", elsewhere}},
        {"a catalogue that never ends", CataloguePath(version), {200, DumpJson(next), {}, true}},
        {"a pack of its size with other bytes", packPath, {200, "CHANGED EXTRA"}},
        {"a pack moved elsewhere", packPath, {302, "", elsewhere}},
        {"a pack that never ends", packPath, {200, "changed extra", {}, true}},
    };
    AllowError("");
    for (const auto& [fault, path, answer] : cases)
    {
        SCOPED_TRACE(fault);
        server.Misanswer(path, answer);
        // As the update run does: each phase after the one before succeeded.
        auto updater = NewUpdater();
        Run(updater->Check(5));
        if (updater->State() == UpdateState::UpdatesAvailable)
        {
            Run(updater->Download());
        }
        if (updater->State() == UpdateState::DownloadUpdatesSuccessfull)
        {
            Run(updater->Install());
        }
        // Where a run stops depends on the case, so only the outcome they have in common is
        // checked: nothing was installed.
        EXPECT_NE(updater->State(), UpdateState::InstallUpdatesSuccessfull);
        ASSERT_TRUE(Start());
        EXPECT_EQ(AssetBundlesManager::ResourcesVersion(), AssetBundlesManager::ResourcesDefaultVersion());
        EXPECT_EQ(AssetBundlesManager::ResFilesInfo()->FilesInfo().size(), 2U);

        // From here on the path answers as published. The second run uses a new updater, so all it
        // can build on is what the failed one left on the disk.
        server.Misanswer(path, std::nullopt);
        auto later = NewUpdater();
        Run(later->Check(5));
        Run(later->Download());
        Run(later->Install());
        EXPECT_EQ(later->State(), UpdateState::InstallUpdatesSuccessfull);
        ASSERT_TRUE(Start());
        EXPECT_EQ(AssetBundlesManager::ResourcesVersion(), version);
        const auto* extra = AssetBundlesManager::ResFilesInfo()->GetFileInfo("extra.zip");
        // Ends the test before the pointer is used if the catalogue has no such record.
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(extra->Md5, Md5("changed extra"));
        // Deletes the downloaded content, so that the start after it falls back to the shipped
        // version and the next case begins where this one did.
        ASSERT_TRUE(Files::Remove(AssetBundlesManager::ResourcesPersistentDataPath()));
        ASSERT_TRUE(Start());
    }
}

TEST_F(ResourcesUpdaterTest, ACatalogueInAnArchiveIsUnpackedAndAStagedOneIsReused)
{
    const Json next = Publish(NewVersion(), "zipped extra");
    // The entry in the archive is spelled "__INFO.json", so it has to be found without regard to
    // case.
    server.Put(CataloguePath(NewVersion()), Zip({{"__INFO.json", DumpJson(next)}}));
    auto first = NewUpdater();
    Run(first->Check(5));
    ASSERT_EQ(first->State(), UpdateState::UpdatesAvailable);
    // The digest comes from the staged catalogue; nothing has been downloaded or installed at this
    // point.
    EXPECT_EQ(first->PendingResourceFilesInfo()->GetFileInfo("extra.zip")->Md5, Md5("zipped extra"));

    server.Requests();
    auto second = NewUpdater();
    Run(second->Check(5));
    EXPECT_EQ(second->State(), UpdateState::UpdatesAvailable);
    // The second updater asks for the version only. The catalogue that the first one staged
    // belongs to that version and is used again.
    EXPECT_THAT(server.Requests(), ElementsAre(Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(),
                                                                 ResourcesUpdater::ServerVersionFile())));
}

TEST_F(ResourcesUpdaterTest, StayingOnTheInstalledVersionDropsWhatWasStagedForAnother)
{
    Publish(NewVersion(), "changed extra");
    // The updater is a temporary, which lives until the end of the full expression. That is long
    // enough, because Run() returns only once the routine has ended or timed out.
    Run(NewUpdater()->Check(5));
    ASSERT_TRUE(PendingFilesExist());

    // The server now offers an older version than the installed one.
    Download("resources.ver", NewVersion() + ".5");
    // Makes the version written above the installed one. With its extra .5 it is newer than what
    // the server offers next.
    ASSERT_TRUE(Start());
    server.Put(Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(), ResourcesUpdater::ServerVersionFile()),
               NewVersion());
    auto updater = NewUpdater();
    Run(updater->Check(5));
    // UpdatesAvailable does not mean that there is something to fetch: here 0 bytes are missing
    // and the version reported is the installed one.
    EXPECT_EQ(updater->State(), UpdateState::UpdatesAvailable);
    EXPECT_EQ(updater->ServerResourcesVersion(), NewVersion() + ".5");
    EXPECT_EQ(updater->MissingPacksSize(), 0);
    // The catalogue staged by the first check was for a version that is no longer the target, so
    // it must not be left for a later run to install.
    EXPECT_FALSE(PendingFilesExist());

    auto skipping = NewUpdater(true);
    server.Requests();
    Run(skipping->Check(5));
    EXPECT_EQ(skipping->State(), UpdateState::NothingToUpdate);
    // Without a version update even the version file is left alone.
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(ResourcesUpdaterTest, AServerVersionWithAPieceThatIsNoNumberIsNotUpdatedTo)
{
    // The stray piece comes after the first one that differs from the installed version, where a comparison piece by
    // piece has already answered; the next start would refuse such a version and drop what was installed for it.
    ExpectError("is not a version and compares equal to the local one.");
    // One version ends in a word, the other in a dot, which leaves an empty last piece. In both,
    // the .1 before it would already make the version newer than the installed one.
    for (const std::string& version : {NewVersion() + ".beta", NewVersion() + "."})
    {
        SCOPED_TRACE(version);
        Publish(version, "changed extra");
        server.Requests();
        auto updater = NewUpdater();
        Run(updater->Check(5));
        EXPECT_EQ(updater->State(), UpdateState::NothingToUpdate);
        // A valid catalogue is published for each of them, yet it is not asked for: the version
        // alone decides.
        EXPECT_THAT(server.Requests(), ElementsAre(Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(),
                                                                     ResourcesUpdater::ServerVersionFile())));
        EXPECT_FALSE(PendingFilesExist());
    }
}

TEST_F(ResourcesUpdaterTest, WhatTheServerSaysIsItsVersionReachesTheLogEscapedAndCut)
{
    // Neither is a version, so both compare equal to the installed one and leave it in place.
    ExpectError("is not a version and compares equal to the local one.");
    // The first holds control characters that a terminal would act on, the second is far too long
    // for a line of the log.
    for (const std::string& version : {std::string("\x1b]0;owned\x07"), std::string(5000, 'v')})
    {
        Publish(version, "changed extra");
        auto updater = NewUpdater();
        Run(updater->Check(5));
        EXPECT_EQ(updater->State(), UpdateState::NothingToUpdate);
    }
    std::vector<std::string> lines = LogLines("Server resources version: ");
    ASSERT_EQ(lines.size(), 2u);
    // The backslashes are doubled because the log must hold the escape written out as text, not
    // the byte itself.
    EXPECT_THAT(lines[0], testing::HasSubstr("\\x1b]0;owned\\x07"));
    const std::vector<std::string> refusals = LogLines("is not a version");
    ASSERT_EQ(refusals.size(), 2u);
    // The version reaches the log by two messages, so the lines of both go through the same
    // checks.
    lines.insert(lines.end(), refusals.begin(), refusals.end());
    for (const std::string& line : lines)
    {
        // Far below the 5000 characters sent, so the long version was cut.
        EXPECT_LT(line.size(), 1000u);
        // Taken as unsigned because a plain char may be signed: bytes from 0x80 up would then be
        // negative and be counted as control characters.
        EXPECT_TRUE(std::ranges::none_of(line, [](unsigned char byte) { return byte < 0x20; })) << line;
    }
}

TEST_F(ResourcesUpdaterTest, TheVersionIsAskedForBeforeTheFrameThatShowsTheCheck)
{
    // The same version as the installed one, so the check ends without a catalogue.
    server.Put(Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(), ResourcesUpdater::ServerVersionFile()),
               AssetBundlesManager::ResourcesVersion());
    auto updater = NewUpdater();
    // As the loading screen does, to show that the check is on.
    updater->OnUpdateStateChange().AddListener([](IResourcesUpdater& changed, UpdateState state) {
        if (state == UpdateState::UpdatesCheck)
        {
            changed.SetWaitOneFrameAfterStateChangeFlag();
        }
    });
    const RoutineHandle running = RoutineStarter::StartRoutine(updater->Check(5));
    // No frame has been stepped yet, so the routine ran up to its first wait within StartRoutine()
    // and the listener has already set the flag.
    ASSERT_EQ(updater->State(), UpdateState::UpdatesCheck);
    // The request reaches the server while that frame is shown, with no other frame run.
    std::vector<std::string> asked;
    // Waits up to 5 seconds, 500 times 10 ms, by sleeping. Stepping frames here would let the
    // routine go on, and the request could then no longer be told from one sent after the frame.
    for (int waited = 0; waited < 500 && asked.empty(); ++waited)
    {
        // Requests() empties the server's list, so the result is kept and the loop stops at the
        // first one that isn't empty.
        asked = server.Requests();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_THAT(asked, ElementsAre(Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(),
                                                     ResourcesUpdater::ServerVersionFile())));
    // The answer may have arrived by now, but without a frame the state can't have moved on.
    ASSERT_EQ(updater->State(), UpdateState::UpdatesCheck);
    ASSERT_TRUE(StepUntilInRealTime([&] { return !running.IsRunning(); }, 20));
    EXPECT_EQ(updater->State(), UpdateState::NothingToUpdate);
}

TEST_F(ResourcesUpdaterTest, ARetriedDownloadKeepsWhatTheFailedOneStaged)
{
    Json next = Publish(NewVersion(), "changed extra");
    // Changes core.zip as well, so that one pack can succeed while the other fails: 12 bytes for
    // "changed core" and 13 for "changed extra" make the 25 below.
    next["FilesInfo"][0]["m"] = Md5("changed core");
    next["FilesInfo"][0]["s"] = 12;
    server.Put(CataloguePath(NewVersion()), DumpJson(next));
    server.Put(ResourcePath("core_" + Md5("changed core") + ".zip"), "changed core");
    server.Force(ResourcePath("extra_" + Md5("changed extra") + ".zip"), 404);
    auto updater = NewUpdater();
    Run(updater->Check(5));
    ASSERT_EQ(updater->MissingPacksSize(), 25);

    AllowError("Can't download file");
    AllowError("SafeDownloader");
    AllowError("Downloader");
    Run(updater->Download());
    ASSERT_EQ(updater->State(), UpdateState::DownloadUpdatesFailed);
    server.Force(ResourcePath("extra_" + Md5("changed extra") + ".zip"), std::nullopt);
    // Drops the requests of the failed run, so that the list below holds those of the retry alone.
    server.Requests();

    // Starts at -1, so a listener that was never called would fail the comparison at the end.
    float progressAtStart = -1;
    // The progress is read as the state changes, since by the end of the download it no longer
    // shows where the bar began.
    updater->OnUpdateStateChange().AddListener([&](IResourcesUpdater& running, UpdateState state) {
        if (state == UpdateState::DownloadUpdates)
        {
            progressAtStart = running.Progress();
        }
    });
    Run(updater->Download());
    EXPECT_EQ(updater->State(), UpdateState::DownloadUpdatesSuccessfull);
    // core.zip is not asked for again, which shows that the failed run kept it.
    EXPECT_THAT(server.Requests(), ElementsAre(ResourcePath("extra_" + Md5("changed extra") + ".zip")));
    EXPECT_EQ(updater->MissingPacksSize(), 13);
    // The bar starts where the failed run left it: the staged core, 12 of the 25 bytes.
    EXPECT_FLOAT_EQ(progressAtStart, 12.0f / 25);
}

TEST_F(ResourcesUpdaterTest, AFailedInstallationIsTriedAgainFromWhereItStopped)
{
    Publish(NewVersion(), "changed extra");
    auto updater = NewUpdater();
    Run(updater->Check(5));
    Run(updater->Download());
    const std::string folder = AssetBundlesManager::ResourcesPersistentDataPath();
    ASSERT_TRUE(Files::Remove(folder));
    // A plain file now has the folder's name, so nothing can be moved into it and the installation
    // has to fail.
    ASSERT_TRUE(Files::Write(folder, "in the way"));

    ExpectError("ResourcesPack ");
    Run(updater->Install());
    ASSERT_EQ(updater->State(), UpdateState::InstallUpdatesFailed);
    ASSERT_TRUE(Files::Remove(folder));
    // Install() is called again on the same updater with no new check or download, so it must
    // still know what it had to install.
    Run(updater->Install());
    EXPECT_EQ(updater->State(), UpdateState::InstallUpdatesSuccessfull);
    // Success alone would not be enough: an updater that had forgotten its work could also end
    // well, but with this message.
    EXPECT_EQ(LogCount("Nothing to install!"), 0);
    ASSERT_TRUE(Start());
    EXPECT_EQ(AssetBundlesManager::ResourcesVersion(), NewVersion());
}

TEST_F(ResourcesUpdaterTest, AFailedMoveRestoresEveryReplacedFile)
{
    const std::string folder = AssetBundlesManager::ResourcesPersistentDataPath();
    const auto oldCatalogue = Download("__info.json", "old catalogue");
    const auto oldVersion = Download("resources.ver", "old version");
    const std::string pending = Utils::PathCombine(ResourcesUpdater::UpdatePathName(), "__info.json");
    ASSERT_TRUE(Files::Write(pending, "new catalogue"));

    ExpectError("");
    // Each pair is a source and its target. The second source was never written, so its move must
    // fail and the whole set has to be undone, including the first pair, whose source does exist.
    const bool installed = ResourcesUpdater::SafeInstall(
        {{pending, oldCatalogue.string()},
         {Utils::PathCombine(ResourcesUpdater::UpdatePathName(), "gone"), oldVersion.string()}});
    EXPECT_FALSE(installed);
    EXPECT_EQ(Files::ReadText(oldCatalogue).ValueOr(""), "old catalogue");
    EXPECT_EQ(Files::ReadText(oldVersion).ValueOr(""), "old version");
    // The staged file is back in its place too, so the installation can be tried again.
    EXPECT_EQ(Files::ReadText(pending).ValueOr(""), "new catalogue");
}

TEST_F(ResourcesUpdaterTest, ForcedPacksAreFullOnlyWhenEachNamedOneIsInPlace)
{
    Json next = Publish(NewVersion(), "changed extra");
    // The shipped core.zip is in place, so the forced group is full although a new version is
    // published and no check has run.
    auto updater = NewUpdater(false, GroupNames{"core.zip"});
    EXPECT_TRUE(updater->ForcedResourcesAreFull());

    // A downloaded catalogue in use that names a core file not yet here.
    next["FilesInfo"][0]["m"] = Md5("changed core");
    // Writes the catalogue and version as if they had been installed, but not the changed core
    // file that the catalogue names.
    Download("__info.json", DumpJson(next));
    Download("resources.ver", NewVersion());
    ASSERT_TRUE(Start());
    EXPECT_FALSE(NewUpdater(false, GroupNames{"core.zip"})->ForcedResourcesAreFull());
    // Compares the answer with the disk rather than with a fixed value: the group is full exactly
    // if the stored file, with the digest in its name, is there.
    EXPECT_TRUE(NewUpdater(false, GroupNames{"extra.zip"})->ForcedResourcesAreFull() ==
                Files::IsFile(Utils::PathCombine(AssetBundlesManager::ResourcesPersistentDataPath(),
                                                 "extra_" + Md5("changed extra") + ".zip")));
}

TEST_F(ResourcesUpdaterTest, AFullDiskWhileTheCatalogueIsSavedStopsTheSavesAndTheNextStartHasBothWhole)
{
    Testing::TestDatabase database;
    RecordingPlugin plugin;
    Database::DatabaseErrorHandler errors;
    // The container is given the addresses of locals, so these must live until Dispose() or the
    // end of their use.
    Container::Register<INativePlugin>(&plugin);
    Container::Register<Database::IDatabaseErrorHandler>(&errors);
    errors.EngineInitialized();
    // Saved while there is still room. This is the value that the next start has to find.
    DataAccess::Instance()->GlobalValueSet("gold", 100);
    const Json next = Publish(NewVersion(), "changed extra");

    // The device runs full as the check begins: neither the catalogue that it fetches nor the progress made
    // meanwhile fits. The saves stop for the rest of the run, even once there is room again.
    auto updater = NewUpdater();
    // The listener runs inside Check(), so the disk fills up after the check has begun and before
    // the catalogue is written. The save that fails follows in the same call.
    updater->OnUpdateStateChange().AddListener([&](IResourcesUpdater&, UpdateState state) {
        if (state == UpdateState::UpdatesCheck)
        {
            // The database and the staged update lie in different folders, so each is marked on
            // its own.
            DiskFaults::MarkFull(std::filesystem::path(database.File()).parent_path().string(),
                                 DiskFaults::Step::Write);
            DiskFaults::MarkFull(ResourcesUpdater::UpdatePathName(), DiskFaults::Step::Write);
            DataAccess::Instance()->GlobalValueSet("gold", 50);
        }
    });
    ExpectError("Error [database or disk is full]");
    ExpectError("Can't move pending ResourcesInfo file");
    Run(updater->Check(5));
    EXPECT_EQ(updater->State(), UpdateState::UpdatesCheckFailed);
    EXPECT_FALSE(PendingFilesExist());
    EXPECT_THAT(plugin.titles, ElementsAre("Insufficient storage"));
    DiskFaults::FreeAll();
    ExpectError("attempt to write a readonly database");
    // There is room again, but the database stays closed to writes, so this save fails as well and
    // the player is told a second time.
    DataAccess::Instance()->GlobalValueSet("gold", 40);
    EXPECT_THAT(plugin.titles, ElementsAre("Insufficient storage", "Insufficient storage"));

    // The next start finds the save as it was before the failure, saves again, and fetches the catalogue anew.
    database.Reopen();
    // Drops the first handler and registers a new one, which stands for a new run of the game; the
    // old one has stopped the saves for its own run.
    Container::Dispose();
    Database::DatabaseErrorHandler restarted;
    Container::Register<INativePlugin>(&plugin);
    Container::Register<Database::IDatabaseErrorHandler>(&restarted);
    restarted.EngineInitialized();
    {
        // A separate read-only connection checks the file itself. The block closes it before the
        // next save.
        Database::SQLite::SqliteConnection check(Database::SQLite::OpenFlags::OpenReadonly);
        ASSERT_TRUE(check.Open(database.File(), false));
        EXPECT_THAT(check.ReadColumn<std::string>("PRAGMA quick_check"), ElementsAre("ok"));
    }
    // Neither the 50 nor the 40 got through; the last value saved with room on the disk is still
    // there.
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs("gold", 0), 100);
    DataAccess::Instance()->GlobalValueSet("gold", 60);
    auto again = NewUpdater();
    Run(again->Check(5));
    EXPECT_EQ(again->State(), UpdateState::UpdatesAvailable);
    // The staged catalogue equals the published one to the byte, so no part of the failed write is
    // left in it.
    EXPECT_EQ(Files::ReadText(ResourcesUpdater::PendingResourcesInfoPath()).ValueOr(""), DumpJson(next));
    // Opened once more, so that the 60 is read from what was stored and not from the connection
    // that wrote it.
    database.Reopen();
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs("gold", 0), 60);
    // Still the two messages from before: saving after the restart raised no new one.
    EXPECT_EQ(plugin.titles.size(), 2U);
}

} // namespace
} // namespace OrvelEngine::UpdateSystem
