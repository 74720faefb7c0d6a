#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <functional>

namespace OrvelEngine
{

/// Uploads the packed logs. A game may run without it: use `Container::TryGet`.
class ILogsSender : public virtual Object
{
public:
    /// Marks the archives that are ready for sending.
    virtual void PrepareBackupsLogs() = 0;
    /// Sends the marked archives on a background thread, and calls `onComplete` there.
    virtual void SendBackupLogsAsync(std::function<void(bool)> onComplete) = 0;
    virtual bool IsSendingInProgress() const = 0;
};

} // namespace OrvelEngine

#include <atomic>
#include <memory>
#include <string>

namespace OrvelEngine
{

/// Sends the packed log archives, one PUT each, and deletes each archive that the endpoint has taken. Marking renames
/// the ready archives from ".zip" to ".logs2send", after which packing no longer sees them; files that fail stay
/// marked for the next upload.
class LogsSender final : public ILogsSender
{
public:
    /// Turns the full path of a marked file into the address to PUT it to; an empty address skips the file.
    using UrlBuildFunc = std::function<std::string(const std::string&)>;

    explicit LogsSender(UrlBuildFunc urlBuildFunc);

    void PrepareBackupsLogs() override;
    /// The thread is named "Send logs backups". The result is true only when every marked file was taken.
    void SendBackupLogsAsync(std::function<void(bool)> onComplete) override;
    bool IsSendingInProgress() const override { return state->sendingInProgress; }

    /// One upload run on the calling thread.
    bool SendBackupLogs();

private:
    struct State
    {
        UrlBuildFunc urlBuildFunc;
        std::atomic<bool> sendingInProgress = false;
    };

    static bool Send(State& state);

    std::shared_ptr<State> state;
};

} // namespace OrvelEngine
