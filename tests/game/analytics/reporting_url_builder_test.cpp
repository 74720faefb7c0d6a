/*
 * Follows a loading report through two attempts to send it: the first, before the privacy dialog
 * is answered, keeps it on disk, and the second uploads it to a local copy of the services and
 * removes it.
 */
#include "game/analytics/reporting_url_builder.h"

#include "engine/core/app_paths.h"
#include "engine/core/paths.h"
#include "platform/os/files.h"
#include "platform/os/settings.h"
#include "platform/routines/workers.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_folder.h"
#include "tools/services/local_services.h"

#include <gmock/gmock.h>

#include <optional>

namespace Game
{
namespace
{
using namespace OrvelEngine::Analytics::Reporting;

class GameReportingUrlBuilderTest : public Testing::PlatformTest
{
protected:
    void SetUp() override { ASSERT_TRUE(services.Start()); }

    std::vector<std::filesystem::path> Uploaded() const { return Files::ListFiles(store.Path() / "reports"); }

    // Declared before the services, which write into this folder, so that it is destroyed after
    // them.
    const Testing::TempFolder store;
    ::Services::LocalServices services{::Services::Options{.store = store.Path()}};
};

TEST_F(GameReportingUrlBuilderTest, AReportMadeBeforeThePrivacyDialogIsAnsweredWaitsForALaterRun)
{
    const auto urls = std::make_shared<GameReportingUrlBuilder>(services.BaseUrl(), "player-1");
    auto utils = std::make_shared<ReportUtils>("", AppPaths::PersistentData(), AppPaths::TemporaryCache(), nullptr);
    const std::string marker = OrvelEngine::Utils::PathCombine(AppPaths::PersistentData(),
                                                               ReportUtils::GetReportFilePathName(ReportType::Loading));

    // Stays empty until a callback runs, so the check for false also fails if no answer came. The
    // callback writes here by reference, hence the wait for the workers before reading it.
    std::optional<bool> sent;
    utils->CreateAndSendReportAsync(ReportType::Loading, urls, [&sent](bool result) { sent = result; }, {});
    Workers::WaitUntilIdle();
    EXPECT_EQ(sent, false);
    EXPECT_TRUE(Uploaded().empty());
    EXPECT_TRUE(Files::IsFile(marker)) << "kept for the run after the answer";

    // The next run starts with the dialog answered, and sends what waited.
    Settings::SetInt("PrivacyShown", 1);
    // This callback has run by the time the call returns, so no wait follows.
    utils->TrySendReport(ReportType::Loading, *urls, [&sent](bool result) { sent = result; });
    EXPECT_EQ(sent, true);
    EXPECT_EQ(Uploaded().size(), 1U);
    EXPECT_FALSE(Files::IsFile(marker));
}

} // namespace
} // namespace Game
