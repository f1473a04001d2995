/*
 * Settles how many companions a trigger yields and asks the unit source for them one at a time.
 * Both triggers fetch a definition from the runtime catalog, choose a count and a first orbit
 * order, and end in SpawnBatch, which picks the hero or monster side from the definition's role. A
 * null source or a failed catalog lookup gives 0 and leaves the output vector as it was.
 */
#include "game/battle/companion/BattleCompanionSpawnRules.h"

#include <algorithm>

#include "game/battle/field/IBattleUnitSource.h"
#include "game/data/catalogs/battle/BattleCompanionRuntimeCatalog.h"

namespace Game::InGame::Battle {

using Catalogs::Battle::BattleCompanionDefinition;
using Catalogs::Battle::BattleCompanionRuntimeCatalog;

// With 3 per trigger and a maximum of 4, 2 living leave room for 2, so 2 come; 4 or more living
// leave none. A negative aliveCount counts as 0, so it cannot widen the room.
int BattleCompanionSpawnRules::ResolveHero08SpawnCount(const BattleCompanionDefinition& definition, int aliveCount, int maxAliveCount) {
    const int maxAlive = maxAliveCount > 0 ? maxAliveCount : definition.MaxAliveCount;
    const int room = maxAlive - std::max(aliveCount, 0);
    return room <= 0 ? 0 : std::min(definition.SpawnCountPerTrigger, room);
}

int BattleCompanionSpawnRules::SpawnBatch(IBattleUnitSource* source, const BattleCompanionDefinition& definition, engine::Vector3 origin,
                                          int spawnCount, int firstOrbitIndex, float summonerMaxHp, float summonerAttack,
                                          std::vector<BattleUnitInstance*>& spawned) {
    if (!source) return 0;
    const bool monsterSide = definition.Role == Catalogs::Battle::BattleCompanionRole::MonsterEnemy;
    int made = 0;
    for (int k = 0; k < spawnCount; ++k) {
        BattleUnitInstance* instance =
            monsterSide ? source->SpawnMonsterCompanion(definition, origin, firstOrbitIndex + k, summonerMaxHp, summonerAttack)
                        : source->SpawnHeroAllyCompanion(definition, origin, firstOrbitIndex + k, summonerMaxHp, summonerAttack);
        // The vector never takes a null, and the returned count equals the entries appended, which
        // may be fewer than spawnCount.
        if (!instance) continue;
        spawned.push_back(instance);
        ++made;
    }
    return made;
}

int BattleCompanionSpawnRules::SpawnHero08SummonsOnSkillUse(IBattleUnitSource* source, engine::Vector3 origin, int aliveCount,
                                                            float summonerMaxHp, float summonerAttack, int maxAliveCount,
                                                            std::vector<BattleUnitInstance*>& spawned) {
    BattleCompanionDefinition definition;
    if (!source || !BattleCompanionRuntimeCatalog::TryGetHero08SummonDefinition(definition)) return 0;
    const int count = ResolveHero08SpawnCount(definition, aliveCount, maxAliveCount);
    // The living count doubles as the first orbit order: with 2 living, the new summons ask for
    // orders 2, 3 and so on.
    return SpawnBatch(source, definition, origin, count, std::max(aliveCount, 0), summonerMaxHp, summonerAttack, spawned);
}

int BattleCompanionSpawnRules::SpawnMon17SplitOnDeath(IBattleUnitSource* source, engine::Vector3 origin, float deadMaxHp, float deadAttack,
                                                      std::vector<BattleUnitInstance*>& spawned) {
    BattleCompanionDefinition definition;
    if (!source || !BattleCompanionRuntimeCatalog::TryGetMon17SplitDefinition(definition)) return 0;
    // No cap on living units applies here: the full catalog count is requested, starting from
    // order 0.
    return SpawnBatch(source, definition, origin, definition.SpawnCountPerTrigger, 0, deadMaxHp, deadAttack, spawned);
}

}  // namespace Game::InGame::Battle
