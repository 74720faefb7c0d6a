/*
 * Runs jobs on background threads and hands their results, together with posted actions, to the
 * thread that calls Deliver. A job waits in the queue, runs on a worker with no lock held, rests
 * in the finished map and has its Finish called by a delivery. Jobs and posted actions have
 * separate locks; CancelAll, which holds both, takes the jobs' lock first.
 */
#include "platform/routines/workers.h"

#include "platform/core/guarded.h"
#include "platform/routines/frame_rest.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace Platform
{
namespace
{

constexpr std::size_t MostThreads = 4;
const std::thread::id mainThread = std::this_thread::get_id();

class Pool
{
public:
    static Pool& Get()
    {
        static Pool pool;
        return pool;
    }

    void Submit(std::unique_ptr<Workers::Job> job)
    {
        const std::scoped_lock lock(mutex);
        queued.emplace_back(++lastNumber, std::move(job));
        // A thread is added only when running and queued jobs outnumber the threads. With one idle
        // thread and one queued job, 1 < 1 fails; were that thread busy, 1 < 2 would add a second.
        if (threads.size() < std::min(MostThreads, running + queued.size()))
        {
            threads.emplace_back([this](std::stop_token stop) { Work(stop); });
        }
        changed.notify_all();
    }

    void Post(Callback<void()> action)
    {
        {
            const std::scoped_lock lock(postedMutex);
            posted.push_back(std::move(action));
        }
        FrameRest::Wake();
    }

    void Deliver()
    {
        std::unique_lock lock(mutex);
        // Both batches are moved out and the locks released before anything runs, so a Finish or
        // an action may submit or post again.
        const auto jobs = std::exchange(finished, {});
        lock.unlock();
        std::unique_lock postedLock(postedMutex);
        const auto actions = std::exchange(posted, {});
        postedLock.unlock();

        const std::uint64_t deliveringFor = cancellations;
        for (const auto& [number, job] : jobs)
        {
            // A Finish or an action may itself call CancelAll, which cannot empty this local
            // batch; the changed count skips the rest.
            if (cancellations == deliveringFor)
            {
                Guarded([&] { job->Finish(); });
            }
        }
        for (const auto& action : actions)
        {
            if (cancellations == deliveringFor)
            {
                Guarded(action);
            }
        }
    }

    void WaitUntilIdle()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return queued.empty() && running == 0; });
    }

    void CancelAll()
    {
        std::unique_lock lock(mutex);
        // Emptying the queue first keeps workers from starting more during the wait. The finished
        // map is taken after it, because the jobs that were running land there. The locals die
        // after both unlocks, so no job is destroyed under a lock.
        const auto unstarted = std::exchange(queued, {});
        changed.wait(lock, [this] { return running == 0; });
        const auto unfinished = std::exchange(finished, {});
        std::unique_lock postedLock(postedMutex);
        const auto unrun = std::exchange(posted, {});
        ++cancellations;
        postedLock.unlock();
        lock.unlock();
    }

private:
    void Work(const std::stop_token& stop)
    {
        std::unique_lock lock(mutex);
        // On a stop request the wait still returns true while jobs are queued; the second test
        // leaves them unrun.
        while (changed.wait(lock, stop, [this] { return !queued.empty(); }) && !stop.stop_requested())
        {
            auto entry = std::move(queued.front());
            queued.pop_front();
            ++running;
            lock.unlock();
            Guarded([&] { entry.second->Run(); });
            lock.lock();
            --running;
            finished.insert(std::move(entry));
            changed.notify_all();
            FrameRest::Wake();
        }
    }

    std::mutex mutex;
    std::condition_variable_any changed;
    std::deque<std::pair<std::uint64_t, std::unique_ptr<Workers::Job>>> queued;
    // Keyed by submission number, so one delivery goes in that order; a later job that ends a
    // frame earlier does not wait for its predecessor.
    std::map<std::uint64_t, std::unique_ptr<Workers::Job>> finished;
    /// Apart from the jobs' lock, which the workers take and hold: a line that hands work to the main thread, as an
    /// error report does from whichever thread logs, waits for no worker.
    std::mutex postedMutex;
    std::vector<Callback<void()>> posted;
    std::size_t running = 0;
    std::uint64_t lastNumber = 0;
    std::uint64_t cancellations = 0;
    /// Last, so that the threads are joined before the rest goes.
    std::vector<std::jthread> threads;
};

} // namespace

void Workers::Submit(std::unique_ptr<Job> job)
{
    Pool::Get().Submit(std::move(job));
}

void Workers::PostToMainThread(Callback<void()> action)
{
    Pool::Get().Post(std::move(action));
}

bool Workers::IsMainThread()
{
    return std::this_thread::get_id() == mainThread;
}

void Workers::DeliverResults()
{
    Pool::Get().Deliver();
}

void Workers::WaitUntilIdle()
{
    Pool::Get().WaitUntilIdle();
}

void Workers::CancelAll()
{
    Pool::Get().CancelAll();
}

} // namespace Platform
