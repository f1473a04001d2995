// Whole runs played headless by the auto-player through the run scene and its popups: every
// wave's Edit, battle, augment choice and map pick up to the result and the lobby. Reports runs
// per second and the mean cost of one game frame of the run (`us_per_frame`).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "tools/autoplay/AutoPlayer.h"

namespace {

void PlayRuns(benchmark::State& state, const std::string& stage) {
    const std::filesystem::path previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
    {
        tools::autoplay::AutoPlayer player;
        tools::autoplay::RunRequest request;
        request.StageStringId = stage;
        request.Seed = 1;
        int waves = 0;
        int64_t frames = 0;
        double seconds = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            const tools::autoplay::RunOutcome outcome = player.Play(request);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (!outcome.Finished) state.SkipWithError("the run stalled");
            waves += outcome.WavesCleared;
            frames += outcome.Frames;
            benchmark::DoNotOptimize(outcome.TraceHash);
        }
        state.counters["runs_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["waves_per_run"] = benchmark::Counter(static_cast<double>(waves), benchmark::Counter::kAvgIterations);
        state.counters["frames_per_run"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
        state.counters["us_per_frame"] = frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
    }
    engine::Resources::SetRoot(previousRoot);
}

// The first stage: a run that clears all ten waves (after one revive).
void BM_AutoplayWholeRun(benchmark::State& state) { PlayRuns(state, "Stage_01"); }
BENCHMARK(BM_AutoplayWholeRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// A later stage: stronger waves, longer battles.
void BM_AutoplayWholeRunStage05(benchmark::State& state) { PlayRuns(state, "Stage_05"); }
BENCHMARK(BM_AutoplayWholeRunStage05)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
