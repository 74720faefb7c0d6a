/*
 * Measures switching between scenes of a test pack, and how much the heap grows over the switches.
 * Untimed laps of the same tour come first, so the growth leaves out what the first visits
 * allocate and keep.
 */
#include "game/app/types.h"
#include "platform/core/console.h"
#include "tests/support/scene_test.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace OrvelEngine
{
namespace
{

/// The test pack of locations, running outside a test.
class Locations final : public Testing::SceneTest
{
public:
    Locations() : SceneTest("test-content/locations", Game::RegisterGameTypes) { Console::SetEcho(false); }

    using SceneTest::Switch;

    void Destroy(const std::string& sceneName) { scenes->DestroyScene(sceneName); }

private:
    void TestBody() override {}
};

double HeapKilobytes()
{
    // Counts bytes in use in malloc's arenas; blocks that malloc maps separately are not in this
    // figure.
    return static_cast<double>(mallinfo2().uordblks) / 1024;
}

/// Every switch loads a scene and evicts or destroys another.
void SceneSwitches(benchmark::State& state)
{
    Locations locations;
    const std::array<std::string, 4> tour{"garden", "yard", "attic", "chest"};
    std::size_t step = 0;
    // Warm-up and timed loop share `step`, so the timed part carries on at "garden", after 20
    // visits.
    const auto visitNext = [&] {
        const std::string& sceneName = tour[step++ % tour.size()];
        locations.Switch(sceneName);
        if (sceneName == "yard")
        {
            locations.Destroy("garden");
        }
    };
    while (step < 5 * tour.size())
    {
        visitNext();
    }

    const double before = HeapKilobytes();
    for (auto _ : state)
    {
        visitNext();
    }
    state.counters["heap_growth_kib"] = HeapKilobytes() - before;
}
// 200 switches are 50 whole laps, so both heap readings fall at the same point of the tour.
BENCHMARK(SceneSwitches)->Name("scenes.switch")->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace OrvelEngine
