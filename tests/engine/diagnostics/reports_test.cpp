/*
 * Packs diagnostic reports, uploads them to a local service and runs the loading watchdog over
 * both, using real files and real HTTP requests. Most tests write data files, let Pack build an
 * archive from them, and then either read the archive back or hand it to ReportUtils. A marker
 * file in the persistent data folder names the archive that still has to go up, and several tests
 * follow when marker and archive are kept and when they are deleted. The database copier is a
 * static setting shared by the whole process, so a test that sets one puts it back to null at its
 * end.
 */
#include "engine/core/app_paths.h"
#include "engine/core/paths.h"
#include "engine/core/time/orvel_time.h"
#include "engine/core/time/stored_time.h"
#include "engine/diagnostics/logs/log_writer.h"
#include "engine/diagnostics/reports/load_watchdog.h"
#include "engine/persistence/sqlite/sqlite_backup_builder.h"
#include "engine/persistence/sqlite/sqlite_connection.h"
#include "engine/resources/zip/zip_reader.h"
#include "platform/json/json.h"
#include "platform/os/files.h"
#include "platform/routines/workers.h"
#include "platform/time/clock.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_test.h"
#include "tests/support/recording_provider.h"
#include "tests/support/temp_folder.h"
#include "tools/services/local_services.h"

#include <gmock/gmock.h>

#include <chrono>
#include <map>
#include <thread>

namespace OrvelEngine::Analytics
{
namespace
{
using namespace Reporting;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The address is the base followed by a fixed path, so the base must come without a trailing
// slash. The path starts with /prod/report/url, which the tests also name when they arm a fault; a
// change here would leave those faults unmet.
class ServiceUrls final : public IReportingUrlBuilder
{
public:
    explicit ServiceUrls(std::string base) : base(std::move(base)) {}
    std::string GetUrl(ReportType type) const override
    {
        return base + "/prod/report/url/mg/" + ReportTypeName(type) + "/1.0.0/google/player";
    }
    std::string base;
};

class ReportsTest : public Testing::PlatformTest
{
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs against a service that
    // did not start or a folder that is not there.
    void SetUp() override
    {
        ASSERT_TRUE(services.Start());
        ASSERT_TRUE(Files::CreateFolder(AppPaths::PersistentData()));
        ASSERT_TRUE(Files::CreateFolder(LogWriter::LogFileFolder()));
    }

    // The ASSERT leaves only this helper when a write fails: the failure is recorded, but the
    // calling test carries on with the file missing.
    static void Write(const std::string& path, std::string_view text) { ASSERT_TRUE(Files::Write(path, text)); }
    static std::string Data(const std::string& name) { return Utils::PathCombine(AppPaths::PersistentData(), name); }

    /// The entries of an archive, by name.
    static std::map<std::string, std::string> Entries(const std::string& archive)
    {
        // The checks are EXPECT, not ASSERT, because ASSERT needs a function that returns void. An
        // archive that does not open is recorded as a failure, and the test goes on with what was
        // read.
        DovaDiz::ZipReader reader;
        EXPECT_TRUE(reader.OpenFile(archive));
        std::map<std::string, std::string> entries;
        for (const auto& entry : reader.GetFiles())
        {
            // The buffer takes the unpacked size before the read, which fills the memory it is
            // given.
            std::vector<std::uint8_t> bytes(entry.UnCompressedSize);
            reader.ReadEntryToMemory(entry, bytes);
            // The map alone would hide a name packed twice, since the later entry overwrites the
            // earlier one; this check is what makes "once" testable.
            EXPECT_FALSE(entries.contains(entry.FileName)) << "twice: " << entry.FileName;
            entries[entry.FileName] = std::string(bytes.begin(), bytes.end());
        }
        return entries;
    }

