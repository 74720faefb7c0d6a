/*
 * Checks that packed logs are marked, uploaded and deleted only once the server has taken them.
 * PrepareBackupsLogs renames archives from .zip to .logs2send, and SendBackupLogs then uploads the
 * marked ones to the address that a callback builds from the path. Most tests use a loopback
 * server that records what it accepts, and the last runs against the local services to see what is
 * really stored. Archives must be marked before a send finds them.
 */
#include "engine/diagnostics/logs/log_writer.h"
#include "engine/diagnostics/logs/logs_sender.h"
#include "platform/os/files.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_folder.h"
#include "tools/services/local_services.h"

#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>

namespace OrvelEngine
{
namespace
{
using testing::ElementsAre;

class LogsSenderTest : public Testing::PlatformTest
{
protected:
    LogsSenderTest()
    {
        server->Put("/prod/logs", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string f = request.get_param_value("f");
            // The archive stamped 120001 is refused with 500, so one file in a batch can fail
            // while the others succeed.
            response.status = f.find("20260601-120001") != std::string::npos ? 500 : 200;
            if (response.status == 200)
            {
                // The handler runs on a thread of the server, so the list is guarded while it
                // grows.
                const std::lock_guard lock(mutex);
                // An entry holds the name, body size and content type, such as
                // "mg.google.P.20260601-120000.logs 5 application/zip" for the five bytes of
                // "first".
                taken.push_back(f + " " + std::to_string(request.body.size()) + " " +
                                request.get_header_value("Content-Type"));
            }
        });
        server.Start();
        EXPECT_TRUE(Files::CreateFolder(folder));
    }

    void Archive(const std::string& name, std::string_view bytes = "zip")
    {
        ASSERT_TRUE(Files::Write((std::filesystem::path(folder) / name).string(), bytes));
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& file : Files::ListFiles(folder))
        {
            names.push_back(file.filename().string());
        }
        return names;
    }

    LogsSender Sender()
    {
        return LogsSender([this](const std::string& path) {
            const std::string stem = std::filesystem::path(path).stem().string();
            // The stamp 120003 gets no address, which stands for a URL that could not be built.
            return stem == "20260601-120003" ? std::string() : server.Url("/prod/logs?f=mg.google.P." + stem + ".logs");
        });
    }

    const std::string folder = LogWriter::LogFileFolder();
    Testing::LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> taken;
};

TEST_F(LogsSenderTest, MarkedArchivesGoOneByOneAndOnlyATakenOneIsDeleted)
{
    Archive("20260601-120000.zip", "first");
    Archive("20260601-120001.zip");
    Archive("20260601-120002.zip");
    Archive("current.log");
    LogsSender sender = Sender();
    EXPECT_TRUE(sender.SendBackupLogs()) << "nothing marked: nothing to fail";

    sender.PrepareBackupsLogs();
    // Only archives are marked. The log still in use keeps its name.
    EXPECT_THAT(Names(), ElementsAre("20260601-120000.logs2send", "20260601-120001.logs2send",
                                     "20260601-120002.logs2send", "current.log"));
    Testing::AllowError("Send logs backup result");
    EXPECT_FALSE(sender.SendBackupLogs()) << "one file failed, so the player id must not turn green";
    // 120002 goes out although 120001 failed before it, so one refusal does not end the batch.
    EXPECT_THAT(taken, ElementsAre("mg.google.P.20260601-120000.logs 5 application/zip",
                                   "mg.google.P.20260601-120002.logs 3 application/zip"));
    EXPECT_THAT(Names(), ElementsAre("20260601-120001.logs2send", "current.log"));

    // Its twin still waits, so this archive stays unmarked.
    Archive("20260601-120001.zip");
    Testing::ExpectError("is still waiting");
    sender.PrepareBackupsLogs();
    // Marking the new archive would need a name that is already taken, so it stays a .zip and
    // neither file is overwritten.
    EXPECT_THAT(Names(), ElementsAre("20260601-120001.logs2send", "20260601-120001.zip", "current.log"));
}

