#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace Game::Catalogs::Battle {
struct BattleCompanionDefinition;
}

namespace Game::InGame::Battle {

class InGameBattleUnitSpawnManager;

// Places summoned companions on their orbit around the summoner.
class BattleCompanionSpawnPosition {
public:
    static constexpr float DefaultOrbitDistance = 0.5f;
    // origin + d x (cos a, sin a), a the catalog's angle of the order index (wrapped into the
    // table); the origin itself for a distance of 0 or less.
    static engine::Vector3 PickOrderedOrbitPosition(engine::Vector3 origin, int slotOrderIndex, float orbitDistance);
    static engine::Vector3 PickOrderedOrbitPosition(engine::Vector3 origin, int slotOrderIndex) {
        return PickOrderedOrbitPosition(origin, slotOrderIndex, DefaultOrbitDistance);
    }
};

// Spawns batches of companions through the spawn manager; every list may be empty, never none.
class BattleCompanionSpawnService {
public:
    // The two splits of a dying Mon_17.
    static std::vector<engine::GameObject*> SpawnMon17SplitOnDeath(InGameBattleUnitSpawnManager* spawnManager, engine::Vector3 originWorldPosition,
                                                                   float summonerMaxHp, float summonerAttack);
    // One Hero_08 summon while fewer than the limit live (maxAliveCount 0: the definition's).
    static std::vector<engine::GameObject*> SpawnHero08SummonsOnSkillUse(InGameBattleUnitSpawnManager* spawnManager,
                                                                         engine::Vector3 originWorldPosition, int aliveSummonCount,
                                                                         float summonerMaxHp, float summonerAttack, int maxAliveCount);
    static std::vector<engine::GameObject*> SpawnBatch(InGameBattleUnitSpawnManager* spawnManager,
                                                       const Catalogs::Battle::BattleCompanionDefinition& definition,
                                                       engine::Vector3 originWorldPosition, int spawnCount, int firstSlotOrderIndex,
                                                       float summonerMaxHp, float summonerAttack);
};

}  // namespace Game::InGame::Battle
