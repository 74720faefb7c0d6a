/*
 * Drives the update controller against a content server under the test's control and checks which
 * dialogs it shows, when it records a check, when it asks for a restart and what it stores about
 * newer app versions. A scripted controller takes the player's place: it notes each dialog as text
 * and answers it at once from a list, while two counting checkers replace the timers. The fixture
 * owns the checkers and the server, and successive controllers in one test share them, so the
 * counts add up across runs. A test publishes content first, then starts a controller's routine
 * and steps frames until it ends. What a run installed comes into use only at the next Start().
 */
#include "engine/core/app_info.h"
#include "engine/core/paths.h"
#include "engine/core/routine_starter.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/md5_utils.h"
#include "engine/updater/download/downloader_helper.h"
#include "engine/updater/resources_updater_controller.h"
#include "platform/os/device.h"
#include "platform/os/settings.h"
#include "tests/engine/resources/test_package.h"
#include "tests/engine/updater/content_server.h"

#include <gmock/gmock.h>

namespace OrvelEngine::UpdateSystem
{
namespace
{

using namespace Testing;
using ResourceSystem::AssetBundlesManager;
using testing::ElementsAre;
using testing::IsEmpty;

// Reports a check as due for as long as `due` is set, and counts how often the controller records
// one. A reset leaves no trace here, so a test can't observe it.
struct CountingTimeChecker final : IUpdateTimeChecker
{
    bool IsTimeToUpdate() const override { return due; }
    void RenewLastUpdateTime() override { ++renewals; }
    void ResetLastUpdateTime() override {}
    bool due = true;
    int renewals = 0;
};

// CanSkip() is true whatever the controller did before, so the two counters are the only sign of
// how it used this checker.
struct CountingSkipChecker final : IAppUpdateSkipTimeChecker
{
    bool CanSkip() override { return true; }
    void RenewTime() override { ++renewals; }
    void ResetTime() override { ++resets; }
    int renewals = 0;
    int resets = 0;
};

/// Answers each dialog from a list, and notes which dialog it was with its `canCancel`.
class ScriptedController final : public ResourcesUpdaterControllerAbstract
{
public:
    // Only the addresses of the checkers are passed on, so both must outlive the controller; the
    // fixture's members do.
    ScriptedController(CountingTimeChecker& times, CountingSkipChecker& skips, const ContentServer& server)
        : ResourcesUpdaterControllerAbstract(nullptr, &times, &skips), provider(std::make_shared<PlainProvider>(server))
    {
    }

    const std::string& DownloadName() const override { return name; }
    void SetDownloadName(const std::string& value) override { name = value; }

    std::vector<std::string> dialogs;
    // Answers are used up from the front, one for each error or no-space dialog. An empty optional
    // is an answer in its own right and means another try, whereas an empty list makes each dialog
    // answer 2, which gives up.
    std::vector<std::optional<int>> answers;
    // 1 TiB by default, so that lack of space plays no part unless a test lowers it.
    std::int64_t freeSpace = std::int64_t{1} << 40;

protected:
    const ILogger& Logger() const override { return logger; }
    std::int64_t FreeSpace() const override { return freeSpace; }
    std::shared_ptr<IUrlProvider> UpdatesUrlProvider() override { return provider; }
    // Notes the size and ends without waiting, so the download goes on as if the player had
    // agreed.
    Routine<> ShowBigDataWarningDialog(std::int64_t size) override
    {
        dialogs.push_back("large " + std::to_string(size));
        co_return;
    }
    // The Async variants note nothing. A dialog shown through one of them would be missing from
    // `dialogs`.
    Completion<> ShowBigDataWarningDialogAsync(std::int64_t) override { return {}; }
    Routine<std::optional<int>> ShowErrorDialog(bool canCancel) override { return Answer("error", canCancel); }
    Completion<int> ShowErrorDialogAsync(bool) override { return {}; }
    Routine<std::optional<int>> ShowNoSpaceErrorDialog(bool canCancel) override
    {
        return Answer("no space", canCancel);
    }
    Completion<int> ShowNoSpaceErrorDialogAsync(bool) override { return {}; }

private:
    // `dialog` is taken by value because this is a coroutine: its frame keeps a copy, while a
    // reference to the temporary made from "error" would dangle if the body ran after the caller's
    // expression had ended.
    Routine<std::optional<int>> Answer(std::string dialog, bool canCancel)
    {
        // "error" with canCancel set is noted as "error, can cancel", and as plain "error" without
        // it.
        dialogs.push_back(dialog + (canCancel ? ", can cancel" : ""));
        std::optional<int> answer = answers.empty() ? std::optional<int>(2) : answers.front();
        if (!answers.empty())
        {
            answers.erase(answers.begin());
        }
        co_return answer;
    }

