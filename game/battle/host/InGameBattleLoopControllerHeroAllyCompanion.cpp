#include "game/battle/host/InGameBattleLoopController.h"

namespace Game::InGame::Battle {

// Summoned companions join the battle through these; until they exist there are none.
InGameBattleLoopController::HeroAllyCompanionBattleState* InGameBattleLoopController::FindReadyHeroAllyCompanion() { return nullptr; }

void InGameBattleLoopController::TickHeroAllyCompanionCooldowns(float /*deltaTime*/) {}

void InGameBattleLoopController::FlushHeroAllyCompanionStatusStates() {}

void InGameBattleLoopController::DismissAllSummonedAllies() { _heroAllyCompanions.clear(); }

void InGameBattleLoopController::TrySpawnSummonOnPartyBasicAttack(HeroBattleState* /*attacker*/) {}

void InGameBattleLoopController::TrySpawnSplitOnDeath(MonsterBattleState* /*monster*/) {}

float InGameBattleLoopController::ApplyMonsterDamageToHeroAllyCompanion(HeroAllyCompanionBattleState* /*companion*/, float /*damage*/) {
    return 0.0f;
}

void InGameBattleLoopController::RefreshHeroAllyCompanionViews() {}

}  // namespace Game::InGame::Battle