    /// The watchdog's thread looks every 100 ms of real time, so real time must pass too.
    static bool StepUntilSeen(const std::function<bool()>& condition)
    {
        // The condition is tested before each step, so one that already holds costs no frame. 500
        // tries with a sleep of 20 ms each give up after at least 10 seconds of real time.
        for (int tries = 0; tries < 500; ++tries)
        {
            if (condition())
            {
                return true;
            }
            StepFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // One last look, for a condition that came true during the final step and sleep.
        return condition();
    }

    // The service was given the store folder at construction and keeps each report it accepts
    // under "reports", so the number of files here is the number of different reports taken.
    std::vector<std::filesystem::path> Uploaded() const { return Files::ListFiles(store.Path() / "reports"); }

    // Packs a Support report and returns when it is finished, turning the callback of CreateAsync
    // into a plain return value. The extra paths go in beside what the report gathers by itself.
    // The result is null if the callback brought nothing.
    std::shared_ptr<Report> Pack(std::vector<std::string> extra = {})
    {
        auto report = std::make_shared<Report>(ReportType::Support, nullptr, AppPaths::PersistentData());
        std::shared_ptr<Report> packed;
        Report::CreateAsync(
            ReportType::Support, nullptr, AppPaths::PersistentData(), Data("data.db"), AppPaths::TemporaryCache(),
            [&packed](std::shared_ptr<Report> done) { packed = std::move(done); }, std::move(extra));
        // The callback writes into the local variable by reference, so the work must be over
        // before this function returns; without the wait it would return null and the callback
        // would write to a variable that is gone.
        Workers::WaitUntilIdle();
        return packed;
    }

    // Must stay above services: members are built in the order of declaration, and services takes
    // this folder's path. Destruction runs the other way, so the service ends before its folder is
    // removed.
    const Testing::TempFolder store;
    ::Services::LocalServices services{::Services::Options{.store = store.Path()}};
};

TEST_F(ReportsTest, EachFileGoesInOnceAndNoSettings)
{
    // The database in this test is plain text, so the copier is a bare file copy and does not open
    // the file as SQLite.
    Report::SetDatabaseCopier(
        [](const std::string& from, const std::string& to) { return static_cast<bool>(Files::Copy(from, to)); });
    Write(Data("data.db"), "database");
    Write(Data("payment_validation.json"), "[1]");
    // With content signing set, the settings hold what opens the signing key.
    Write(Data("settings.json"), R"({"_@AuthService@_": "secret-token", "ContentKeyPairId": "K2JHQ5",)"
                                 R"( "ContentEncipheredKey": "b64key", "volume": 1})");
    Write(Utils::PathCombine(LogWriter::LogFileFolder(), "20260601-120000.zip"), "packed");
    Write(Utils::PathCombine(LogWriter::LogFileFolder(), "orvelengine.log.1.zip"), "legacy");
    Write(Utils::PathCombine(LogWriter::LogFileFolder(), "other.txt"), "not a log");

    // The extras hold a file the report also packs by itself, a path to no file and an empty
    // string. The first must not appear twice, and the other two must not make the packing fail.
    const auto report = Pack({Data("payment_validation.json"), Data("missing.json"), ""});
    ASSERT_NE(report, nullptr);
    const auto entries = Entries(report->ZipPathName());
    EXPECT_EQ(entries.at("data.db"), "database");
    EXPECT_EQ(entries.at("payment_validation.json"), "[1]");
    EXPECT_EQ(entries.at("20260601-120000.zip"), "packed");
    EXPECT_EQ(entries.at("orvelengine.log.1.zip"), "legacy");
    EXPECT_FALSE(entries.contains("other.txt"));
    // Names and contents are both searched, so a secret that reached the archive through another
    // entry, such as a log, would be found as well.
    for (const auto& [name, bytes] : entries)
    {
        EXPECT_THAT(name, testing::Not(testing::HasSubstr("settings")));
        for (const char* secret : {"secret-token", "K2JHQ5", "b64key"})
        {
            EXPECT_THAT(bytes, testing::Not(testing::HasSubstr(secret))) << name;
        }
    }
    // The copier is static and outlives the fixture; left in place it would serve the next test of
    // the same process.
    Report::SetDatabaseCopier(nullptr);
}

// Masking keeps the first four characters of a proof of purchase and puts three asterisks for the
// rest, while the ids around it stay readable. It has to hold on both ways into the archive, by
// the caller's list and by the report's own gathering.
TEST_F(ReportsTest, ThePaymentQueueGoesInWithItsReceiptsMasked)
{
    // A queued purchase of each kind of receipt: the store's token within its fields, and a whole receipt.
    const std::string queue =
        R"([{"iapId":"iap-1","sku":"gems_1","pid":"GPA.1","rcdict":{"productId":"gems_1",)"
        R"("purchaseToken":"tokenproof-31f8c2a9e7"},"rcb64":null,"attribution":null},)"
        R"({"iapId":"iap-2","sku":"gems_2","pid":"GPA.2","rcdict":null,"rcb64":"TUlJRXJlY2VpcHQtcHJvb2Y=",)"
        R"("attribution":null}])";
    // The watchdog names every data file of the folder, the queue among them; the packing adds the queue itself too.
    for (const bool named : {true, false})
    {
        SCOPED_TRACE(named ? "named by the caller" : "packed by the report");
        Write(Data("payment_validation.json"), queue);
        const auto report =
            Pack(named ? std::vector<std::string>{Data("payment_validation.json")} : std::vector<std::string>{});
        ASSERT_NE(report, nullptr);
        const auto entries = Entries(report->ZipPathName());
        ASSERT_TRUE(entries.contains("payment_validation.json"));
        // Parsing the entry shows that masking leaves valid JSON with both purchases in place, not
        // just text with parts cut out.
        const Result<Json> packed = ParseJson(entries.at("payment_validation.json"));
        ASSERT_TRUE(packed && packed->is_array() && packed->size() == 2) << entries.at("payment_validation.json");
        EXPECT_EQ((*packed)[0]["iapId"], "iap-1");
        EXPECT_EQ((*packed)[0]["rcdict"]["productId"], "gems_1");
        // "tokenproof-31f8c2a9e7" is cut to "toke" plus the asterisks; the receipt of the second
        // purchase is treated alike, though it is a plain string and not a field within rcdict.
        EXPECT_EQ((*packed)[0]["rcdict"]["purchaseToken"], "toke***");
        EXPECT_EQ((*packed)[1]["rcb64"], "TUlJ***");
        for (const auto& [name, bytes] : entries)
        {
            for (const char* proof : {"tokenproof-31f8c2a9e7", "TUlJRXJlY2VpcHQtcHJvb2Y="})
            {
                EXPECT_THAT(bytes, testing::Not(testing::HasSubstr(proof))) << name;
            }
        }
    }
    // A file that is no queue may hold anything: it stays out, and the rest of the report goes.
    Testing::AllowError("Can't backup payment validation file");
    // The closing brace is left out, so the text does not parse and no field can be found to mask,
    // yet it holds the same token. Leaving the file out is then the only way to keep the token
    // from the report.
    Write(Data("payment_validation.json"), R"({"purchaseToken": "tokenproof-31f8c2a9e7")");
    const auto report = Pack({Data("payment_validation.json")});
    ASSERT_NE(report, nullptr);
    const auto entries = Entries(report->ZipPathName());
    EXPECT_FALSE(entries.contains("payment_validation.json"));
    // The file is both named by the caller and gathered by the report, but the refusal is logged
    // once.
    EXPECT_EQ(Testing::LogCount("Can't backup payment validation file"), 1);
}

// Each failed report replaces the archive of the one before it, so failures do not pile up in the
// cache. Clearing also takes half-made archives of the same type, but leaves those of other types
// alone.
TEST_F(ReportsTest, FourReportsThatCouldNotBeSentLeaveOneArchive)
{
    Write(Data("data.db"), "database");
    const ServiceUrls urls(services.BaseUrl());
    auto utils =
        std::make_shared<ReportUtils>(Data("data.db"), AppPaths::PersistentData(), AppPaths::TemporaryCache(), nullptr);
    // A half-made archive of an earlier run, and one of another type.
    Write(Utils::PathCombine(AppPaths::TemporaryCache(), "report_support_0000.zip.a1b2c3"), "half");
    Write(Utils::PathCombine(AppPaths::TemporaryCache(), "report_loading_0000.zip"), "loading");
    Testing::AllowError("ReportUtils:");
    // The count matches the four taps, one url request each. The fault is used up by then, so the
    // sending at the end of the test gets through.
    ASSERT_TRUE(services.Switches().Arm("error,status=503,path=/prod/report/url,count=4"));
    for (int tap = 0; tap < 4; ++tap)
    {
        // Empty at first, because an optional without a value does not equal false: a callback
        // that did not run fails the check below instead of passing as a refusal.
        std::optional<bool> sent;
        utils->CreateAndSendReportAsync(ReportType::Support, std::make_shared<ServiceUrls>(urls),
                                        [&sent](bool result) { sent = result; }, {});
        Workers::WaitUntilIdle();
        EXPECT_EQ(sent, false);
    }
    std::vector<std::string> left;
    for (const auto& file : Files::ListFiles(AppPaths::TemporaryCache()))
    {
        left.push_back(file.filename().string());
    }
    // Without any clearing there would be six files: the two written above and one for each of the
    // four taps. What stays is the loading archive and the last support archive.
    ASSERT_EQ(left.size(), 2u) << testing::PrintToString(left);
    EXPECT_THAT(left, testing::Contains("report_loading_0000.zip"));
    // The one left is the one the next run sends.
    bool sent = false;
    // The result is checked straight after the call with no wait between, so this relies on
    // TrySendReport calling back before it returns.
    utils->TrySendReport(ReportType::Support, urls, [&sent](bool result) { sent = result; });
    EXPECT_TRUE(sent);
    EXPECT_EQ(Uploaded().size(), 1u);
}

TEST_F(ReportsTest, TheDatabasesCopyKeepsNoTokenOrSession)
{
    // Secrets are taken out of the copy, not out of the source, and only if the copying worked.
    // Running RemoveSecretValues on the source path would wipe the player's session.
    Report::SetDatabaseCopier([](const std::string& from, const std::string& to) {
        return Files::Copy(from, to) && SQLite::RemoveSecretValues(to);
    });
    {
        // The connection is closed before packing because the copier takes just the main file;
        // rows still held in a journal beside it would be missing from the copy.
        Database::SQLite::SqliteConnection database;
        ASSERT_TRUE(database.Open(Data("data.db")));
        ASSERT_TRUE(database.ExecuteQuery("CREATE TABLE g_values (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, "
                                          "value TEXT NOT NULL, type TEXT NOT NULL)"));
        ASSERT_TRUE(database.ExecuteQuery(
            R"(INSERT INTO g_values (name, value, type) VALUES ('game_on', '{"playerToken":"tok-5e1f",)"
            R"("sessionId":"ses-77a0","externalPlayerId":"ext-1"}', 'String'), ('level', '7', 'Int'))"));
        database.Close();
    }
    const auto entries = Entries(Pack()->ZipPathName());
    // The raw bytes are searched instead of querying the table. SQLite can leave old text in
    // unused parts of a file, where a query would not show it but a reader of the report could
    // still find it.
    const std::string& copy = entries.at("data.db");
    EXPECT_THAT(copy, testing::Not(testing::HasSubstr("tok-5e1f")));
    EXPECT_THAT(copy, testing::Not(testing::HasSubstr("ses-77a0")));
    EXPECT_THAT(copy, testing::HasSubstr("ext-1"));
    // The player's own database keeps them.
    EXPECT_THAT(*Files::ReadText(Data("data.db")), testing::HasSubstr("tok-5e1f"));
    Report::SetDatabaseCopier(nullptr);
}

TEST_F(ReportsTest, ALiveDatabaseGoesInWithoutItsSecretsOrNotAtAll)
{
    // The game's copier takes the secrets out; here the live file itself cannot be copied, as when it is busy.
    const std::string live = Data("data.db");
    // Refuses the live path and works from every other one. A data.db in the archive therefore has
    // to come from a second file made of the live one, which the copier then strips.
    Report::SetDatabaseCopier([live](const std::string& from, const std::string& to) {
        return from != live && SQLite::CreateSecretFreeCopy(from, to);
    });
    {
        Database::SQLite::SqliteConnection database;
        ASSERT_TRUE(database.Open(live));
        ASSERT_TRUE(database.ExecuteQuery("CREATE TABLE g_values (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, "
                                          "value TEXT NOT NULL, type TEXT NOT NULL)"));
        ASSERT_TRUE(database.ExecuteQuery(
            R"(INSERT INTO g_values (name, value, type) VALUES ('game_on', '{"playerToken":"tok-5e1f",)"
            R"("externalPlayerId":"ext-1"}', 'String'))"));
        database.Close();
    }
    auto entries = Entries(Pack()->ZipPathName());
    ASSERT_TRUE(entries.contains("data.db"));
    EXPECT_THAT(entries.at("data.db"), testing::HasSubstr("ext-1"));
    for (const auto& [name, bytes] : entries)
    {
        EXPECT_EQ(bytes.find("tok-5e1f"), std::string::npos) << name;
    }
    // The message is logged for the first, refused attempt, which shows that the entry came by the
    // second way.
    EXPECT_EQ(Testing::LogCount("Database is corrupted?"), 1);

    // A database that no copy can be made of stays out, rather than go with its secrets.
    Testing::ExpectError("The database can't be packed without its secrets");
    // Now the copier fails for every path, so the second way is closed too and no stripped copy
    // can be had.
    Report::SetDatabaseCopier([](const std::string&, const std::string&) { return false; });
    entries = Entries(Pack()->ZipPathName());
    EXPECT_FALSE(entries.contains("data.db"));
    for (const auto& [name, bytes] : entries)
    {
        EXPECT_EQ(bytes.find("tok-5e1f"), std::string::npos) << name;
    }
    // An intermediate copy would still hold the token, so it must be gone from the cache whether
    // packing the database worked or failed. Only finished archives may remain.
    for (const auto& file : Files::ListFiles(AppPaths::TemporaryCache()))
    {
        EXPECT_THAT(file.filename().string(), testing::StartsWith("report_support_")) << "no copy is left";
    }
    Report::SetDatabaseCopier(nullptr);
}

// No copier is set here and the database is plain text. Its file goes in as it stands, together
// with the write-ahead log, since recent changes of a live SQLite database may be in that log
// alone.
TEST_F(ReportsTest, ADatabaseThatCannotBeCopiedGoesInLiveWithItsCompanions)
{
    Write(Data("data.db"), "database");
    Write(Data("data.db-wal"), "wal");
    const auto entries = Entries(Pack()->ZipPathName());
    EXPECT_EQ(entries.at("data.db"), "database");
    EXPECT_EQ(entries.at("data.db-wal"), "wal");
    // This companion was not written, and it must be passed over, neither failing the packing nor
    // appearing as an empty entry.
    EXPECT_FALSE(entries.contains("data.db-shm"));
    EXPECT_EQ(Testing::LogCount("Database is corrupted?"), 1);
}

// One archive is sent three times. After a refusal and after an answer without an address, marker
// and archive must survive for the next attempt; only a successful upload removes them.
TEST_F(ReportsTest, TheServicesAnswersDecideWhetherTheReportCountsAsSent)
{
    const ServiceUrls urls(services.BaseUrl());
    ReportUtils utils(Data("data.db"), AppPaths::PersistentData(), AppPaths::TemporaryCache(), nullptr);
    const std::string marker = Data(ReportUtils::GetReportFilePathName(ReportType::Support));
    Testing::AllowError("ReportUtils:");

    services.Switches().Arm("reply,body=error,path=/prod/report/url");
    auto report = Pack();
    EXPECT_FALSE(utils.SendReport(report, urls.GetUrl(ReportType::Support), marker));
    EXPECT_EQ(Testing::LogCount("Server error: Refused on purpose"), 1);
    EXPECT_TRUE(Files::IsFile(marker) && Files::IsFile(report->ZipPathName()));

    services.Switches().Arm("reply,body=empty,path=/prod/report/url");
    EXPECT_FALSE(utils.SendReport(report, urls.GetUrl(ReportType::Support), marker));
    EXPECT_EQ(Testing::LogCount("Can't parse 'url' param from response string '{}'!"), 1);

    // The two answers armed before are used up, so the url request succeeds and this one meets the
    // upload itself. Status 204 has no body, which must not be taken for a failure.
    services.Switches().Arm("reply,status=204,body=none,path=/prod/report/upload");
    EXPECT_TRUE(utils.SendReport(report, urls.GetUrl(ReportType::Support), marker));
    EXPECT_EQ(Testing::LogCount("Send report result: NoContent"), 1);
    EXPECT_FALSE(Files::IsFile(marker) || Files::IsFile(report->ZipPathName()));

    // A marker whose archive is gone is forgotten.
    Write(marker, "\xEF\xBB\xBF/nowhere/report.zip");
    // Starts as true, so the check below fails if the callback does not run at all.
    bool sent = true;
    utils.TrySendReport(ReportType::Support, urls, [&sent](bool result) { sent = result; });
    EXPECT_FALSE(sent);
    EXPECT_FALSE(Files::IsFile(marker));
}

TEST_F(ReportsTest, AnEarlierRunsUploadLeavesTheMarkerThatANewReportWrote)
{
    // While an earlier run's report goes up, a new report of its type points the marker at its own archive.
    const std::string marker = Data(ReportUtils::GetReportFilePathName(ReportType::Support));
    // Only the path matters here; no archive is made under it.
    const std::string newer = Utils::PathCombine(AppPaths::TemporaryCache(), "report_support_newer.zip");
    Testing::LoopbackServer service;
    // The handler runs in the middle of SendReport, after the send has begun and before it clears
    // up, which is just when the marker can change hands.
    service->Get("/url", [&](const httplib::Request&, httplib::Response& response) {
        // A marker is the three bytes of the UTF-8 byte order mark followed by the path of the
        // archive.
        Write(marker, "\xEF\xBB\xBF" + newer);
        response.set_content(R"({"url": ")" + service.Url("/upload") + R"("})", "application/json");
    });
    service->Put("/upload", [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
    service.Start();
    ReportUtils utils(Data("data.db"), AppPaths::PersistentData(), AppPaths::TemporaryCache(), nullptr);
    const auto earlier = Pack();

    EXPECT_TRUE(utils.SendReport(earlier, service.Url("/url"), marker));
    // The archive and the marker are cleared separately: the sent archive goes, but the marker may
    // go only while it still names that archive. Deleting it regardless would strand the newer
    // report.
    EXPECT_FALSE(Files::IsFile(earlier->ZipPathName()));
    const Result<std::string> kept = Files::ReadText(marker);
    ASSERT_TRUE(kept) << "the new report's marker was deleted with the earlier report";
    EXPECT_EQ(*kept, "\xEF\xBB\xBF" + newer);
}

TEST_F(ReportsTest, AnUploadGoesOnlyToASecureAddressOrBackToTheService)
{
    Testing::ExpectError("Refused to upload the report to 'http://192.0.2.1:9'");
    ReportUtils utils(Data("data.db"), AppPaths::PersistentData(), AppPaths::TemporaryCache(), nullptr);
    const auto report = Pack();
    // A service that hands out an address on a plain connection elsewhere.
    Testing::LoopbackServer elsewhere;
    elsewhere->Get("/url", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"url": "http://192.0.2.1:9/upload"})", "application/json");
    });
    elsewhere.Start();
    // Send works on the archive alone, without a marker, and the refusal leaves the archive usable
    // for the second call.
    EXPECT_FALSE(utils.Send(*report, elsewhere.Url("/url")));

