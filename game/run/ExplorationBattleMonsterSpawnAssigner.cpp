/*
 * Fills in the monster count and ids of one map slot according to its node type, drawing from the
 * generator the caller passes in.
 */
#include "game/run/ExplorationBattleMonsterSpawnAssigner.h"

#include "game/data/catalogs/monster/MonsterWaveCountWeights.h"
#include "game/data/catalogs/monster/MonsterWaveSpawnCatalog.h"
#include "game/data/core/ExplorationOfferSlot.h"

namespace Game::Core {

using Game::Catalogs::Monster::MonsterWaveCountWeights;
using Game::Catalogs::Monster::MonsterWaveSpawnCatalog;

void ExplorationBattleMonsterSpawnAssigner::AssignForSlot(ExplorationOfferSlot* slot, int waveIndex1Based,
                                                          int maxWaveCount, std::string_view monsterStageKey,
                                                          engine::Random* rng) {
    if (slot == nullptr) return;
    // Old monsters are cleared too, so a slot that is no longer a fight keeps none.
    if (slot->NodeType != ExplorationNodeType::NormalBattle && slot->NodeType != ExplorationNodeType::Boss) {
        slot->BattleMonsterCount = 0;
        slot->BattleMonsterIds.clear();
        return;
    }
    // This count is provisional: it is on the slot while the composition is chosen.
    slot->BattleMonsterCount = slot->NodeType == ExplorationNodeType::Boss
                                   ? MonsterWaveSpawnCatalog::GetBossWaveResolvedSpawnCount()
                                   : MonsterWaveCountWeights::RollCountForWave(waveIndex1Based, maxWaveCount, rng);
    MonsterWaveSpawnCatalog::AssignCompositionForSlot(slot, waveIndex1Based, maxWaveCount, monsterStageKey, rng);
    // The ids have the last word: if 4 were rolled but 3 ids were listed, the count becomes 3.
    slot->BattleMonsterCount = static_cast<int>(slot->BattleMonsterIds.size());
}

}  // namespace Game::Core
