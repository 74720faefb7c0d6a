/*
 * Runs cloud tasks one after another on a single routine and supplies the file upload and download
 * tasks. AddTasks fills the queue and starts Process when it is not running; Process takes a task
 * off the front and hands it to Run, which prepares it and awaits its work. The upload and
 * download tasks end in OnFinish, which sets the state and then calls the completion. They fetch
 * the store, repository and id helper from the service container in their constructors, so those
 * must be registered earlier.
 */
#include "engine/online/cloud_storage.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/net/reachability.h"
#include "engine/core/paths.h"
#include "engine/resources/md5_utils.h"
#include "platform/objects/waits.h"
#include "platform/os/files.h"
#include "platform/os/random.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <typeinfo>

namespace OrvelEngine::CloudStorage
{
namespace
{

const ConsoleLogger Logger("CloudStorageManager");
/// The tasks' lines name their class themselves.
const ConsoleLogger TaskLogger;

std::string TypeName(const ITask& task)
{
    // typeid on a reference gives the dynamic type, so the log names the concrete task and not
    // ITask.
    return SimpleClassName(typeid(task));
}

std::string Md5(const std::string& bytes)
{
    return ResourceSystem::Md5Utils::GetMd5HashString(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void ReportState(const ITask& task)
{
    Logger.InfoFormat("[{0}] {1}.", TypeName(task), task.State());
}

} // namespace

void CloudStorageManager::Describe(Type<CloudStorageManager>& type)
{
    type.Constructor<>().Method("Dispose", &CloudStorageManager::Dispose);
}

CloudStorageManager::~CloudStorageManager()
{
    Dispose();
}

void CloudStorageManager::AddTasks(std::vector<std::shared_ptr<ITask>> tasks)
{
    for (std::shared_ptr<ITask>& task : tasks)
    {
        // A null entry is logged and skipped; the rest of the batch is still queued.
        if (!task)
        {
            Logger.Error("AddTasks. Task is null");
            continue;
        }
        AddTask(std::move(task));
    }
    // A running Process checks the list again after each task and picks up the additions; a second
    // routine would break the one-at-a-time rule.
    if (!processing)
    {
        processRoutine = Process();
    }
}

// With uploads A and B waiting, a new A removes the old one and joins the back, leaving B, A. The
// removed task is dropped without a call to its completion.
void CloudStorageManager::AddTask(std::shared_ptr<ITask> task)
{
    if (const auto* upload = dynamic_cast<const IUploadTask*>(task.get()))
    {
        const auto twin = std::ranges::find_if(taskList, [upload](const std::shared_ptr<ITask>& queued) {
            const auto* other = dynamic_cast<const IUploadTask*>(queued.get());
            return other && other->State() == CloudTaskState::Initialized && other->Id() == upload->Id();
        });
        if (twin != taskList.end())
        {
            Logger.Info("Upload task " + upload->Id() + " will be replaced");
            taskList.erase(twin);
        }
    }
    taskList.push_back(std::move(task));
}

void CloudStorageManager::Dispose()
{
    // Nothing lowers this flag again: tasks added later are queued, but Process ends without
    // running them.
    cancelled = true;
}

Routine<> CloudStorageManager::Process()
{
    processing = true;
    while (!cancelled && !taskList.empty())
    {
        // Taken off the list before it runs, so AddTask cannot replace the running task and Queued
        // does not count it.
        std::shared_ptr<ITask> task = std::move(taskList.front());
        taskList.pop_front();
        // A task that throws is told through OnException, and the queue goes on with the next one.
        try
        {
            co_await Run(task);
        }
        catch (const std::exception& error)
        {
            task->OnException();
            Logger.ErrorFormat("{0}. {1} {2}", "Process", TypeName(*task), error.what());
        }
        co_await NextFrame();
    }
    processing = false;
}

// The shared pointer is taken by value so that the routine's frame keeps the task alive across its
// waits. The first matching interface decides how the task runs.
Routine<> CloudStorageManager::Run(std::shared_ptr<ITask> task)
{
    if (auto* upload = dynamic_cast<IUploadTask*>(task.get()))
    {
        if (upload->Prepare())
        {
            co_await upload->Upload();
        }
    }
    else if (auto* download = dynamic_cast<IDownloadTask*>(task.get()))
    {
        if (download->Prepare())
        {
            co_await download->Download();
        }
    }
    else if (auto* execute = dynamic_cast<IExecuteTask*>(task.get()))
    {
        co_await execute->Execute();
    }
    else
    {
        Logger.Error("Process. " + TypeName(*task) + " Task not processed.");
        co_return;
    }
    ReportState(*task);
}

UploadTask::UploadTask(std::string type, AuthData authData, Callback<void(bool)> uploadAction, int timeout)
    : type(std::move(type)), helper(Container::Get<ICloudTaskHelper>()), storage(Container::Get<ICloudStorage>()),
      assetsRepository(Container::Get<IAssetsRepository>()), uploadAction(std::move(uploadAction)),
      authData(std::move(authData)), timeout(timeout)
{
    if (helper)
    {
        // The parameter `type` has been moved from by now, so the member must be read.
        id = helper->BuildIdHash(this->type) + ".new";
        remoteFilePath = helper->BuildPath(id);
    }
    state = CloudTaskState::Initialized;
}

bool UploadTask::Prepare()
{
    // A file that cannot be hashed leaves the hash empty and does not stop the upload.
    hash = ResourceSystem::Md5Utils::GetMd5HashString(LocalFilePath()).value_or(std::string());
    return true;
}

Routine<> UploadTask::Upload()
{
    const std::optional<std::string> stored = assetsRepository ? assetsRepository->GetAssetHash(type) : std::nullopt;
    // An empty stored hash counts as none; otherwise it would match the empty hash of an
    // unreadable file and end as Success. Letter case is ignored, as hexadecimal digits may come
    // in either.
    if (stored && !stored->empty() && Strings::EqualsIgnoreCase(*stored, hash))
    {
        TaskLogger.Info(TypeName(*this) + ": File with same hash exists. Skip upload.");
        OnFinish(CloudTaskState::Success);
        co_return;
    }
    // Reached only when a transfer is needed, but ahead of the network check, so NetworkError can
    // still follow it.
    onBeginTransaction();
    state = CloudTaskState::Processing;
    Logger.InfoFormat("Uploading {0} -> {1}", LocalFilePath(), remoteFilePath);
    if (!Utils::IsNetworkReachable())
    {
        OnFinish(CloudTaskState::NetworkError);
        co_return;
    }
    const bool posted = storage && co_await storage->PostObject(LocalFilePath(), remoteFilePath, timeout);
    // The hash is recorded only after the object is stored, so a failed transfer leaves the
    // repository's entry alone and the next attempt is not skipped.
    const bool recorded =
        posted && assetsRepository && co_await assetsRepository->UpdateAsset(type, hash, authData, timeout);
    OnFinish(recorded ? CloudTaskState::Success : CloudTaskState::Failed);
}

void UploadTask::OnFinish(CloudTaskState finalState)
{
    // Set before the completion runs, so that the completion can already read the final state.
    state = finalState;
    uploadAction(finalState == CloudTaskState::Success);
}

FileUploadTask::FileUploadTask(std::string type, std::string localFilePath, AuthData authData,
                               Callback<void(bool)> uploadAction, int timeout, bool deleteFileAfterUpload)
    : UploadTask(std::move(type), std::move(authData), std::move(uploadAction), timeout),
      localFilePath(std::move(localFilePath)), deleteFileAfterUpload(deleteFileAfterUpload)
{
}

bool FileUploadTask::Prepare()
{
    if (localFilePath.empty() || !Files::IsFile(localFilePath))
    {
        TaskLogger.Error("FileUploadTask: File not found: \"" + localFilePath + "\"");
        return false;
    }
    return UploadTask::Prepare();
}

void FileUploadTask::OnFinish(CloudTaskState finalState)
{
    // The file goes before the base class calls the completion, which therefore must not count on
    // reading it when the flag is set. A failed removal is only logged and does not change the
    // final state.
    if (deleteFileAfterUpload && Files::IsFile(localFilePath))
    {
        DeletaLocalFile();
    }
    UploadTask::OnFinish(finalState);
}

void FileUploadTask::DeletaLocalFile()
{
    if (const Result<> removed = Files::Remove(localFilePath); !removed)
    {
        Logger.Error(removed.Error());
    }
}

FileDownloadTask::FileDownloadTask(std::string remotePath, Callback<void(std::optional<std::string>)> finishAction,
                                   std::string expectedHash, int timeout)
    : remotePath(std::move(remotePath)), expectedHash(std::move(expectedHash)), finishAction(std::move(finishAction)),
      storage(Container::Get<ICloudStorage>()), timeout(timeout)
{
}

bool FileDownloadTask::Prepare()
{
    // Download writes to this path, so Prepare must run first; the fresh GUID keeps downloads from
    // overwriting each other's files.
    localFile = Utils::PathCombine(AppPaths::TemporaryCache(), Random::NewGuid() + ".bin");
    return true;
}

Routine<> FileDownloadTask::Download()
{
    if (!Utils::IsNetworkReachable())
    {
        OnFinish(CloudTaskState::NetworkError);
        co_return;
    }
    state = CloudTaskState::Processing;
    const std::shared_ptr<ICloudObject> object = storage ? co_await storage->GetObject(remotePath, timeout) : nullptr;
    const std::optional<std::string> bytes = object ? object->TryConvert() : std::nullopt;
    if (!bytes)
    {
        OnFinish(CloudTaskState::Failed);
        co_return;
    }
    const std::string hash = Md5(*bytes);
    // The content must match the store's hash and, when one was given, the caller's. Both
    // comparisons are exact, so an expected hash in another letter case is a mismatch.
    if (object->Hash() != hash || (!expectedHash.empty() && expectedHash != hash))
    {
        TaskLogger.ErrorFormat("FileDownloadTask: File {0} checksum error.", remotePath);
        OnFinish(CloudTaskState::Failed);
        co_return;
    }
    const Result<> folder = Files::CreateFolder(AppPaths::TemporaryCache());
    // A folder failure is passed on as the write's result, so one branch below logs either error.
    const Result<> written = folder ? Files::Write(localFile, *bytes) : folder;
    if (!written)
    {
        Logger.Error(written.Error());
    }
    OnFinish(written ? CloudTaskState::Success : CloudTaskState::Failed);
}

void FileDownloadTask::OnFinish(CloudTaskState finalState)
{
    state = finalState;
    finishAction(finalState == CloudTaskState::Success ? std::optional(localFile) : std::nullopt);
}

} // namespace OrvelEngine::CloudStorage
