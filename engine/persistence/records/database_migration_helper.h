#pragma once

#include <optional>
#include <string>

namespace OrvelEngine::DataAccessLayer
{

/// Looks into a database file before the engine starts, without changing it.
class DatabaseMigrationHelper
{
public:
    struct PrevVersion
    {
        /// Nothing on a fresh install, after an interrupted first start, and on an error.
        std::optional<std::string> version;

        /// Empty unless the file is there and cannot be read.
        std::string error;
        /// The error comes from the storage, which is full or failing, and not from the file.
        bool storageFailed = false;
    };

    /// The version of the application that last ran on the database.
    static PrevVersion TryFetchPrevVersion(const std::string& dbFilePath);
};

} // namespace OrvelEngine::DataAccessLayer
