/*
 * Times reading and writing integers through DataAccess::Instance(), with a TestDatabase of the
 * benchmark's own set up outside the timed loop. A single read, a single write and a group of ten
 * writes in one TransactionScope are measured apart. Comparing the last two shows what sharing a
 * sync saves.
 */
#include "engine/persistence/data_access.h"
#include "engine/persistence/transaction_scope.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace OrvelEngine;

void GlobalValueRead(benchmark::State& state)
{
    const Testing::TestDatabase database;
    DataAccess::Instance()->GlobalValueSet("gold", 100);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(DataAccess::Instance()->GlobalValueGetAs("gold", 0));
    }
}

/// Includes the sync to disk.
void GlobalValueWrite(benchmark::State& state)
{
    const Testing::TestDatabase database;
    int gold = 0;
    for (auto _ : state)
    {
        // The value grows each time, so no write repeats what is already stored.
        DataAccess::Instance()->GlobalValueSet("gold", ++gold);
    }
}

/// Ten writes that share one sync, as those of a player action do.
void TenWritesInOneScope(benchmark::State& state)
{
    const Testing::TestDatabase database;
    int gold = 0;
    for (auto _ : state)
    {
        const TransactionScope transaction;
        for (int value = 0; value < 10; ++value)
        {
            // The keys run from "0" to "9", so no write in the scope replaces another.
            DataAccess::Instance()->GlobalValueSet(std::to_string(value), ++gold);
        }
    }
}

BENCHMARK(GlobalValueRead)->Name("persistence.global_value_read")->Unit(benchmark::kMicrosecond);
BENCHMARK(GlobalValueWrite)->Name("persistence.global_value_write")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(TenWritesInOneScope)
    ->Name("persistence.ten_writes_in_one_scope")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
