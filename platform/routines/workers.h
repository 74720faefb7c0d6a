#pragma once

#include "platform/routines/completion.h"

namespace Platform
{

/// The pool of background threads. Results come back on the main thread when a frame begins.
class Workers
{
public:
    class Job
    {
    public:
        virtual ~Job() = default;
        /// On a worker thread.
        virtual void Run() = 0;
        /// Afterwards on the main thread, where the job is also destroyed.
        virtual void Finish() = 0;
    };

    static void Submit(std::unique_ptr<Job> job);
    /// Runs `action` on the main thread when the next frame begins. May be called from any thread.
    static void PostToMainThread(Callback<void()> action);
    static bool IsMainThread();

    /// Finishes the jobs that have run, in the order of their submission, and runs what was posted.
    static void DeliverResults();
    /// Blocks until every submitted job has run.
    static void WaitUntilIdle();
    /// Drops the jobs that have not begun, waits for those that have, and finishes none.
    static void CancelAll();
};

/// Runs `work` on a worker thread and gives a Completion of its result, to await or to continue with Then. `work` may
/// outlive its caller, so it captures values only. An exception from it is logged and gives the result's default.
template <class F>
auto RunOnWorker(F work)
{
    using Result = std::invoke_result_t<F&>;
    constexpr bool hasResult = !std::is_void_v<Result>;
    using Stored = std::conditional_t<hasResult, Result, bool>;
    using Done = std::conditional_t<hasResult, Completion<Stored>, Completion<>>;

    struct FunctionJob final : Workers::Job
    {
        FunctionJob(F work, Done done) : work(std::move(work)), done(std::move(done)) {}

        void Run() override
        {
            if constexpr (hasResult)
            {
                result = work();
            }
            else
            {
                work();
            }
        }

        void Finish() override
        {
            if constexpr (hasResult)
            {
                done.Complete(std::move(result));
            }
            else
            {
                done.Complete();
            }
        }

        F work;
        Done done;
        Stored result{};
    };

    Done done;
    Workers::Submit(std::make_unique<FunctionJob>(std::move(work), done));
    return done;
}

} // namespace Platform
