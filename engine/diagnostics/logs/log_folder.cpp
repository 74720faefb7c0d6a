/*
 * Lists and matches files in the log folder and runs background jobs. StartJob hands each job to
 * the one Jobs instance, which keeps a future for it, and WaitForJobs drains that list. ErrorList
 * lets a job carry on past a failed step and report the failures at the end.
 */
#include "engine/diagnostics/logs/log_folder.h"

#include "platform/os/threads.h"

#include <algorithm>
#include <fnmatch.h>
#include <future>
#include <mutex>

namespace OrvelEngine::LogFolder
{
namespace
{

class Jobs
{
public:
    void Start(std::function<void()> body)
    {
        const std::lock_guard lock(mutex);
        // Futures of finished jobs are dropped here, or the list would grow with each job.
        std::erase_if(running, [](const std::future<void>& job) {
            return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        // The future has to be kept: destroying one from std::async blocks until its task ends.
        running.push_back(std::async(std::launch::async, std::move(body)));
    }

    void Wait()
    {
        // Waits without holding the lock, so a completion can start another job meanwhile; the
        // loop goes on until none was added.
        for (auto taken = Take(); !taken.empty(); taken = Take())
        {
            std::ranges::for_each(taken, &std::future<void>::wait);
        }
    }

    ~Jobs() { Wait(); }

private:
    std::vector<std::future<void>> Take()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(running, {});
    }

    std::mutex mutex;
    std::vector<std::future<void>> running;
};

Jobs& AllJobs()
{
    static Jobs jobs;
    return jobs;
}

} // namespace

void ErrorList::Try(const std::function<void()>& step)
{
    try
    {
        step();
    }
    catch (const std::exception& failure)
    {
        errors.emplace_back(failure.what());
    }
}

void ErrorList::Report(const ILogger& logger) const
{
    for (const std::string& error : errors)
    {
        logger.Error(error);
    }
}

bool Matches(const std::filesystem::path& file, const char* pattern)
{
    return fnmatch(pattern, file.filename().c_str(), 0) == 0;
}

std::vector<std::filesystem::path> List(const std::filesystem::path& folder, const char* pattern)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.is_regular_file() && Matches(entry.path(), pattern))
        {
            files.push_back(entry.path());
        }
    }
    // A directory is iterated in no particular order, while log packing takes the first archives
    // as the oldest and the last as the newest.
    std::ranges::sort(files);
    return files;
}

void StartJob(const char* threadName, const ILogger& logger, std::function<bool()> job,
              std::function<void(bool)> onComplete)
{
    // Neither the characters of the name nor the logger are copied, so both must outlive the job.
    AllJobs().Start([threadName, &logger, job = std::move(job), onComplete = std::move(onComplete)] {
        ThisThread::SetName(threadName);
        ThisThread::UseLowestPriority();
        bool succeeded = false;
        try
        {
            succeeded = job();
        }
        catch (const std::exception& failure)
        {
            logger.ErrorFormat("Failed to pack logs: {0}", failure.what());
        }
        if (onComplete)
        {
            onComplete(succeeded);
        }
    });
}

void WaitForJobs()
{
    AllJobs().Wait();
}

} // namespace OrvelEngine::LogFolder
