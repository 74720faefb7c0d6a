/*
 * Measures two costs of a Lua script host: making one and running a script in it, and calling a
 * function that the script defined. The second benchmark also counts the allocations made during
 * its calls.
 */
#include "engine/core/container.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/scripting/lua_scripts_file_systems.h"
#include "tools/bench/allocations.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace OrvelEngine;

constexpr const char* Script = "local frames = 0 function extern_OnUpdate() frames = frames + 1 end";

struct ScriptFiles
{
    ScriptFiles() { Container::Register<ILuaFileSystem>(std::make_shared<NativeLuaScriptsFileSystem>()); }
    ~ScriptFiles() { Container::Dispose(); }
};

void CreateHost(benchmark::State& state)
{
    const ScriptFiles files;
    for (auto _ : state)
    {
        // The temporary host dies at the end of the statement, so its teardown is timed too.
        LuaScriptHelper().DoScript(Script, "bench");
    }
}

void CallFrameHook(benchmark::State& state)
{
    // Declared before the host, so the container is disposed only after the host is gone.
    const ScriptFiles files;
    LuaScriptHelper host;
    host.DoScript(Script, "bench");
    const auto hook = host.GetFunction("extern_OnUpdate");

    const std::int64_t before = Bench::AllocationCount();
    for (auto _ : state)
    {
        host.CallFunction(hook);
    }
    const std::int64_t allocations = Bench::AllocationCount() - before;
    // A total for the whole run, not a figure per call.
    state.counters["allocations"] = static_cast<double>(allocations);
}

BENCHMARK(CreateHost)->Name("script.create_host")->Unit(benchmark::kMicrosecond);
BENCHMARK(CallFrameHook)->Name("script.frame_hook");

} // namespace
