/*
 * Finds legacy logs when constructed and later folds them into archives named by time. The
 * constructor only records paths; StartAsync hands a copy of them to a background job, and Migrate
 * does the file work there. Several old archives go into one target until it is full, then the
 * next archive opens another. Runs are serialised by one mutex, and a failure in one archive is
 * collected in an error list.
 */
#include "engine/diagnostics/logs/log_migration_helper.h"

#include "engine/diagnostics/logs/log_archive.h"
#include "engine/diagnostics/logs/log_folder.h"
#include "engine/diagnostics/logs/log_writer.h"
#include "platform/os/files.h"
#include "platform/time/clock.h"

#include <algorithm>
#include <mutex>

namespace OrvelEngine
{
namespace
{

namespace fs = std::filesystem;

constexpr int NoPart = -1;

const ConsoleLogger Logger("LogMigrationHelper");
std::mutex runMutex;

std::string LogNameByWriteTime(const fs::path& file)
{
    return LogWriter::CreateLogFileName(Files::LastWriteTime(file).value().ToLocalTime(), NoPart);
}

// The part is left out, so a file last written at noon on 1 January 2026 gives
// "20260101-120000.log", whose extension then becomes ".zip".
fs::path ArchiveNamedByWriteTime(const fs::path& file)
{
    return (file.parent_path() / LogNameByWriteTime(file)).replace_extension(".zip");
}

} // namespace

LogMigrationHelper::LogMigrationHelper()
{
    const fs::path folder = LogWriter::LogFileFolder();
    try
    {
        if (!fs::exists(folder))
        {
            return;
        }
        zipFiles = LogFolder::List(folder, "orvelengine.log.*.zip");
        // Single-digit archives go first, each group keeping its order: 1, 10, 2 becomes 1, 2, 10.
        std::ranges::stable_partition(
            zipFiles, [](const fs::path& file) { return LogFolder::Matches(file, "orvelengine.log.?.zip"); });
        if (const fs::path logFile = folder / "orvelengine.log"; fs::exists(logFile))
        {
            logFilePath = logFile;
        }
    }
    catch (const fs::filesystem_error& failure)
    {
        Logger.Error(failure);
        // A half-built list is dropped, so StartAsync then finds nothing to migrate and reports
        // false.
        zipFiles.clear();
    }
}

void LogMigrationHelper::StartAsync(std::function<void(bool)> onComplete) const
{
    if (logFilePath || !zipFiles.empty())
    {
        LogFolder::StartJob(
            "MigrateOldLogs", Logger, [found = *this] { return found.Migrate(); }, std::move(onComplete));
    }
    else if (onComplete)
    {
        onComplete(false);
    }
}

bool LogMigrationHelper::Migrate() const
{
    const std::lock_guard lock(runMutex);
    const Stopwatch stopwatch = Stopwatch::StartNew();
    LogFolder::ErrorList errorList;
    std::optional<fs::path> legacyLog = logFilePath;
    std::optional<LogArchive> target;

    for (const fs::path& zipFile : zipFiles)
    {
        errorList.Try([&] {
            // An archive may have gone since the constructor listed it, for instance through an
            // earlier run that held the lock.
            if (!fs::exists(zipFile))
            {
                return;
            }
            if (!target)
            {
                // The exchange hands out the plain log once, so only the first target can take its
                // name and contents from it.
                const std::optional<fs::path> firstFile = std::exchange(legacyLog, std::nullopt);
                target.emplace(ArchiveNamedByWriteTime(firstFile.value_or(zipFile)));
                if (firstFile)
                {
                    target->MoveFileIn(*firstFile, LogNameByWriteTime(*firstFile));
                }
            }
            target->MoveEntriesIn(zipFile, LogNameByWriteTime(zipFile));
        });
        // Stands outside the step above, so that an open target is closed even when the last
        // archive is absent or fails.
        if (target && (target->IsFull() || zipFile == zipFiles.back()))
        {
            errorList.Try([&] { target->Close(); });
            target.reset();
        }
    }

    if (errorList.IsEmpty())
    {
        Logger.InfoFormat("Logs are migrated successfully in {0:F2}s", stopwatch.ElapsedSeconds());
        return true;
    }
    Logger.ErrorFormat("Logs are migrated with errors in {0:F2}s", stopwatch.ElapsedSeconds());
    errorList.Report(Logger);
    return false;
}

} // namespace OrvelEngine