TEST_F(LogsSenderTest, MarkedArchivesThatNeverGoKeepToTheArchivesLimit)
{
    // The endpoint takes nothing, and each request marks what was packed since the last: the oldest make room.
    LogsSender sender = Sender();
    for (int request = 0; request < 32; ++request)
    {
        // The padding keeps name order equal to age order, so 9 becomes "20260602-120009" and
        // sorts before 10.
        Archive("20260602-1200" + std::string(request < 10 ? "0" : "") + std::to_string(request) + ".zip");
        sender.PrepareBackupsLogs();
    }
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 30u);
    EXPECT_EQ(names.front(), "20260602-120002.logs2send");
    EXPECT_EQ(names.back(), "20260602-120031.logs2send");
    // The 31st archive pushes out number 00 and the 32nd pushes out 01, one deletion each, so 02
    // is now the oldest.
    EXPECT_EQ(Testing::LogCount("1 old packed logs will be deleted because exceeding files limit: 30"), 2);
}

TEST_F(LogsSenderTest, AnEmptyAddressSkipsTheFileAndTheThreadCallsBack)
{
    Archive("20260601-120003.zip");
    LogsSender sender = Sender();
    sender.PrepareBackupsLogs();
    Testing::ExpectError("Buidled url is null or empty");
    // -1 means no answer yet. It is atomic because the callback sets it from the sending thread
    // while the test polls it.
    std::atomic<int> result = -1;
    sender.SendBackupLogsAsync([&](bool sent) { result = sent ? 1 : 0; });
    // The sending thread does not follow the test clock, so the wait has to be in real time.
    EXPECT_TRUE(StepUntilInRealTime([&] { return result >= 0; }));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(sender.IsSendingInProgress());
    // A skipped file counts as a failure but stays marked for a later run.
    EXPECT_THAT(Names(), ElementsAre("20260601-120003.logs2send"));
}

TEST_F(LogsSenderTest, AnArchiveReachesTheServicesOnceWhateverTheirFirstAnswer)
{
    // Each first answer, and whether the archive was taken with it: a taken one goes, another waits for the next run,
    // whose copy replaces any that the first answer hid.
    const struct
    {
        const char* answer;
        bool taken;
    } cases[] = {
        {"error,status=500,path=/prod/logs", false}, {"cut,path=/prod/logs", true},
        {"pad,bytes=100000,path=/prod/logs", true},  {"reply,status=204,body=none,path=/prod/logs", false},
        {"refuse,path=/prod/logs", false},
    };
    // Declared before the services, so the folder outlives the server that stores into it.
    const Testing::TempFolder store;
    ::Services::LocalServices services{::Services::Options{.store = store.Path()}};
    ASSERT_TRUE(services.Start());
    LogsSender sender([&services](const std::string& path) {
        return services.BaseUrl() + "/prod/logs?f=mg.google.P." + std::filesystem::path(path).stem().string() + ".logs";
    });
    Testing::AllowError("LogsSender:");
    // The name taken here is the field of the case and hides the fixture's list.
    for (const auto& [answer, taken] : cases)
    {
        // The answer is also the archive's content, so each stored file tells which case it came
        // from, although all use one name.
        Archive("20260601-120000.zip", answer);
        sender.PrepareBackupsLogs();
        // Armed for the first send only. The second one below gets a normal answer.
        services.Switches().Arm(answer);
        EXPECT_EQ(sender.SendBackupLogs(), taken) << answer;
        EXPECT_EQ(Names().empty(), taken) << answer;
        // If the archive was taken, nothing is marked and the run succeeds with no work. Otherwise
        // it sends the archive again.
        EXPECT_TRUE(sender.SendBackupLogs()) << answer;
        EXPECT_TRUE(Names().empty()) << answer;
    }
    std::vector<std::string> kept;
    for (const auto& file : Files::ListFiles(store.Path() / "logs"))
    {
        const Result<std::string> text = Files::ReadText(file);
        // An unreadable file becomes empty text, which equals none of the answers and so fails the
        // comparison.
        kept.push_back(text ? *text : std::string());
    }
    // Both lists are sorted because the order of the stored files need not follow the order of the
    // cases.
    std::ranges::sort(kept);
    std::vector<std::string> expected;
    for (const auto& [answer, taken] : cases)
    {
        expected.emplace_back(answer);
    }
    std::ranges::sort(expected);
    // Five cases must leave five files. A resend stored beside its first copy would make a sixth.
    EXPECT_EQ(kept, expected) << "each archive once";
}

} // namespace
} // namespace OrvelEngine