    // The same archive is accepted when the address handed out leads back to the service that was
    // asked.
    EXPECT_TRUE(utils.Send(*report, ServiceUrls(services.BaseUrl()).GetUrl(ReportType::Support)));
    EXPECT_EQ(Uploaded().size(), 1U);
    EXPECT_EQ(Testing::LogCount("Report was successfully uploaded"), 1);
}

TEST_F(ReportsTest, AnUploadRedirectedElsewhereIsNotSent)
{
    // The upload address sends the archive on to another server, where the client does not follow with its headers.
    Testing::LoopbackServer elsewhere;
    // No handler is set on this server, because the upload is expected to end at the redirect and
    // not arrive here.
    elsewhere.Start();
    Testing::LoopbackServer service;
    service->Get("/url", [&service](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"url": ")" + service.Url("/upload") + R"("})", "application/json");
    });
    service->Put("/upload", [&elsewhere](const httplib::Request&, httplib::Response& response) {
        // Status 307 asks the client to repeat the same PUT with its body at the new address, so
        // following it would hand the whole archive to another server.
        response.set_redirect(elsewhere.Url("/upload"), 307);
    });
    service.Start();
    ReportUtils utils(Data("data.db"), AppPaths::PersistentData(), AppPaths::TemporaryCache(), nullptr);
    const std::string marker = Data(ReportUtils::GetReportFilePathName(ReportType::Support));
    const auto report = Pack();

