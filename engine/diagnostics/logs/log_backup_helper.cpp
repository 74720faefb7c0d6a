#include "engine/diagnostics/logs/log_backup_helper.h"

#include "engine/diagnostics/logs/log_archive.h"
#include "engine/diagnostics/logs/log_folder.h"
#include "engine/diagnostics/logs/log_writer.h"
#include "engine/resources/zip/zip_reader.h"
#include "platform/os/files.h"
#include "platform/time/clock.h"

#include <mutex>

namespace OrvelEngine
{
namespace
{

namespace fs = std::filesystem;

const ConsoleLogger Logger("LogBackupHelper");
std::mutex runMutex;

std::vector<fs::path> ListFilesToPack(const fs::path& folder)
{
    std::vector<fs::path> files = LogFolder::List(folder, "*-*.log");
    // Asked after listing: a part that was begun meanwhile is then either unlisted or the current one.
    std::erase(files, fs::path(LogWriter::LogFilePathName()));
    if (const fs::path databaseCopy = folder / LogBackupHelper::DatabaseCopyName; fs::exists(databaseCopy))
    {
        files.push_back(databaseCopy);
    }
    return files;
}

bool HasRoom(const fs::path& archive)
{
    DovaDiz::ZipReader reader;
    return fs::file_size(archive) < LogFolder::MaxArchiveSize && reader.OpenFile(archive.string()) &&
           reader.GetNumberEntries() < LogFolder::MaxFilesInArchive;
}

/// A readable archive that takes no more files. One that cannot be read is not: it is set aside when opened.
bool IsFull(const fs::path& archive)
{
    DovaDiz::ZipReader reader;
    return fs::exists(archive) && reader.OpenFile(archive.string()) &&
           (fs::file_size(archive) >= LogFolder::MaxArchiveSize ||
            reader.GetNumberEntries() >= LogFolder::MaxFilesInArchive);
}

void DeleteOldest(const std::vector<fs::path>& archives, int count)
{
    if (count <= 0)
    {
        return;
    }
    Logger.WarningFormat("{0} old packed logs will be deleted because exceeding files limit: {1}", count,
                         LogFolder::MaxArchives);
    for (const fs::path& archive : std::span(archives).first(static_cast<std::size_t>(count)))
    {
        if (const Result<> removed = Files::Remove(archive); !removed)
        {
            Logger.Error(removed.Error());
        }
    }
}

/// All parts of one writer share an archive: "20260101-120000.03.log" goes to "20260101-120000.zip". Once that is
/// full, a part of a long run goes on to an archive of its own number, "20260101-120000_03.zip", which sorts after it:
/// reopened whatever its size, the one archive would grow without end, past what an upload takes.
fs::path ArchiveNamedAfter(fs::path file)
{
    constexpr std::size_t NumberedEnding = std::string_view(".01.log").size();
    const std::string name = file.filename().string();
    if (name.size() > NumberedEnding && name[name.size() - NumberedEnding] == '.')
    {
        const std::string start = name.substr(0, name.size() - NumberedEnding);
        const fs::path shared = file.replace_filename(start + ".zip");
        if (!IsFull(shared))
        {
            return shared;
        }
        const std::string number = name.substr(name.size() - NumberedEnding + 1, 2);
        return file.replace_filename(start + "_" + number + ".zip");
    }
    return file.replace_extension(".zip");
}

bool Pack(const fs::path& folder)
{
    const std::lock_guard lock(runMutex);
    const Stopwatch stopwatch = Stopwatch::StartNew();
    const std::vector<fs::path> files = fs::exists(folder) ? ListFilesToPack(folder) : std::vector<fs::path>();
    if (files.empty())
    {
        return true;
    }

    std::vector<fs::path> archives = LogFolder::List(folder, "*-*.zip");
    std::optional<fs::path> reused;
    if (!archives.empty() && HasRoom(archives.back()))
    {
        reused = archives.back();
        archives.pop_back();
    }
    // Archives set aside as unreadable count too, and go first of those of their time. The one being filled, or the
    // new one, takes the last place.
    const std::vector<fs::path> damaged = LogFolder::List(folder, "*-*.damaged");
    archives.insert(archives.end(), damaged.begin(), damaged.end());
    std::ranges::sort(archives);
    DeleteOldest(archives, static_cast<int>(archives.size() + 1) - static_cast<int>(LogFolder::MaxArchives));

    LogFolder::ErrorList errorList;
    std::optional<LogArchive> archive;
    for (const fs::path& file : files)
    {
        errorList.Try([&] {
            if (!archive)
            {
                archive.emplace(std::exchange(reused, std::nullopt).value_or(ArchiveNamedAfter(file)));
            }
            archive->MoveFileIn(file, file.filename().string());
        });
        if (archive && (archive->IsFull() || file == files.back()))
        {
            errorList.Try([&] { archive->Close(); });
            archive.reset();
        }
    }

    if (errorList.IsEmpty())
    {
        Logger.InfoFormat("Logs are packed successfully in {0:F2}s", stopwatch.ElapsedSeconds());
        return true;
    }
    Logger.Error("Logs are packed with errors!");
    errorList.Report(Logger);
    return false;
}

} // namespace

void LogBackupHelper::StartAsync(std::function<void(bool)> onComplete)
{
    LogFolder::StartJob(
        "LogPacking", Logger, [folder = LogWriter::LogFileFolder()] { return Pack(folder); }, std::move(onComplete));
}

} // namespace OrvelEngine
