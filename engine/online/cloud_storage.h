#pragma once

#include "engine/core/disposable.h"
#include "platform/core/callback.h"
#include "platform/json/json.h"
#include "platform/routines/routine.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A queue of cloud tasks that run one after another: uploading a local file, downloading a remote one, or any step,
/// over an object store, an assets repository and an id helper found in the service container. This system ships no
/// implementation of those three; scripts may register them and use the queue.
namespace OrvelEngine::CloudStorage
{

enum class CloudTaskState
{
    None = 0,
    Initialized = 1,
    Processing = 2,
    NetworkError = 3,
    Failed = 4,
    Success = 5,
};

/// What an upload hands on to the assets repository unchanged.
using AuthData = Json;

/// A stored object as the store returns it.
class ICloudObject : public virtual Object
{
public:
    /// The content, or none when it cannot be read.
    virtual std::optional<std::string> TryConvert() = 0;
    /// The content's MD5 in lower-case hexadecimal.
    virtual std::string Hash() const = 0;
};

class ICloudStorage : public virtual Object
{
public:
    /// True when stored.
    virtual Routine<bool> PostObject(std::string localFilePath, std::string remotePath, int timeout) = 0;
    /// None when there is no such object.
    virtual Routine<std::shared_ptr<ICloudObject>> GetObject(std::string remotePath, int timeout) = 0;
};

/// Remembers the hash of the last stored version of each asset type.
class IAssetsRepository : public virtual Object
{
public:
    virtual std::optional<std::string> GetAssetHash(const std::string& assetType) const = 0;
    /// True when recorded.
    virtual Routine<bool> UpdateAsset(std::string assetType, std::string hash, AuthData authData, int timeout) = 0;
};

class ICloudTaskHelper : public virtual Object
{
public:
    virtual std::string BuildIdHash(const std::string& component) const = 0;
    virtual std::string BuildPath(const std::string& fileName) const = 0;
};

class ITask : public virtual Object
{
public:
    virtual CloudTaskState State() const = 0;
    /// The queue calls it when running the task threw.
    virtual void OnException() = 0;
};

class IUploadTask : public ITask
{
public:
    virtual const std::string& Id() const = 0;
    virtual const std::string& Type() const = 0;
    virtual std::string LocalFilePath() const = 0;
    virtual const std::string& RemoteFilePath() const = 0;
    virtual const std::string& Hash() const = 0;
    virtual void SetOnBeginTransaction(Callback<void()> action) = 0;
    virtual bool Prepare() = 0;
    virtual Routine<> Upload() = 0;
};

class IDownloadTask : public ITask
{
public:
    virtual bool Prepare() = 0;
    virtual Routine<> Download() = 0;
};

class IExecuteTask : public ITask
{
public:
    virtual Routine<> Execute() = 0;
};

class ICloudStorageManager : public virtual Object
{
public:
    virtual void AddTasks(std::vector<std::shared_ptr<ITask>> tasks) = 0;
};

/// Runs the queued tasks first in, first out, one at a time. A waiting upload of the same id is replaced.
class CloudStorageManager final : public ICloudStorageManager, public IDisposable
{
public:
    static void Describe(Type<CloudStorageManager>& type);

    CloudStorageManager() = default;
    ~CloudStorageManager() override;

    void AddTasks(std::vector<std::shared_ptr<ITask>> tasks) override;
    /// Stops before the next task; the tasks left stay queued.
    void Dispose() override;

    bool IsProcessing() const { return processing; }
    std::size_t Queued() const { return taskList.size(); }

private:
    void AddTask(std::shared_ptr<ITask> task);
    Routine<> Process();
    Routine<> Run(std::shared_ptr<ITask> task);

    std::list<std::shared_ptr<ITask>> taskList;
    bool cancelled = false;
    bool processing = false;
    Routine<> processRoutine;
};

/// An upload that skips the transfer when the repository already holds a version of the same hash.
class UploadTask : public IUploadTask
{
public:
    CloudTaskState State() const override { return state; }
    void OnException() override { OnFinish(CloudTaskState::Failed); }
    const std::string& Id() const override { return id; }
    const std::string& Type() const override { return type; }
    const std::string& RemoteFilePath() const override { return remoteFilePath; }
    const std::string& Hash() const override { return hash; }
    void SetOnBeginTransaction(Callback<void()> action) override { onBeginTransaction = std::move(action); }
    bool Prepare() override;
    Routine<> Upload() override;

protected:
    /// `type` is the asset type; the completion gets true only for Success.
    UploadTask(std::string type, AuthData authData, Callback<void(bool)> uploadAction, int timeout);
    virtual void OnFinish(CloudTaskState finalState);

private:
    std::string id;
    std::string type;
    std::string remoteFilePath;
    std::string hash;
    CloudTaskState state = CloudTaskState::None;
    Callback<void()> onBeginTransaction;
    Ref<ICloudTaskHelper> helper;
    Ref<ICloudStorage> storage;
    Ref<IAssetsRepository> assetsRepository;
    Callback<void(bool)> uploadAction;
    AuthData authData;
    int timeout;
};

class FileUploadTask final : public UploadTask
{
public:
    FileUploadTask(std::string type, std::string localFilePath, AuthData authData, Callback<void(bool)> uploadAction,
                   int timeout, bool deleteFileAfterUpload);

    std::string LocalFilePath() const override { return localFilePath; }
    bool Prepare() override;

protected:
    void OnFinish(CloudTaskState finalState) override;
    void DeletaLocalFile();

private:
    std::string localFilePath;
    bool deleteFileAfterUpload;
};

/// Downloads into the temporary cache and checks the content against its hash.
class FileDownloadTask final : public IDownloadTask
{
public:
    /// The completion gets the local file's path on Success and none otherwise. `expectedHash` may be empty.
    FileDownloadTask(std::string remotePath, Callback<void(std::optional<std::string>)> finishAction,
                     std::string expectedHash, int timeout);

    CloudTaskState State() const override { return state; }
    void OnException() override { OnFinish(CloudTaskState::Failed); }
    bool Prepare() override;
    Routine<> Download() override;
    const std::string& LocalFile() const { return localFile; }

private:
    void OnFinish(CloudTaskState finalState);

    std::string remotePath;
    std::string localFile;
    std::string expectedHash;
    Callback<void(std::optional<std::string>)> finishAction;
    Ref<ICloudStorage> storage;
    int timeout;
    CloudTaskState state = CloudTaskState::Initialized;
};

} // namespace OrvelEngine::CloudStorage
