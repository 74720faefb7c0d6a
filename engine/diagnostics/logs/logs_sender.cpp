/*
 * Uploads packed logs in two steps: PrepareBackupsLogs renames ready archives to the marked
 * extension, and Send later puts up whatever carries that mark. The mark lives in the file name,
 * so waiting archives are found again by a later run or another sender. Both steps hold the same
 * lock for their whole length, and thus preparing waits for an upload that is under way. The
 * address builder and the progress flag sit in a shared state that the background thread keeps
 * alive.
 */
#include "engine/diagnostics/logs/logs_sender.h"

#include "engine/core/logger.h"
#include "engine/diagnostics/logs/log_folder.h"
#include "engine/diagnostics/logs/log_writer.h"
#include "platform/net/http.h"
#include "platform/os/files.h"
#include "platform/os/threads.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <span>
#include <thread>

namespace OrvelEngine
{
namespace
{

const ConsoleLogger Logger("LogsSender");
/// One lock for marking and uploading, shared by every sender, so that no rename happens while files are sent.
std::mutex LockObject;

constexpr const char* MarkedExtension = ".logs2send";
/// An archive goes up in one request; its answer says only whether it was kept.
constexpr double UploadTimeoutSeconds = 300;
constexpr std::int64_t LongestAnswerBytes = 4 * 1024;

std::vector<std::filesystem::path> ListLogFiles(bool marked)
{
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::path& file : Files::ListFiles(LogWriter::LogFileFolder()))
    {
        const std::string name = file.filename().string();
        // An unmarked archive needs a hyphen in its name, as in "20260101-120000.zip"; a legacy
        // "orvelengine.log.1.zip" has none and is passed over.
        const bool matches = marked ? file.extension() == MarkedExtension
                                    : file.extension() == ".zip" && name.find('-') != std::string::npos;
        if (matches)
        {
            found.push_back(file);
        }
    }
    return found;
}

} // namespace

LogsSender::LogsSender(UrlBuildFunc urlBuildFunc) : state(std::make_shared<State>())
{
    state->urlBuildFunc = std::move(urlBuildFunc);
}

void LogsSender::PrepareBackupsLogs()
{
    const std::lock_guard lock(LockObject);
    for (const std::filesystem::path& archive : ListLogFiles(false))
    {
        // For example, "20260101-120000.zip" becomes "20260101-120000.logs2send".
        std::filesystem::path marked = archive;
        marked.replace_extension(MarkedExtension);
        std::error_code error;
        // An archive already waiting under the marked name must not be replaced by the rename, so
        // this one keeps its ".zip" and is tried again at the next call.
        if (std::filesystem::exists(marked, error))
        {
            Logger.Error("Can't mark " + archive.filename().string() + ": " + marked.filename().string() +
                         " is still waiting");
            continue;
        }
        if (const Result<> moved = Files::Move(archive, marked); !moved)
        {
            Logger.Error(moved.Error());
        }
    }
    // What the endpoint never takes would gather here without end, each request adding what was packed since: the
    // marked archives keep to the packing's limit, the oldest going first. Their names begin with their times.
    std::vector<std::filesystem::path> marked = ListLogFiles(true);
    // This return also protects the unsigned subtraction below, which would wrap around with fewer
    // files than the limit.
    if (marked.size() <= LogFolder::MaxArchives)
    {
        return;
    }
    std::ranges::sort(marked);
    const std::size_t count = marked.size() - LogFolder::MaxArchives;
    Logger.WarningFormat("{0} old packed logs will be deleted because exceeding files limit: {1}", count,
                         LogFolder::MaxArchives);
    // With three files over the limit, count is 3 and the first three of the sorted list are
    // deleted. One that can't be removed is logged and does not stop the rest.
    for (const std::filesystem::path& file : std::span(marked).first(count))
    {
        if (const Result<> removed = Files::Remove(file); !removed)
        {
            Logger.Error(removed.Error());
        }
    }
}

void LogsSender::SendBackupLogsAsync(std::function<void(bool)> onComplete)
{
    // The thread is detached and captures the shared state instead of the sender, which may
    // therefore be destroyed during the upload.
    std::thread([state = state, onComplete = std::move(onComplete)] {
        ThisThread::SetName("Send logs backups");
        const bool sent = Send(*state);
        // Send has released the lock by now, so the callback may itself prepare or send logs
        // without a deadlock.
        if (onComplete)
        {
            onComplete(sent);
        }
    }).detach();
}

// Blocks until the upload ends, and before that until any other sender's run has released the
// lock.
bool LogsSender::SendBackupLogs()
{
    return Send(*state);
}

bool LogsSender::Send(State& state)
{
    const std::lock_guard lock(LockObject);
    // Set only once the lock is held: a sender still waiting for another's upload does not yet
    // count as sending.
    state.sendingInProgress = true;
    // Starts as true, so a run that finds no marked files reports success.
    bool everyFileTaken = true;
    for (const std::filesystem::path& file : ListLogFiles(true))
    {
        // Caught per file, so an exception from the address builder, for example, costs only that
        // file and the loop goes on.
        try
        {
            const std::string url = state.urlBuildFunc ? state.urlBuildFunc(file.string()) : std::string();
            if (url.empty())
            {
                Logger.Error("Buidled url is null or empty");
                everyFileTaken = false;
                continue;
            }
            Result<std::string> bytes = Files::ReadText(file.string());
            if (!bytes)
            {
                Logger.Error(bytes.Error());
                everyFileTaken = false;
                continue;
            }
            HttpRequest request;
            request.method = "PUT";
            request.url = url;
            // The client declares the length of the body, which goes in one piece.
            request.headers = {{"Content-Type", "application/zip"}};
            request.body = std::move(*bytes);
            request.timeout = UploadTimeoutSeconds;
            request.maxBodyBytes = LongestAnswerBytes;
            const HttpResponse answer = Http::SendBlocking(std::move(request));
            // Only 200 counts as taken and deletes the file. After any other status it stays
            // marked, and the next run sends it again.
            if (answer.status == 200)
            {
                Logger.Info("Logs backup was successfully uploaded");
                // A failed removal leaves the result true, since the upload itself succeeded; the
                // file is still marked and goes up once more next time.
                if (const Result<> removed = Files::Remove(file); !removed)
                {
                    Logger.Error(removed.Error());
                }
            }
            else if (answer.IsConnectionError() || answer.status == 0)
            {
                Logger.Warning("Can't complete post request: Exception: " + answer.error);
                everyFileTaken = false;
            }
            else
            {
                Logger.WarningFormat("Send logs backup result: {0}", answer.status);
                everyFileTaken = false;
            }
        }
        catch (const std::exception& error)
        {
            Logger.Error(error);
            everyFileTaken = false;
        }
    }
    state.sendingInProgress = false;
    return everyFileTaken;
}

} // namespace OrvelEngine
