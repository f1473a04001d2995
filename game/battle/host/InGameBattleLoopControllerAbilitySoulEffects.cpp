#include "game/battle/host/InGameBattleLoopController.h"

namespace Game::InGame::Battle {

// The class and ability-soul special effects hook in here; until they exist a hit is plain.
void InGameBattleLoopController::InitializeAbilitySoulWaveEffects() {}

float InGameBattleLoopController::GetHeroBasicAttackDamageMultiplier(HeroBattleState* /*attacker*/, MonsterBattleState* /*target*/) {
    return 1.0f;
}

void InGameBattleLoopController::ApplyAbilitySoulOnMonsterDamaged(HeroBattleState* /*attacker*/, MonsterBattleState* /*target*/,
                                                                  float /*damage*/) {}

void InGameBattleLoopController::ApplyAbilitySoulOnMonsterKilled(MonsterBattleState* /*target*/, float /*damage*/) {}

void InGameBattleLoopController::TryApplyAbilitySoulInvincibleShieldBelowThreshold(HeroBattleState* /*target*/, float /*healthBefore*/) {}

bool InGameBattleLoopController::TryApplyAbilitySoulRevive(HeroBattleState* /*target*/) { return false; }

void InGameBattleLoopController::TryApplyAbilitySoulReflectDamage(HeroBattleState* /*target*/, MonsterBattleState* /*attacker*/,
                                                                  float /*amount*/) {}

float InGameBattleLoopController::GetAbilitySoulLifestealRatioOnHit(HeroBattleState* /*hero*/) { return 0.0f; }

float InGameBattleLoopController::GetAbilitySoulHealMaxHpRatioOnBasicAttack(HeroBattleState* /*hero*/) { return 0.0f; }

}  // namespace Game::InGame::Battle
