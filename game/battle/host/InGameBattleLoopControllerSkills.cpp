#include "game/battle/host/InGameBattleLoopController.h"

namespace Game::InGame::Battle {

// Hero skills are not part of the battle yet: every ready hero uses its basic attack. The hero
// skill runtime replaces this choice and starts its cast sequence from the hero action.
int InGameBattleLoopController::ResolveSkillSlotForHeroAction(HeroBattleState* /*hero*/) { return 0; }

}  // namespace Game::InGame::Battle
