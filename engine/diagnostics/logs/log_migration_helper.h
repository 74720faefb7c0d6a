#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace OrvelEngine
{

/// Converts the logs of earlier versions, "orvelengine.log" and its numbered archives, into current archives.
class LogMigrationHelper
{
public:
    /// Looks for legacy logs in the log folder.
    LogMigrationHelper();

    /// Migrates on a background thread and calls `onComplete` there: true when nothing failed. With nothing to
    /// migrate, calls it at once with false. The helper need not outlive the call.
    void StartAsync(std::function<void(bool)> onComplete = {}) const;

private:
    bool Migrate() const;

    std::optional<std::filesystem::path> logFilePath;
    std::vector<std::filesystem::path> zipFiles;
};

} // namespace OrvelEngine
