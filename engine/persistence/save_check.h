#pragma once

#include "engine/persistence/database_error_handler.h"

#include <optional>
#include <string>

namespace OrvelEngine::Database
{

/// Looks at the save before a run writes to it, so that a damaged one is neither played on nor written over: the
/// first write of a run would merge a write-ahead log into the file for good, and a damaged page loses every later
/// action. A save that fails is set aside, with its log, under a dated name in the same folder.
class SaveCheck
{
public:
    struct Outcome
    {
        /// Nothing when the save can be used, or there is none yet.
        std::optional<StorageFailure> failure;
        /// What the check found, for the log.
        std::string problem;
        /// Where a damaged save now lies; empty when it could not be moved and stays where it was.
        std::string keptAs;

        explicit operator bool() const { return !failure; }
        /// What to tell the player.
        StorageAlert Alert(const std::string& databaseFile) const;
    };

    /// Reads the file, and its log, without changing either: the engine's own tables and SQLite's quick check.
    static Outcome Check(const std::string& databaseFile);

    /// `Check`, and a damaged save is set aside. A set-aside that an earlier run began is finished first, and reported
    /// as its run would have reported it.
    static Outcome CheckAndKeep(const std::string& databaseFile);

private:
    /// Moves each file of the save that is there to `dated` with its suffix; where the save now lies, or empty when a
    /// move failed.
    static std::string MoveParts(const std::string& databaseFile, const std::string& dated);
    /// Nothing unless a set-aside was begun and not finished.
    static std::optional<Outcome> FinishSetAside(const std::string& databaseFile);
};

} // namespace OrvelEngine::Database
