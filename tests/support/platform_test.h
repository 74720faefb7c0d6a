#pragma once

#include "platform/app/application.h"
#include "tests/support/log_watch.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace Testing
{

/// A fixture with the whole platform running without a display: a data folder of its own, a stepped clock that starts
/// at noon UTC on 1 June 2026, and seeded dice.
class PlatformTest : public testing::Test
{
protected:
    /// `contentFolder` is relative to the test program's folder: "content", or "test-content/NAME".
    explicit PlatformTest(const std::filesystem::path& contentFolder = "content");
    ~PlatformTest() override;

    static void StepFrames(int count = 1);
    static void Wait(double seconds);
    /// Steps frames until `condition` holds; false when it does not within `seconds` of stepped time.
    [[nodiscard]] static bool StepUntil(const std::function<bool()>& condition, double seconds = 10);
    /// For what other threads or processes do: steps frames until `condition` holds, and gives up only when `seconds`
    /// of the machine's own clock have passed, however much stepped time that took.
    [[nodiscard]] static bool StepUntilInRealTime(const std::function<bool()>& condition, double seconds = 30);

    TempFolder dataFolder;
    std::optional<Platform::Application> application;
};

} // namespace Testing
