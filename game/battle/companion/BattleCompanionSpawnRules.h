#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Game::Catalogs::Battle {
struct BattleCompanionDefinition;
}

namespace Game::InGame::Battle {

class BattleUnitInstance;
class IBattleUnitSource;

// How many companions one trigger may bring onto the field; the unit source makes and places
// each instance.
class BattleCompanionSpawnRules {
public:
    // At most the catalog's per-trigger count and the room under maxAliveCount (the catalog's
    // maximum when maxAliveCount <= 0). Appends the spawned instances; answers how many.
    static int SpawnHero08SummonsOnSkillUse(IBattleUnitSource* source, engine::Vector3 origin, int aliveCount, float summonerMaxHp,
                                            float summonerAttack, int maxAliveCount, std::vector<BattleUnitInstance*>& spawned);
    // The catalog's number of split monsters with stats derived from the dead one.
    static int SpawnMon17SplitOnDeath(IBattleUnitSource* source, engine::Vector3 origin, float deadMaxHp, float deadAttack,
                                      std::vector<BattleUnitInstance*>& spawned);
    // spawnCount companions on the orbit orders firstOrbitIndex, firstOrbitIndex + 1, ...; one
    // that cannot be made leaves its order empty and the rest still come. Appends the spawned
    // instances; answers how many.
    static int SpawnBatch(IBattleUnitSource* source, const Catalogs::Battle::BattleCompanionDefinition& definition, engine::Vector3 origin,
                          int spawnCount, int firstOrbitIndex, float summonerMaxHp, float summonerAttack,
                          std::vector<BattleUnitInstance*>& spawned);
    // How many Hero_08 summons a trigger brings with aliveCount living (0 when there is no room).
    static int ResolveHero08SpawnCount(const Catalogs::Battle::BattleCompanionDefinition& definition, int aliveCount, int maxAliveCount);
};

}  // namespace Game::InGame::Battle
