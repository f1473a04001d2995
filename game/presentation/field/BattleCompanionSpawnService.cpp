/*
 * Companions are spawned in two steps: an entry point fetches its definition from the catalog and
 * settles the count and the first order index, then SpawnBatch turns each index into an orbit
 * position and asks the spawn manager for a unit. Nothing is remembered between calls, so the
 * caller must supply the number of living summons. Failures on the way shorten or empty the
 * returned list.
 */
#include "game/presentation/field/BattleCompanionSpawnService.h"

#include <algorithm>
#include <cmath>

#include "game/battle/companion/BattleCompanionSpawnRules.h"
#include "game/data/catalogs/battle/BattleCompanionDefinition.h"
#include "game/data/catalogs/battle/BattleCompanionRuntimeCatalog.h"
#include "game/presentation/field/InGameBattleUnitSpawnManager.h"

namespace Game::InGame::Battle {

using Catalogs::Battle::BattleCompanionDefinition;
using Catalogs::Battle::BattleCompanionRuntimeCatalog;

// With a distance of 0.5 and a table angle of 90 degrees the result lies 0.5 above the origin in
// y. z is passed through unchanged.
engine::Vector3 BattleCompanionSpawnPosition::PickOrderedOrbitPosition(engine::Vector3 origin, int slotOrderIndex, float orbitDistance) {
    const float d = std::max(orbitDistance, 0.0f);
    const auto& table = BattleCompanionRuntimeCatalog::SpawnOrbitSlotOrderDegrees;
    // An empty table has to leave here, since the modulo below would divide by zero.
    if (d == 0.0f || table.empty()) return origin;
    const int length = static_cast<int>(table.size());
    int index = slotOrderIndex % length;
    // In C++ the remainder keeps the sign of the dividend: index -1 in a table of 6 gives -1, and
    // adding 6 makes it 5.
    if (index < 0) index += length;
    const float radians = table[static_cast<size_t>(index)] * 3.14159265358979f / 180.0f;
    return {origin.x + d * std::cos(radians), origin.y + d * std::sin(radians), origin.z};
}

std::vector<engine::GameObject*> BattleCompanionSpawnService::SpawnBatch(InGameBattleUnitSpawnManager* spawnManager,
                                                                         const BattleCompanionDefinition& definition,
                                                                         engine::Vector3 originWorldPosition, int spawnCount,
                                                                         int firstSlotOrderIndex, float summonerMaxHp, float summonerAttack) {
    std::vector<engine::GameObject*> spawned;
    // A negative count cast to size_t would become a huge reservation, hence the clamp; the loop
    // below then runs zero times.
    spawned.reserve(static_cast<size_t>(std::max(spawnCount, 0)));
    if (!spawnManager) return spawned;
    for (int k = 0; k < spawnCount; ++k) {
        const engine::Vector3 at = BattleCompanionSpawnPosition::PickOrderedOrbitPosition(originWorldPosition, firstSlotOrderIndex + k,
                                                                                        BattleCompanionSpawnPosition::DefaultOrbitDistance);
        // A failed spawn is left out of the list but still uses up its order index, so the list
        // may be shorter than spawnCount.
        if (engine::GameObject* instance = spawnManager->SpawnBattleCompanion(definition, at, summonerMaxHp, summonerAttack)) {
            spawned.push_back(instance);
        }
    }
    return spawned;
}

std::vector<engine::GameObject*> BattleCompanionSpawnService::SpawnMon17SplitOnDeath(InGameBattleUnitSpawnManager* spawnManager,
                                                                                     engine::Vector3 originWorldPosition, float summonerMaxHp,
                                                                                     float summonerAttack) {
    BattleCompanionDefinition definition;
    if (!BattleCompanionRuntimeCatalog::TryGetMon17SplitDefinition(definition)) return {};
    // The number of splits comes from the definition, and their positions start at the first table
    // entry.
    return SpawnBatch(spawnManager, definition, originWorldPosition, definition.SpawnCountPerTrigger, 0, summonerMaxHp, summonerAttack);
}

std::vector<engine::GameObject*> BattleCompanionSpawnService::SpawnHero08SummonsOnSkillUse(InGameBattleUnitSpawnManager* spawnManager,
                                                                                           engine::Vector3 originWorldPosition,
                                                                                           int aliveSummonCount, float summonerMaxHp,
                                                                                           float summonerAttack, int maxAliveCount) {
    BattleCompanionDefinition definition;
    if (!BattleCompanionRuntimeCatalog::TryGetHero08SummonDefinition(definition)) return {};
    // The rules receive the limit as given; a result of 0 or less means that no summon is due.
    const int count = BattleCompanionSpawnRules::ResolveHero08SpawnCount(definition, aliveSummonCount, maxAliveCount);
    if (count <= 0) return {};
    // Starting at the living count moves a new summon along the order: with 2 alive it takes index
    // 2. A negative count starts at 0.
    return SpawnBatch(spawnManager, definition, originWorldPosition, count, std::max(0, aliveSummonCount), summonerMaxHp, summonerAttack);
}

}  // namespace Game::InGame::Battle
