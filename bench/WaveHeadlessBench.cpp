// One whole wave of a mid-game board fought without a window: three levelled heroes with relics,
// ability souls linked into each hero, against the sixth wave of the second stage.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/headless/HeadlessWaveRunner.h"
#include "game/data/GameDataManager.h"
#include "game/data/core/InGameRelicSnapshot.h"
#include "game/data/core/InGameSessionBootstrap.h"
#include "game/data/core/ISoulSocketView.h"
#include "game/soulboard/model/SoulBoardGrid.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/hero/PartyHeroBoardCombatRefresher.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// Counts every heap allocation of the benchmark program. The replacements pair malloc with free
// on purpose, which GCC cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace Game::InGame;

std::shared_ptr<Game::Core::InGameSessionBootstrap> MidGameRecord() {
    auto record = std::make_shared<Game::Core::InGameSessionBootstrap>();
    record->HeroStringIds = {"Hero_01", "Hero_02", "Hero_04"};
    record->HeroSoulLevels = {6, 6, 6};
    record->RunSeed = 20260101;
    record->StageStringId = "Stage_02";
    record->StartingAbilitySoulCount = 4;
    for (const char* relic : {"Relic_01", "Relic_03", "Relic_04", "Relic_10"}) {
        record->RelicSnapshots.push_back(std::make_shared<Game::Core::InGameRelicSnapshot>(relic, 3));
    }
    return record;
}

// Places the edit display's souls on free sockets, each linked into a party hero.
void LinkSoulsIntoHeroes(SoulBoard::SoulBoardRuntime& board) {
    SoulBoard::SoulBoardGrid* grid = board.Grid();
    std::vector<int> heroSockets;
    for (int i = 0; i < 3; ++i) {
        if (const auto* hero = board.GetPartyRuntimeHero(i); hero && hero->OccupiedSocket()) heroSockets.push_back(hero->OccupiedSocket()->SocketIndex());
    }
    if (heroSockets.empty()) return;
    const std::vector<std::string> display = *board.EditDisplaySoulStringIds();
    int placed = 0;
    for (int slot = 0; slot < static_cast<int>(display.size()); ++slot) {
        for (int socket = 0; socket < grid->SocketCount(); ++socket) {
            if (!grid->CanAcceptSoulPlacement(socket)) continue;
            if (!board.TryPlaceFromEditDisplay(socket, display[static_cast<size_t>(slot)], slot)) continue;
            board.TryToggleOutgoingLink(socket, heroSockets[static_cast<size_t>(placed++) % heroSockets.size()]);
            break;
        }
    }
}

void RestoreFullHealth(SoulBoard::SoulBoardRuntime& board) {
    for (int i = 0; i < 3; ++i) {
        Hero::RuntimeHero* hero = board.GetPartyRuntimeHero(i);
        if (!hero || !hero->HasId()) continue;
        const std::string id = hero->HeroStringId();
        hero->ConfigureIdentity(id, hero->PartySlotIndex(), hero->SoulLevel());  // the next refresh builds it at full health
    }
}

// Every party hero at soul level 10 (all three skills), the Summoner among them for companions,
// with the souls of a larger start linked in.
std::shared_ptr<Game::Core::InGameSessionBootstrap> AllSkillsRecord() {
    auto record = MidGameRecord();
    record->HeroStringIds = {"Hero_08", "Hero_10", "Hero_11"};
    record->HeroSoulLevels = {10, 10, 10};
    record->StartingAbilitySoulCount = 6;
    return record;
}

void RunWave(benchmark::State& state, std::shared_ptr<Game::Core::InGameSessionBootstrap> (*makeRecord)(),
             const std::vector<std::string>& monsters = {}, const std::vector<std::string>& items = {}) {
    engine::Log::SetConsoleEnabled(false);
    engine::World::Reset();
    const auto previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
    engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    auto* board = engine::GameObject::Create("Board")->AddComponent<SoulBoard::SoulBoardRuntime>();
    board->InitializeFromBootstrapOrDefault(makeRecord());
    LinkSoulsIntoHeroes(*board);
    for (const std::string& item : items) board->TryEquipItem(item);
    Hero::PartyHeroBoardCombatRefresher::RefreshPartyFromBoard(board, false);
    size_t linkedEffects = 0;
    for (int i = 0; i < 3; ++i) {
        if (const auto* hero = board->GetPartyRuntimeHero(i)) linkedEffects += hero->AppliedEffects().size();
    }
    const auto restore = [&previousRoot] {
        engine::World::Reset();
        engine::Resources::SetRoot(previousRoot);
        engine::Log::SetConsoleEnabled(true);
    };
    if (linkedEffects == 0) {
        state.SkipWithError("the board has no soul linked into a hero");
        restore();
        return;
    }

    Battle::HeadlessWaveRequest request;
    request.Bootstrap = makeRecord();
    request.Board = board;
    request.WaveIndex1Based = 6;
    request.MaxWaveCount = 10;
    request.MonsterStringIds = monsters;
    constexpr int kWarmUpFrames = 60;

    double simulatedSeconds = 0.0;
    long long measuredFrames = 0;
    long long measuredAllocations = 0;
    {
        Battle::HeadlessWaveSession session;
        for (auto _ : state) {
            RestoreFullHealth(*board);
            session.Begin(request);
            int frame = 0;
            for (bool more = true; more; ++frame) {
                const long long before = g_allocations.load(std::memory_order_relaxed);
                more = session.StepFrame();
                if (frame >= kWarmUpFrames) {
                    measuredAllocations += g_allocations.load(std::memory_order_relaxed) - before;
                    ++measuredFrames;
                }
            }
            const Battle::HeadlessWaveResult result = session.Result();
            simulatedSeconds += result.SimulatedSeconds;
            benchmark::DoNotOptimize(result.TraceHash);
        }
    }
    state.counters["sim_x"] = benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        measuredFrames > 0 ? static_cast<double>(measuredAllocations) / static_cast<double>(measuredFrames) : 0.0;
    restore();
}

void BM_WaveHeadless(benchmark::State& state) { RunWave(state, &MidGameRecord); }
BENCHMARK(BM_WaveHeadless)->Unit(benchmark::kMillisecond);

void BM_WaveHeadlessSkills(benchmark::State& state) { RunWave(state, &AllSkillsRecord); }
BENCHMARK(BM_WaveHeadlessSkills)->Unit(benchmark::kMillisecond);

// The mid-game board against skill monsters whose board skills strike it (timed link steals,
// chain weakening, a contaminated soul, every soul's links switched off) and a boss's area
// damage, with three items equipped (a stat item, the damage aura and the steel skin).
void BM_WaveHeadlessMonsters(benchmark::State& state) {
    RunWave(state, &MidGameRecord, {"Boss_01", "Mon_07", "Mon_08", "Mon_09", "Mon_16"}, {"Item_04", "Item_06", "Item_10"});
}
BENCHMARK(BM_WaveHeadlessMonsters)->Unit(benchmark::kMillisecond);

}  // namespace
