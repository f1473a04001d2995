/*
 * Answers which monster stands in a battle slot by asking the spawner set as source on each call,
 * so nothing is cached in between.
 */
#include "game/battle/session/BattleUnitSourceMonsterRoster.h"

#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/field/BattleUnitInstance.h"
#include "game/battle/monster/RuntimeMonster.h"

namespace Game::InGame::Battle {

std::string_view BattleUnitSourceMonsterRoster::SpawnedMonsterStringId(int battleSlotIndex0To4) const {
    IBattleUnitSpawner* spawner = _spawner.get();
    if (!spawner || battleSlotIndex0To4 < 0 || battleSlotIndex0To4 >= MaxBattleSlots) return {};
    const BattleUnitInstance* instance = spawner->GetSpawnedMonsterInstance(battleSlotIndex0To4);
    // A slot without an instance, an instance without a bridge and a bridge without a monster all
    // end in the same empty view.
    const Monster::RuntimeMonster* monster = instance && instance->MonsterBridge ? instance->MonsterBridge->GetRuntimeMonster() : nullptr;
    return monster ? std::string_view(monster->MonsterStringId()) : std::string_view();
}

}  // namespace Game::InGame::Battle
