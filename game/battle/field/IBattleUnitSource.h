#pragma once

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
};

}  // namespace Game::InGame::Battle
