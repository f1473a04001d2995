/*
 * Times the tween update alone, called directly rather than through a world step, over 500
 * transform moves and 500 float tweens that all loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

// One frame step of 1,000 running tweens: half move transforms, half drive plain values.
static void BM_TweenUpdate1000(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World::Reset();
    std::vector<float> values(500, 0.0f);
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("t");
        Tweens::MoveLocal(go->transform(), {100.0f, static_cast<float>(i), 0.0f}, 2.0f)
            .SetEase(Ease::OutBack)
            .SetLoops(-1, LoopType::Yoyo);
        // Both lambdas below keep this raw pointer, so the vector is sized up front and must not
        // grow while the tweens run.
        float* v = &values[static_cast<size_t>(i)];
        // Looping keeps the load steady: a single 1.5 s pass would end after about 90 steps of
        // 1/60 s.
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.5f).SetLoops(-1, LoopType::Restart);
    }
    Tweens::Update(0.0f, 0.0f);  // take the new tweens in
    for (auto _ : state) {
        Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
    World::Reset();
}
BENCHMARK(BM_TweenUpdate1000)->Unit(benchmark::kMicrosecond);
