#include "game/battle/host/InGameBattleLoopController.h"

namespace Game::InGame::Battle {

// Monster skills are not part of the battle yet: monsters act with their basic attack only.
// The monster skill runtime answers these from the monster's loadout.
int InGameBattleLoopController::TrySelectAutoMonsterSkillSlot(MonsterBattleState* /*monster*/) { return 0; }

bool InGameBattleLoopController::HasReadyMonsterSkill(const MonsterBattleState* /*monster*/) const { return false; }

void InGameBattleLoopController::TryApplyMonsterSkillReflectDamage(HeroBattleState* /*hero*/, MonsterBattleState* /*target*/,
                                                                   float /*damage*/) {}

}  // namespace Game::InGame::Battle
