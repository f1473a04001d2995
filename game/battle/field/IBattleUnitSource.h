#pragma once
#include "engine/core/Math.h"

namespace Game::Catalogs::Battle {
struct BattleCompanionDefinition;
}

namespace Game::InGame::Battle {

class BattleUnitInstance;

// The owner of every unit instance on the field (the presentation's unit spawner, or the
// headless field). A returned instance keeps its run-time unit alive until the battle stops.
class IBattleUnitSource {
public:
    virtual ~IBattleUnitSource() = default;
    virtual BattleUnitInstance* GetSpawnedHeroInstance(int partyIndex0To2) = 0;
    virtual BattleUnitInstance* GetSpawnedMonsterInstance(int battleSlotIndex0To4) = 0;
    // False when the instance is not one of this source's spawned units.
    virtual bool ReturnSpawnedUnit(BattleUnitInstance* instance) = 0;
    virtual bool IsPartyHeroInstance(const BattleUnitInstance* instance) const = 0;
    // A hero-side summon placed on orbit slot orbitIndex around origin, its hero bridge bound to
    // a fresh run-time summon (companion slot from 100 up); null when none can be made.
    virtual BattleUnitInstance* SpawnHeroAllyCompanion(const Catalogs::Battle::BattleCompanionDefinition& /*definition*/,
                                                       engine::Vector3 /*origin*/, int /*orbitIndex*/, float /*summonerMaxHp*/,
                                                       float /*summonerAttack*/) {
        return nullptr;
    }
    // A monster companion (a split of a dead monster), its monster bridge bound to a fresh
    // run-time monster with stats derived from the dead one; null when none can be made.
    virtual BattleUnitInstance* SpawnMonsterCompanion(const Catalogs::Battle::BattleCompanionDefinition& /*definition*/,
                                                      engine::Vector3 /*origin*/, int /*orbitIndex*/, float /*deadMaxHp*/,
                                                      float /*deadAttack*/) {
        return nullptr;
    }
};

}  // namespace Game::InGame::Battle
