#include "platform/os/files.h"
#include "platform/services/analytics_sdk.h"
#include "platform/services/attribution_sdk.h"
#include "platform/services/sdk_journal.h"
#include "tests/support/heap_count.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

namespace Platform
{
namespace
{

class SdkStandInsTest : public Testing::PlatformTest
{
};

// A file that cannot be read gives an empty text, so the comparison in the test fails instead of
// an empty result being dereferenced.
std::string Read(const std::filesystem::path& file)
{
    const Result<std::string> text = Files::ReadText(file);
    return text ? *text : std::string();
}

TEST_F(SdkStandInsTest, AJournalPastItsLimitKeepsItsNewerHalfInWholeLines)
{
    SdkJournal journal("test.txt", 100);
    // The twenty lines come to 164 bytes with their line ends, well past the limit of 100, so the
    // journal has to cut at least once.
    for (int line = 0; line < 20; ++line)
    {
        journal.Write("line " + std::to_string(line) + (line == 19 ? "\nwith a break" : ""));
    }
    journal.Flush();
    const std::string text = Read(journal.File());
    EXPECT_LE(text.size(), 100U);
    // The break inside the message is written as a backslash and an n, which keeps one record on
    // one line.
    EXPECT_TRUE(text.ends_with("line 19\\nwith a break\n")) << text;
    // The cut falls between lines; a file cut at a bare byte count could begin in the middle of
    // one.
    EXPECT_TRUE(text.starts_with("line ")) << text;
    EXPECT_EQ(text.find("line 0\n"), std::string::npos);
}

class Listener final : public IConversionDataListener
{
public:
    void OnConversionDataSuccess(const std::string& data) override { conversions.push_back(data); }
    void OnConversionDataFail(const std::string&) override {}
    void OnAppOpenAttribution(const std::string&) override {}
    void OnAppOpenAttributionFailure(const std::string&) override {}

    std::vector<std::string> conversions;
};

TEST_F(SdkStandInsTest, TheAttributionStandInReportsAnOrganicInstallOncePerStartAndKeepsItsId)
{
    Listener listener;
    std::string id;
    {
        DesktopAttributionSdk sdk;
        id = sdk.InstallId();
        sdk.InitSdk("", "", &listener);
        sdk.StartSdk();
        // Starting does not call the listener back at once; the report comes with the frames
        // stepped next.
        EXPECT_TRUE(listener.conversions.empty());
        StepFrames(2);
        EXPECT_THAT(listener.conversions, testing::ElementsAre(R"({"af_status":"Organic"})"));
        sdk.SendEvent("level_up", {{"level", "3"}});
        sdk.StopSdk(false);
        sdk.Journal().Flush();
        EXPECT_THAT(Read(sdk.Journal().File()), testing::HasSubstr("SendEvent level_up level=\"3\"\n"));
        EXPECT_THAT(sdk.SdkVersion(), testing::HasSubstr("local"));
    }
    EXPECT_EQ(DesktopAttributionSdk().InstallId(), id);
}

TEST_F(SdkStandInsTest, TheAnalyticsStandInKeepsItsUserPropertiesAcrossRuns)
{
    {
        DesktopAnalyticsSdk sdk;
        sdk.SetUserProperty("p_level", "4");
        sdk.LogEvent("level_complete", {{"name", std::string("garden")}, {"time", 2.5}});
        sdk.Journal().Flush();
        // Text values are quoted and numbers are not. Matching the end alone leaves room for lines
        // written earlier.
        EXPECT_THAT(
            Read(sdk.Journal().File()),
            testing::EndsWith("SetUserProperty p_level \"4\"\nLogEvent level_complete name=\"garden\" time=2.5\n"));
    }
    EXPECT_EQ(DesktopAnalyticsSdk().UserProperties().at("p_level"), "4");
}

TEST_F(SdkStandInsTest, EventsAfterTheFirstFewTakeNothingFromTheCallersHeapAndAreAllWritten)
{
    DesktopAnalyticsSdk analytics;
    DesktopAttributionSdk attribution;
    // Forty characters are too many for the in-place storage of the common string implementations,
    // so a copy made on the way would show as a heap block.
    const std::string source(40, 's');
    const std::vector<AnalyticsParameter> parameters{{"currency_source", source}, {"quantity", 25.0}};
    const AttributionEventValues values{{"currency_source", source}, {"quantity", "25"}};
    const auto send = [&] {
        analytics.LogEvent("currency_add", parameters);
        attribution.SendEvent("currency_add", values);
        analytics.Journal().Flush();
        attribution.Journal().Flush();
    };
    // The first rounds may allocate while buffers grow to their working size; the three after them
    // must not.
    for (int event = 0; event < 3; ++event)
    {
        send();
    }
    const std::int64_t before = Testing::HeapAllocations();
    for (int event = 0; event < 3; ++event)
    {
        send();
    }
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);

    const std::string line = "LogEvent currency_add currency_source=\"" + source + "\" quantity=25\n";
    const std::string text = Read(analytics.Journal().File());
    std::size_t lines = 0;
    // Steps on by one character from each match, so every whole line is counted: three from the
    // first rounds and three from the measured ones.
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
    {
        ++lines;
    }
    EXPECT_EQ(lines, 6u);
    // Attribution values are strings, so the quantity is quoted here, while the analytics line
    // shows the number 25.0 as a bare 25.
    EXPECT_THAT(Read(attribution.Journal().File()),
                testing::HasSubstr("SendEvent currency_add currency_source=\"" + source + "\" quantity=\"25\"\n"));
}

} // namespace
} // namespace Platform
