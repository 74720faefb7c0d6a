/*
 * Checks the parts that touch the operating system: native dialogs, memory figures and the
 * on-screen counters. Dialog tests read the pending alert, answer it and step frames before
 * looking at the outcome. Memory tests feed small files to the readers in place of the system's
 * own.
 */
#include "engine/core/device/native_plugin.h"
#include "engine/diagnostics/counters.h"
#include "engine/diagnostics/memory_info.h"
#include "engine/ui/windows/message_box.h"
#include "platform/os/alerts.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/ui/text/text.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

namespace OrvelEngine
{
namespace
{

using Memory::MemoryInfo;

class NativeTest : public Testing::PlatformTest
{
protected:
    // Each call overwrites the same file, so a path must be used before the next call. The check
    // is an EXPECT because an ASSERT cannot stand in a function that returns a value.
    std::filesystem::path FileWith(std::string_view text)
    {
        EXPECT_TRUE(Files::Write(dataFolder / "figures", text));
        return dataFolder / "figures";
    }
};

TEST_F(NativeTest, FatalDialogRunsItsActionWhenAnswered)
{
    bool quit = false;
    NativePlugin::DesktopNativePlugin().ShowFatalErrorDialog("", "Fatal Error", "OK", [&quit] { quit = true; });
    StepFrames();
    EXPECT_FALSE(quit);
    EXPECT_EQ(Alerts::Pending().value().message, "Fatal Error");
    // Closing the dialog without pressing its button still runs the action.
    Alerts::Answer(AlertAnswer::Dismissed);
    StepFrames();
    EXPECT_TRUE(quit);
}

TEST_F(NativeTest, NativeBoxReportsEachAnswer)
{
    MessageBoxProvider provider;
    // With no box set, the provider falls back on the native one, whose question shows up among
    // the alerts.
    provider.SetMessageBox(nullptr);
    for (const auto& [answer, result] : {std::pair(AlertAnswer::Positive, MessageBoxResult::Ok),
                                         std::pair(AlertAnswer::Negative, MessageBoxResult::Cancel),
                                         std::pair(AlertAnswer::Dismissed, MessageBoxResult::Closed)})
    {
        const auto closed = provider.Current()->MessageAsync("", "Download?", "Yes", "No");
        EXPECT_EQ(Alerts::Pending().value().negativeButton, "No");
        Alerts::Answer(answer);
        StepFrames();
        EXPECT_EQ(closed.Result(), result);
    }
}

TEST_F(NativeTest, ReadsMemoryFiguresOrAnswersNothing)
{
    EXPECT_GT(MemoryInfo::TryGetUsedMemory(), 0);
    // The second number counts memory pages, so it is multiplied by the page size.
    EXPECT_EQ(MemoryInfo::TryGetUsedMemory(FileWith("12345 6789 1\n")), 6789 * Device::MemoryPageBytes());
    EXPECT_FALSE(MemoryInfo::TryGetUsedMemory(FileWith("12345 many")));
    EXPECT_FALSE(MemoryInfo::TryGetUsedMemory(dataFolder / "missing"));

    // MemAvailable wins when it can be read: 20 kB. On the next line it cannot, so MemFree and
    // Cached are added: 1 + 5 = 6 kB.
    EXPECT_EQ(MemoryInfo::TryGetFreeMemory(FileWith("MemFree: 1 kB\nMemAvailable: 20 kB\nCached: 5 kB")), 20 * 1024);
    EXPECT_EQ(MemoryInfo::TryGetFreeMemory(FileWith("MemFree: 1 kB\n\nMemAvailable: ?\nCached: 5 kB")), 6 * 1024);
    EXPECT_FALSE(MemoryInfo::TryGetFreeMemory(FileWith("MemFree:")));
}

TEST_F(NativeTest, FormatsByteCounts)
{
    constexpr std::int64_t Mebibyte = 1 << 20;
    // Exactly 1024 Kib does not yet move to the next unit.
    EXPECT_EQ(MemoryInfo::GetFormattedStr(Mebibyte), "1024Kib");
    EXPECT_EQ(MemoryInfo::GetFormattedStr(6789 * 4096), "26.52Mib");
    EXPECT_EQ(MemoryInfo::GetFormattedStr(1536 * Mebibyte, "Used: "), "Used: 1.50Gib");
    // 4096 more bytes is 0.004 Mib, so both amounts read 20.00Mib and there is no change to show.
    EXPECT_FALSE(MemoryInfo::GetChangedFormattedStr(20 * Mebibyte + 4096, 20 * Mebibyte, ""));
}

TEST_F(NativeTest, CountersExistOnScreenOnlyWhileShown)
{
    Node& root = Node::Create("root");
    root.AddComponent<FPSCounter>();
    root.AddComponent<MemoryCounter>();
    EXPECT_EQ(root.ChildCount(), 0);

    FPSCounter::Instance()->Show();
    MemoryCounter::Instance()->Show();
    // An inactive parent makes a shown counter inactive, and reactivating the parent must bring
    // its label back.
    root.SetActive(false);
    EXPECT_FALSE(FPSCounter::Instance()->IsActive());
    root.SetActive(true);
    Wait(1.1);
    const std::vector<Text*> labels = root.GetComponentsInChildren<Text>();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->GetText(), "FPS: 60");
    EXPECT_THAT(labels[1]->GetText(), testing::StartsWith("Used: "));

    FPSCounter::Instance()->Hide();
    StepFrames();
    // Hiding removes the label's node and leaves only the memory counter's.
    EXPECT_EQ(root.ChildCount(), 1);
}

} // namespace
} // namespace OrvelEngine
