#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

class Ticker : public engine::Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

// One frame of a scene with 1,000 active components, each with a trivial Update. Goal: < 50 us.
void BM_WorldStep1000Components(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
    engine::World::Step(1.0 / 60.0);  // Awake/Start out of the measured frames
    for (auto _ : state) engine::World::Step(1.0 / 60.0);
    state.counters["components"] = count;
    engine::World::Reset();
}
BENCHMARK(BM_WorldStep1000Components)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
