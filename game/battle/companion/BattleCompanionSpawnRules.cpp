#include "game/battle/companion/BattleCompanionSpawnRules.h"

#include <algorithm>

#include "game/battle/field/IBattleUnitSource.h"
#include "game/data/catalogs/battle/BattleCompanionRuntimeCatalog.h"

namespace Game::InGame::Battle {

using Catalogs::Battle::BattleCompanionDefinition;
using Catalogs::Battle::BattleCompanionRuntimeCatalog;

int BattleCompanionSpawnRules::SpawnHero08SummonsOnSkillUse(IBattleUnitSource* source, engine::Vector3 origin, int aliveCount,
                                                            float summonerMaxHp, float summonerAttack, int maxAliveCount,
                                                            std::vector<BattleUnitInstance*>& spawned) {
    BattleCompanionDefinition definition;
    if (!source || !BattleCompanionRuntimeCatalog::TryGetHero08SummonDefinition(definition)) return 0;
    const int maxAlive = maxAliveCount > 0 ? maxAliveCount : definition.MaxAliveCount;
    const int count = std::min(definition.SpawnCountPerTrigger, maxAlive - std::max(aliveCount, 0));
    int made = 0;
    for (int i = 0; i < count; ++i) {
        BattleUnitInstance* instance = source->SpawnHeroAllyCompanion(definition, origin, aliveCount + i, summonerMaxHp, summonerAttack);
        if (!instance) break;
        spawned.push_back(instance);
        ++made;
    }
    return made;
}

int BattleCompanionSpawnRules::SpawnMon17SplitOnDeath(IBattleUnitSource* source, engine::Vector3 origin, float deadMaxHp, float deadAttack,
                                                      std::vector<BattleUnitInstance*>& spawned) {
    BattleCompanionDefinition definition;
    if (!source || !BattleCompanionRuntimeCatalog::TryGetMon17SplitDefinition(definition)) return 0;
    int made = 0;
    for (int i = 0; i < definition.SpawnCountPerTrigger; ++i) {
        BattleUnitInstance* instance = source->SpawnMonsterCompanion(definition, origin, i, deadMaxHp, deadAttack);
        if (!instance) break;
        spawned.push_back(instance);
        ++made;
    }
    return made;
}

}  // namespace Game::InGame::Battle
