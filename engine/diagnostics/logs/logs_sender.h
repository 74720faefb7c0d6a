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
