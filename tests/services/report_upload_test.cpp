#include "tests/services/services_test.h"

#include <filesystem>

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

} // namespace
