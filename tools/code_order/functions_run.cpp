// Notes the functions that a run of the program enters, in the order it first enters them, for the code's layout
// (tools/code_order/renew). It is built only into the programs of the "counted" preset, whose code is compiled to call
// it at the start of each function. At exit it writes each function's place in the program, as a hexadecimal offset
// from the program's start, to the file that ORVEL_FUNCTIONS_RUN names.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" char __executable_start;

namespace
{

struct Run
{
    std::uint32_t* guards = nullptr;
    const std::uintptr_t* pcs = nullptr; ///< An address and flags for each guard, in the guards' order.
    std::size_t count = 0;
    std::atomic<std::uint32_t> entered{0};
    /// For each function, when it was first entered, counting from 1; 0 for never.
    std::vector<std::atomic<std::uint32_t>> firstEntered;
};

Run& TheRun()
{
    static auto* const run = new Run();
    return *run;
}

__attribute__((no_sanitize("coverage"))) void Write()
{
    const char* path = std::getenv("ORVEL_FUNCTIONS_RUN");
    Run& run = TheRun();
    if (path == nullptr || run.pcs == nullptr)
    {
        return;
    }
    std::vector<std::pair<std::uint32_t, std::uintptr_t>> entered;
    for (std::size_t i = 0; i < run.count; ++i)
    {
        if (const std::uint32_t when = run.firstEntered[i].load())
        {
            entered.emplace_back(when, run.pcs[2 * i] - reinterpret_cast<std::uintptr_t>(&__executable_start));
        }
    }
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr)
    {
        return;
    }
    std::sort(entered.begin(), entered.end());
    for (const auto& [when, offset] : entered)
    {
        std::fprintf(file, "%zx\n", static_cast<std::size_t>(offset));
    }
    std::fclose(file);
}

} // namespace

extern "C" __attribute__((no_sanitize("coverage"))) void __sanitizer_cov_trace_pc_guard_init(std::uint32_t* start,
                                                                                             std::uint32_t* stop)
{
    Run& run = TheRun();
    if (start == stop || run.guards != nullptr)
    {
        return;
    }
    run.guards = start;
    run.count = static_cast<std::size_t>(stop - start);
    run.firstEntered = std::vector<std::atomic<std::uint32_t>>(run.count);
    for (std::uint32_t* guard = start; guard < stop; ++guard)
    {
        *guard = 1;
    }
    std::atexit(Write);
}

extern "C" __attribute__((no_sanitize("coverage"))) void __sanitizer_cov_pcs_init(const std::uintptr_t* begin,
                                                                                  const std::uintptr_t*)
{
    TheRun().pcs = begin;
}

extern "C" __attribute__((no_sanitize("coverage"))) void __sanitizer_cov_trace_pc_guard(std::uint32_t* guard)
{
    if (*guard == 0)
    {
        return;
    }
    *guard = 0;
    Run& run = TheRun();
    std::uint32_t expected = 0;
    run.firstEntered[static_cast<std::size_t>(guard - run.guards)].compare_exchange_strong(expected, ++run.entered);
}