    EXPECT_FALSE(utils.SendReport(report, service.Url("/url"), marker));
    EXPECT_EQ(Testing::LogCount("Can't complete post request: Exception: HTTP 307"), 1);
    EXPECT_TRUE(Files::IsFile(marker) && Files::IsFile(report->ZipPathName())) << "kept for the next run";
}

TEST_F(ReportsTest, AnUploadTakenWithABrokenOrLongAnswerIsSentOnce)
{
    const ServiceUrls urls(services.BaseUrl());
    ReportUtils utils(Data("data.db"), AppPaths::PersistentData(), AppPaths::TemporaryCache(), nullptr);
    const std::string marker = Data(ReportUtils::GetReportFilePathName(ReportType::Support));
    // Both faults strike the answer after the archive has been taken: one breaks it off, the other
    // makes it very long. Counting either as a failure would keep the marker and send the same
    // report again at the next run.
    for (const char* answer : {"cut,path=/prod/report/upload", "pad,bytes=100000,path=/prod/report/upload"})
    {
        services.Switches().Arm(answer);
        // Two reports of the same bytes would be kept as one.
        Write(Data("answer.txt"), answer);
        const auto report = Pack({Data("answer.txt")});
        EXPECT_TRUE(utils.SendReport(report, urls.GetUrl(ReportType::Support), marker)) << answer;
        EXPECT_FALSE(Files::IsFile(marker) || Files::IsFile(report->ZipPathName())) << answer;
        // With marker and archive gone there is nothing left to send, and the callback must say so
        // by turning this to false.
        bool again = true;
        utils.TrySendReport(ReportType::Support, urls, [&again](bool sent) { again = sent; });
        EXPECT_FALSE(again) << answer;
    }
    EXPECT_EQ(Uploaded().size(), 2U) << "one report for each";
}

