/*
 * Runs the registered benchmarks through one reporter that writes figures to the output stream and
 * failures to the error stream, and turns a failure in any of them into a non-zero exit code.
 */
#include <benchmark/benchmark.h>

#include <ostream>

namespace
{

/// Prints "name value" lines: each benchmark's time per iteration, then its counters.
class LineReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            // The function name alone leaves out suffixes such as "/iterations:200", which the
            // full run name carries, so the printed names stay the same when a benchmark's
            // settings change.
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred)
            {
                GetErrorStream() << name << " failed: " << run.error_message << '\n';
                failed = true;
                continue;
            }
            GetOutputStream() << name << ".time_" << benchmark::GetTimeUnitString(run.time_unit) << ' '
                              << run.GetAdjustedRealTime() << '\n';
            for (const auto& [counter, value] : run.counters)
            {
                GetOutputStream() << name << '.' << counter << ' ' << value.value << '\n';
            }
        }
    }

    bool failed = false;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    LineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
