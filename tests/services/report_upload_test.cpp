#include "tests/services/services_test.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using Testing::Reply;

namespace
{

class ReportUploadTest : public Testing::ServicesTest
{
protected:
    /// The upload address that the service hands out for a support report.
    std::string UploadTarget()
    {
        Reply reply = Get("/prod/report/url/mg/support/1.1.0/google/player-1");
        EXPECT_EQ(reply.status, 200) << reply.body;
        const std::string url = reply["url"].get<std::string>();
        return url.substr(url.find("/prod/report/upload/"));
    }

    std::size_t Kept() const
    {
        const std::filesystem::path reports = services.StoreFolder() / "reports";
        if (!std::filesystem::exists(reports))
        {
            return 0;
        }
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(reports), {}));
    }
};

// A report carries the logs, the backups and a copy of the save, so it may be far larger than any other body.
TEST_F(ReportUploadTest, AReportUpToItsBoundIsKeptAndALargerOneIsNot)
{
    const std::string target = UploadTarget();
    const std::string large = "PK" + std::string(40 * 1024 * 1024, 'r');
    Reply kept = Send("PUT", target, large, {}, "application/zip");
    EXPECT_EQ(kept.status, 200) << kept.body;
    const std::filesystem::path file =
        services.StoreFolder() / "reports" / (target.substr(target.rfind('/') + 1) + ".zip");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), large.size());

    Reply refused = Send("PUT", UploadTarget(), std::string(64 * 1024 * 1024 + 1, 'r'), {}, "application/zip");
    EXPECT_NE(refused.status, 200);
    EXPECT_EQ(Kept(), 1u) << "the larger report was not written";
}

// The upload address is all that an uploader holds: one that was never handed out takes nothing, and one that took a
// report takes no other. A report sent again after its answer was lost, at once or through the next run's new address,
// is kept once.
TEST_F(ReportUploadTest, AnUploadAddressTakesOneReportAndOnlyOnceHandedOut)
{
    const std::string report = "PK first report";
    Reply unknown = Send("PUT", "/prod/report/upload/" + std::string(32, 'a'), report, {}, "application/zip");
    EXPECT_EQ(unknown.status, 403) << unknown.body;
    EXPECT_EQ(Kept(), 0u);

    const std::string target = UploadTarget();
    ASSERT_EQ(Send("PUT", target, report, {}, "application/zip").status, 200);
    Reply retried = Send("PUT", target, report, {}, "application/zip");
    EXPECT_EQ(retried.status, 200) << retried.body;
    Reply other = Send("PUT", target, "PK another report", {}, "application/zip");
    EXPECT_EQ(other.status, 409) << other.body;
    Reply nextRun = Send("PUT", UploadTarget(), report, {}, "application/zip");
    EXPECT_EQ(nextRun.status, 200) << nextRun.body;

    ASSERT_EQ(Kept(), 1u);
    const std::filesystem::path file =
        services.StoreFolder() / "reports" / (target.substr(target.rfind('/') + 1) + ".zip");
    std::ifstream stream(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), report);
    for (const Services::JournalEntry& entry : services.Journal())
    {
        EXPECT_EQ(entry.target.find(target.substr(target.rfind('/') + 1)), std::string::npos) << entry.target;
    }
}

} // namespace