TEST_F(ReportsTest, StoredTimesReadBackAndGarbageReadsAsNone)
{
    const DateTime now(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    const std::string text = Utils::ToStoredTime(now);
    // The stored text is a decimal number of 64 bits with the ticks in the low 62. The mask drops
    // the top two bits, so the text must not be compared with the ticks directly.
    EXPECT_EQ(std::stoll(text) & ((std::int64_t{1} << 62) - 1), now.Ticks());
    EXPECT_EQ(Utils::FromStoredTime(text)->Ticks(), now.Ticks());
    // Text that is no number gives an empty result, so callers can treat a damaged file like one
    // without a time.
    EXPECT_FALSE(Utils::FromStoredTime("soon"));
    EXPECT_FALSE(Utils::FromStoredTime(""));
}

TEST_F(ReportsTest, AStageOverItsLimitSendsOneReportADay)
{
    Testing::AllowError("");
    auto watchdog = std::make_unique<LoadWatchdog>(std::make_shared<ServiceUrls>(services.BaseUrl()), nullptr);
    EXPECT_TRUE(watchdog->CanSendReport());
    const auto slow = LoadWatchdog::CreateAndRegisterLoadingStage("slow", 0.5f);
    const auto slower = LoadWatchdog::CreateAndRegisterLoadingStage("slower", 0.5f);
    // This passes both limits of 0.5 at once, so two stages are overdue while only one report may
    // follow.
    Wait(1);
    ASSERT_TRUE(StepUntilSeen([&] { return Uploaded().size() == 1; }));
    EXPECT_EQ(Testing::LogCount("is detected for stage"), 1);
    EXPECT_EQ(Testing::LogCount("Loading report will be prepared and send."), 1);
    // The report just sent starts the wait. Its time is kept in a file of the data folder, which
    // is how the next watchdog learns of it.
    EXPECT_FALSE(watchdog->CanSendReport());
    watchdog->Dispose();

    // A new run within the day skips its report; a garbage time file does not.
    watchdog = std::make_unique<LoadWatchdog>(std::make_shared<ServiceUrls>(services.BaseUrl()), nullptr);
    const auto again = LoadWatchdog::CreateAndRegisterLoadingStage("again", 0.1f);
    ASSERT_TRUE(StepUntilSeen([] { return Testing::LogCount("Report will be skipped due to time settings.") == 1; }));
    watchdog->Dispose();
    Write(Data(LoadWatchdog::ReportTimeFileName), "garbage");
    // An unreadable time allows a report; taking it for a refusal would block reports for as long
    // as the damaged file lay there.
    EXPECT_TRUE(LoadWatchdog(std::make_shared<ServiceUrls>(services.BaseUrl()), nullptr).CanSendReport());
}

TEST_F(ReportsTest, DisposeEndsAPendingUploadAndKeepsItForTheNextRun)
{
    Testing::AllowError("");
    const auto report = Pack();
    ASSERT_NE(report, nullptr);
    // The watchdog looks for a marker of the Loading type. The archive behind it was packed as a
    // Support report, which makes no difference here since the marker only carries a path.
    const std::string marker = Data(ReportUtils::GetReportFilePathName(ReportType::Loading));
    Write(marker, "\xEF\xBB\xBF" + report->ZipPathName());
    services.Switches().Arm("stall,seconds=2,path=/prod/report/url");

    auto watchdog = std::make_unique<LoadWatchdog>(std::make_shared<ServiceUrls>(services.BaseUrl()), nullptr);
    // The upload is under way once its request has met the stall.
    ASSERT_TRUE(StepUntilSeen([&] { return services.Switches().Armed().empty(); }));
    // Dispose must stop a request that is already waiting for its answer. The object itself lives
    // on to the end of the test, so the ending is due to this call and not to its destruction.
    watchdog->Dispose();
    // The upload ends cut short, well before the stall is over; one left running would finish and forget the report.
    ASSERT_TRUE(StepUntilSeen([] { return Testing::LogCount("Can't complete get request") == 1; }));
    EXPECT_EQ(Testing::LogCount("Previous loading report file was found and sent"), 0);
    EXPECT_TRUE(Files::IsFile(marker));
    EXPECT_TRUE(Files::IsFile(report->ZipPathName()));
    EXPECT_TRUE(Uploaded().empty());
}

TEST_F(ReportsTest, CompletedStagesBecomeEventsOnce)
{
    LoadWatchdog watchdog(std::make_shared<ServiceUrls>(""), nullptr);
    const auto stage = LoadWatchdog::CreateAndRegisterLoadingStage("scene", 10);
    stage->Complete("main_screen");
    // A stage completes once; the second call must neither change its info nor add an event, as
    // the checks on "main_screen" and on two events show.
    stage->Complete("again");
    // The test keeps no pointer to this stage, so the static list has to hold it until its event
    // is sent.
    LoadWatchdog::CreateAndRegisterLoadingStage("broken", 10)->CompleteWithError("no file");
    // Without a manager they wait, once the watch has looked at them.
    ASSERT_TRUE(StepUntilSeen([&] { return watchdog.Idle(); }));
    // The watch moves finished stages from one static list to the other, in the order they were
    // completed.
    EXPECT_TRUE(LoadWatchdog::Stages().empty());
    ASSERT_EQ(LoadWatchdog::StagesToSend().size(), 2U);
    EXPECT_EQ(LoadWatchdog::StagesToSend().front(), stage);

    // The manager comes late on purpose: stages that finished before it was registered must still
    // reach it.
    auto manager = std::make_shared<AnalyticsManager>();
    const auto recorded = std::make_shared<Testing::RecordingProvider>();
    manager->Register(recorded);
    watchdog.RegisterAnalyticsManager(manager);
    ASSERT_TRUE(StepUntilSeen([&] { return recorded->events.size() == 2; }));
    // Nor does the watch send more once it has nothing left to do.
    ASSERT_TRUE(StepUntilSeen([&] { return watchdog.Idle(); }));
    // A further round of frames gives a repeated sending the chance to show before the events are
    // counted again.
    StepFrames();
    ASSERT_EQ(recorded->events.size(), 2U);
    EXPECT_EQ(*FindValue(recorded->events[0].Attributes(), "entity_name"), "scene  Info: main_screen");
    EXPECT_FALSE(recorded->events[0].Attributes().contains("error"));
    EXPECT_EQ(*FindValue(recorded->events[0].Metrics(), "entity_value"), stage->Id);
    EXPECT_EQ(*FindValue(recorded->events[1].Attributes(), "error"), "no file");
    EXPECT_EQ(Testing::LogCount("was completed in"), 2);
    EXPECT_TRUE(LoadWatchdog::StagesToSend().empty());
    watchdog.Dispose();
}

} // namespace
} // namespace OrvelEngine::Analytics
