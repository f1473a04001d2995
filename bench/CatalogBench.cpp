#include <benchmark/benchmark.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/RunRandomSeeds.h"
#include "game/data/catalogs/hero/HeroClassLinkEffectCatalog.h"
#include "game/data/catalogs/monster/MonsterWaveSpawnCatalog.h"
#include "game/run/ExplorationBattleMonsterSpawnAssigner.h"
#include "game/data/core/ExplorationOfferSlot.h"

namespace {

// A table owner over the shipped tables for the length of one benchmark.
class ShippedTables {
public:
    ShippedTables() {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(VARNHOLT_TEST_ASSETS);
        engine::World::Reset();
        engine::GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
        Game::Catalogs::Monster::MonsterWaveSpawnCatalog::ResetCachedPoolsForTests();
    }
    ~ShippedTables() {
        Game::Catalogs::Monster::MonsterWaveSpawnCatalog::ResetCachedPoolsForTests();
        engine::World::Reset();
    }
};

// The monsters of a whole 10-wave map of four battle nodes per wave, as the map generator
// composes them at run start from one stream (goal: far below one frame).
void BM_ComposeMapMonsters(benchmark::State& state) {
    ShippedTables tables;
    int32_t runSeed = 1;
    for (auto _ : state) {
        engine::Random rng(Game::Core::RunRandomSeeds::ExplorationMap(runSeed++));
        size_t total = 0;
        for (int wave = 1; wave <= 10; ++wave) {
            for (int slot = 0; slot < 4; ++slot) {
                Game::Core::ExplorationOfferSlot node(wave == 10 ? Game::Core::ExplorationNodeType::Boss
                                                                 : Game::Core::ExplorationNodeType::NormalBattle);
                Game::Core::ExplorationBattleMonsterSpawnAssigner::AssignForSlot(&node, wave, 10, "Stage_03", &rng);
                total += node.BattleMonsterIds.size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_ComposeMapMonsters)->Unit(benchmark::kMicrosecond);

// The class-ability lookup the board's link propagation makes per hero and refresh.
void BM_HeroClassLinkEffectLookup(benchmark::State& state) {
    DRUV_table::Data::HeroData hero;
    hero.StringId = "Hero_11";
    Game::Catalogs::Hero::HeroLinkEffectDefinition definition;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Game::Catalogs::Hero::HeroClassLinkEffectCatalog::TryGetDefinition(&hero, definition));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeroClassLinkEffectLookup);

}  // namespace
