#pragma once

#include <functional>

namespace OrvelEngine
{

/// Moves finished log parts and the database copy into ZIP archives in the log folder, and keeps the newest 30.
class LogBackupHelper
{
public:
    /// The name under which a copy of the database is packed along with the logs.
    static constexpr const char* DatabaseCopyName = "database.bak.db";

    /// Packs on a background thread and calls `onComplete` there: true when nothing failed. Runs never overlap.
    static void StartAsync(std::function<void(bool)> onComplete = {});
};

} // namespace OrvelEngine
