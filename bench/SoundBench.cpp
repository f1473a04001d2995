#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/uikit/SoundManager.h"

using namespace engine;

// A battle burst: 200 duplicate-suppressed effects in one frame over 20 distinct clips (hits and
// deaths of many units), then the frame step. Only the first play of each clip in the window sounds.
static void BM_SoundEffectBurst(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World::Reset();
    NullAudioBackend& backend = AudioSystem::UseNullBackend();
    auto* manager = Instantiate(&DRUV_System::SoundManager::BuildWired)->GetComponent<DRUV_System::SoundManager>();
    World::Step(1.0 / 60.0);
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 20; ++i) clips.push_back(AudioClip::Placeholder("Sfx_" + std::to_string(i)));
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) manager->PlaySFX(clips[static_cast<size_t>(i % 20)], true);
        World::Step(1.0 / 60.0);
        backend.ClearCalls();
    }
    state.counters["pool"] = static_cast<double>(manager->Pool().size());
    World::Reset();
    AudioSystem::Shutdown();
}
BENCHMARK(BM_SoundEffectBurst)->Unit(benchmark::kMicrosecond);