    ConsoleLogger logger{"ScriptedController"};
    std::string name = "Test";
    std::shared_ptr<IUrlProvider> provider;
};

class ResourcesUpdaterControllerTest : public PackageTest
{
protected:
    // The paths are reset before anything is shipped, so that no path set by an earlier test is
    // used. Starting is left to SetUp(), since a fatal assertion can't be used in a constructor.
    ResourcesUpdaterControllerTest()
    {
        ResourcesUpdater::ResetPaths();
        Ship("core.zip", Variant::Zip, "shipped core");
    }
    ~ResourcesUpdaterControllerTest() override
    {
        // A version check can outlast the controller that began it, as the last test shows, so it
        // is stopped here before the fixture's checkers and server are destroyed.
        ResourcesUpdaterControllerAbstract::StopAppVersionCheck();
        ResourcesUpdater::ResetPaths();
    }

    void SetUp() override
    {
        ASSERT_TRUE(Start());
        DownloaderHelper::InitHelper();
    }

    // Steps frames until the routine has ended, for 60 seconds at most. On a timeout the assertion
    // leaves only this helper, and the test that called it goes on.
    static void Run(Routine<> routine)
    {
        const RoutineHandle running = RoutineStarter::StartRoutine(std::move(routine));
        ASSERT_TRUE(StepUntilInRealTime([&] { return !running.IsRunning(); }, 60));
    }

    static std::string VersionPath()
    {
        return Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(), ResourcesUpdater::ServerVersionFile());
    }

    /// A newer version whose core file differs from the shipped one.
    void PublishNewVersion(const std::string& body = "changed", const std::string& version = {})
    {
        // One more piece makes the version newer than the shipped one: 1.0 would become 1.0.1.
        const std::string published = version.empty() ? AssetBundlesManager::ResourcesDefaultVersion() + ".1" : version;
        Json next = catalogue;
        const std::string md5 = ResourceSystem::Md5Utils::GetMd5HashString(BytesOf(body));
        // Record 0 is core.zip, the only pack that the fixture ships. Digest and size must both
        // match `body`, or the download would be refused.
        next["FilesInfo"][0]["m"] = md5;
        next["FilesInfo"][0]["s"] = body.size();
        server.Put(VersionPath(), published);
        server.Put(Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(), published, "__info.json"), DumpJson(next));
        // The stored name carries the digest, so each new body gets a path of its own.
        resourcePath = Utils::UriCombine(ResourcesUpdater::ServerResourcesMainPath(), "core_" + md5 + ".zip");
        server.Put(resourcePath, body);
    }

    CountingTimeChecker times;
    CountingSkipChecker skips;
    ContentServer server;
    // Path of the pack published last, for tests that make its download fail. It is empty until
    // PublishNewVersion() has run.
    std::string resourcePath;
};

