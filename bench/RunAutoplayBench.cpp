// Whole runs of the first stage played headless by the auto-player through the run scene and its
// popups: every wave's Edit, battle, augment choice and map pick up to the result and the lobby.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "tools/autoplay/AutoPlayer.h"

namespace {

void BM_AutoplayWholeRun(benchmark::State& state) {
    const std::filesystem::path previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
    {
        tools::autoplay::AutoPlayer player;
        tools::autoplay::RunRequest request;
        request.StageStringId = "Stage_01";
        request.Seed = 1;  // a run that clears all ten waves (after one revive)
        int waves = 0;
        for (auto _ : state) {
            const tools::autoplay::RunOutcome outcome = player.Play(request);
            waves += outcome.WavesCleared;
            benchmark::DoNotOptimize(outcome.TraceHash);
        }
        state.counters["runs_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["waves_per_run"] = benchmark::Counter(static_cast<double>(waves), benchmark::Counter::kAvgIterations);
    }
    engine::Resources::SetRoot(previousRoot);
}
BENCHMARK(BM_AutoplayWholeRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
