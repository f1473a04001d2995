#pragma once
#include <vector>

#include "engine/core/Math.h"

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
};

}  // namespace Game::InGame::Battle