TEST_F(ResourcesUpdaterControllerTest, AFailedCheckWithWholeContentEndsQuietly)
{
    server.Force(VersionPath(), 500);
    AllowError("Update check failed");
    AllowError("SafeDownloader");
    for (const bool skipVersion : {true, false})
    {
        SCOPED_TRACE(skipVersion);
        ScriptedController controller(times, skips, server);
        controller.SetSkipApplicationVersionUpdate(true);
        controller.SetSkipResourcesVersionUpdate(skipVersion);
        controller.SetSkipUpdateDelayCheck(true);
        Run(controller.TryCheckAndDownloadUpdates());
        EXPECT_THAT(controller.dialogs, IsEmpty());
    }
    // Both runs share the counter, so just one of the two recorded a check.
    EXPECT_EQ(times.renewals, 1);

    // Within the check interval, with the content whole, nothing is asked at all.
    times.due = false;
    // Requests() hands over what was asked so far and forgets it, so the next call shows only what
    // came after this line.
    server.Requests();
    ScriptedController waiting(times, skips, server);
    waiting.SetSkipApplicationVersionUpdate(true);
    Run(waiting.TryCheckAndDownloadUpdates());
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(ResourcesUpdaterControllerTest, AFailedDownloadAsksByTheInstalledContentAndTheFreeSpace)
{
    PublishNewVersion();
    server.Force(resourcePath, 404);
    AllowError("Can't download file");
    AllowError("Downloader");
    // The border is 8 MiB, 8388608 bytes: with exactly that much free the failure counts as a
    // download error, with one byte less as lack of space. The pack itself has only 7 bytes, so
    // its size is not what decides.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {8388608, "error, can cancel"},
        {8388607, "no space, can cancel"},
    };
    for (const auto& [free, dialog] : cases)
    {
        SCOPED_TRACE(free);
        ScriptedController controller(times, skips, server);
        controller.SetSkipApplicationVersionUpdate(true);
        controller.freeSpace = free;
        // Retry once, then give up.
        controller.answers = {std::nullopt, 2};
        bool restart = false;
        controller.SetOnNeedRestart([&] { restart = true; });
        Run(controller.TryCheckAndDownloadUpdates());
        // The first answer leads to a second try, which fails in the same way and shows the same
        // dialog; the 2 then ends the run without a restart.
        EXPECT_THAT(controller.dialogs, ElementsAre(dialog, dialog));
        EXPECT_FALSE(restart);
    }

    // With the forced status lifted, the same update goes through: no dialog, a restart, and the 7
    // bytes of "changed" as the download size.
    server.Force(resourcePath, std::nullopt);
    ScriptedController controller(times, skips, server);
    controller.SetSkipApplicationVersionUpdate(true);
    bool restart = false;
    controller.SetOnNeedRestart([&] { restart = true; });
    Run(controller.TryCheckAndDownloadUpdates());
    EXPECT_THAT(controller.dialogs, IsEmpty());
    EXPECT_TRUE(restart);
    EXPECT_EQ(controller.DownloadSize(), 7);
}

TEST_F(ResourcesUpdaterControllerTest, ALargeDownloadOverMobileDataIsAnnouncedFirst)
{
    // The border is 10 MiB, 10485760 bytes: exactly that much passes in silence and one byte more
    // is announced, but only over the carrier's network.
    const struct
    {
        std::size_t size;
        NetworkReachability network;
        bool warned;
    } cases[] = {
        {10485760, NetworkReachability::ReachableViaCarrierDataNetwork, false},
        {10485761, NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {10485761, NetworkReachability::ReachableViaLocalAreaNetwork, false},
    };
    int published = 0;
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.size);
        Device::OverrideReachability(each.network);
        // Each case a version of its own, so that each downloads.
        ++published;
        // The fill letter changes along with the version ('b' for .1, 'c' for .2), so the digest
        // differs too and no pack of an earlier case can be reused.
        PublishNewVersion(std::string(each.size, static_cast<char>('a' + published)),
                          AssetBundlesManager::ResourcesDefaultVersion() + "." + std::to_string(published));
        ScriptedController controller(times, skips, server);
        controller.SetSkipApplicationVersionUpdate(true);
        Run(controller.TryCheckAndDownloadUpdates());
        EXPECT_EQ(controller.dialogs, each.warned ? std::vector<std::string>{"large " + std::to_string(each.size)}
                                                  : std::vector<std::string>{});
        // Brings the version just installed into use, so that the next case is compared with it.
        ASSERT_TRUE(Start());
    }
    Device::OverrideReachability(std::nullopt);
}

