/*
 * Times the random generator in three ways: a plain draw, a draw with a maximum of 100, and
 * construction from a new seed followed by one draw, which shows what seeding costs beside
 * drawing.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"

namespace {

void BM_RandomNext(benchmark::State& state) {
    engine::Random rng(12345);
    for (auto _ : state) benchmark::DoNotOptimize(rng.Next());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomNext);

void BM_RandomNextMax(benchmark::State& state) {
    engine::Random rng(12345);
    for (auto _ : state) benchmark::DoNotOptimize(rng.Next(100));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomNextMax);

void BM_RandomSeed(benchmark::State& state) {
    int32_t seed = 0;
    for (auto _ : state) {
        engine::Random rng(seed++);
        benchmark::DoNotOptimize(rng.Next());
    }
}
BENCHMARK(BM_RandomSeed);

}  // namespace
