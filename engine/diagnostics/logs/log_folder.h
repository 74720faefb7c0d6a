#pragma once

// What the jobs that tidy the log folder have in common.

#include "engine/core/logger.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace OrvelEngine::LogFolder
{

/// An archive takes no more files once it is larger than this, or holds `MaxFilesInArchive`.
constexpr std::uintmax_t MaxArchiveSize = 1'048'576;
constexpr std::size_t MaxFilesInArchive = 200;
/// The archives kept, of those waiting to be sent and of those marked for sending each; the oldest go first.
constexpr std::size_t MaxArchives = 30;

/// The failures of a job that goes on with its next file regardless.
class ErrorList
{
public:
    /// Runs `step` and records what it throws.
    void Try(const std::function<void()>& step);
    bool IsEmpty() const { return errors.empty(); }
    void Report(const ILogger& logger) const;

private:
    std::vector<std::string> errors;
};

/// Whether the file's name matches a pattern with "*" and "?".
bool Matches(const std::filesystem::path& file, const char* pattern);

/// The files directly in `folder` that match, sorted by name.
/// Throws when the folder cannot be listed.
std::vector<std::filesystem::path> List(const std::filesystem::path& folder, const char* pattern);

/// Runs `job` on a named thread of the lowest priority, then `onComplete` with its result on that same thread.
/// A job that throws is logged and counts as failed.
void StartJob(const char* threadName, const ILogger& logger, std::function<bool()> job,
              std::function<void(bool)> onComplete);

/// Waits for every job, those that completions start included. The application root calls it before it goes.
void WaitForJobs();

} // namespace OrvelEngine::LogFolder