TEST_F(ResourcesUpdaterControllerTest, TheStoresVersionIsKeptUntilThisVersionReachesIt)
{
    const std::string forced = Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(), "forced_version.txt");
    const std::string running = AppInfo::Version();
    // Serves one answer, asks with a fresh controller and steps frames until the callback has
    // come. A timeout fails the expectation and then counts as "nothing found".
    const auto check = [&](const std::string& served) {
        server.Put(forced, served);
        ScriptedController controller(times, skips, server);
        std::optional<bool> answer;
        controller.CheckAppUpdateAsync([&](bool found) { answer = found; });
        EXPECT_TRUE(StepUntilInRealTime([&] { return answer.has_value(); }, 30));
        return answer.value_or(false);
    };

    // The line end is dropped before the version is stored, but the leading "!" is kept, as it is
    // what marks the update as forced.
    EXPECT_TRUE(check("!99.0.0\n"));
    EXPECT_EQ(Settings::GetString(ResourcesUpdaterControllerAbstract::NewAppVersionKey), "!99.0.0");
    EXPECT_TRUE(ResourcesUpdaterControllerAbstract::IsAppUpdateAvailable());
    EXPECT_TRUE(ResourcesUpdaterControllerAbstract::IsAppUpdateForced());
    EXPECT_TRUE(check("!99.0.0"));
    // Two checks that found the same version renewed the time only once between them.
    EXPECT_EQ(skips.renewals, 1);

    // The player moved to the offered version: nothing is offered, or forced, any more.
    Settings::SetString(ResourcesUpdaterControllerAbstract::NewAppVersionKey, "!" + running);
    // The served version equals the running one and carries no "!", so the stored value is
    // replaced and the forced mark goes with it.
    EXPECT_FALSE(check(running));
    EXPECT_EQ(Settings::GetString(ResourcesUpdaterControllerAbstract::NewAppVersionKey), running);
    EXPECT_FALSE(ResourcesUpdaterControllerAbstract::IsAppUpdateForced());
    EXPECT_EQ(skips.resets, 1);

    server.Force(forced, 404);
    Settings::SetString(ResourcesUpdaterControllerAbstract::NewAppVersionKey, "99.1");
    // The forced 404 takes precedence over the empty text that the lambda puts. With no answer
    // from the server the stored 99.1 still counts, so an update is reported.
    EXPECT_TRUE(check(""));
    EXPECT_EQ(LogCount("Can't get forced application version from server. Code: 404"), 1);
}

TEST_F(ResourcesUpdaterControllerTest, ANewerAppVersionIsAnnouncedAfterAQuickRunHasEnded)
{
    // The store's answer comes well after a run over whole content, and its controller, have ended.
    const std::string forced = Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(), "forced_version.txt");
    server.Put(forced, "99.0.0");
    server.Delay(forced, std::chrono::milliseconds(500));
    // Declared outside the block because the callback writes to it after the controller is gone.
    int announced = 0;
    {
        ScriptedController controller(times, skips, server);
        controller.SetSkipResourcesVersionUpdate(true);
        controller.SetSkipUpdateDelayCheck(true);
        controller.SetOnNewAppVersion([&announced] { ++announced; });
        Run(controller.TryCheckAndDownloadUpdates());
        // Still 0, as the run does not wait for the answer, which is held back for 500 ms.
        EXPECT_EQ(announced, 0);
    }
    EXPECT_TRUE(StepUntilInRealTime([&] { return announced > 0; }, 30));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Settings::GetString(ResourcesUpdaterControllerAbstract::NewAppVersionKey), "99.0.0");
}

} // namespace
} // namespace OrvelEngine::UpdateSystem
