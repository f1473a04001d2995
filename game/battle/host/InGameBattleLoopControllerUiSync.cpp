/*
 * Pushes cooldown progress and unit state from the battle states to the view bridges. The Resolve
 * methods turn a cooldown into a charge from 0 to 1, the Update methods send it to one unit's
 * bridge, and the Sync and Refresh methods walk the unit lists. Units without a bridge are
 * skipped, and nothing here changes combat values.
 */
#include <algorithm>

#include "game/battle/bridges/InGameHeroRuntimeBridge.h"
#include "game/battle/bridges/InGameMonsterRuntimeBridge.h"
#include "game/battle/host/InGameBattleLoopController.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

namespace {
// Charge grows as the remaining time falls: duration 4 with 1 remaining gives 0.75. A duration of
// zero or less counts as fully charged, which also avoids the division; remaining time above the
// duration gives 0, and below zero gives 1.
float ChargeProgress(float duration, float remaining) {
    if (duration <= 0.0f) return 1.0f;
    const float q = remaining / duration;
    if (q < 0.0f) return 1.0f;
    return 1.0f - std::min(q, 1.0f);
}
}  // namespace

float InGameBattleLoopController::ResolveHeroAttackCooldownChargeProgress01(const HeroBattleState* hero) {
    return hero ? ChargeProgress(hero->CooldownDuration, hero->CooldownRemaining) : 0.0f;
}

float InGameBattleLoopController::ResolveMonsterAttackCooldownChargeProgress01(const MonsterBattleState* monster) {
    return monster ? ChargeProgress(monster->CooldownDuration, monster->CooldownRemaining) : 0.0f;
}

// A dead hero shows an empty attack bar whatever progress is passed, and the null loadout takes
// the place of its skill loadout on the bridge.
void InGameBattleLoopController::UpdateHeroCooldownUi(HeroBattleState* hero, float progress) {
    if (!hero || !hero->Bridge) return;
    if (hero->Runtime && hero->Runtime->IsAlive()) {
        hero->Bridge->UpdateAttackCooldownProgress01(std::clamp(progress, 0.0f, 1.0f));
    } else {
        hero->Bridge->UpdateAttackCooldownProgress01(0.0f);
        hero->Bridge->SyncSkillCooldownBars(nullptr);
    }
}

void InGameBattleLoopController::UpdateMonsterCooldownUi(MonsterBattleState* monster, float progress) {
    if (!monster || !monster->Bridge) return;
    if (monster->Runtime && monster->Runtime->IsAlive()) {
        monster->Bridge->UpdateAttackCooldownProgress01(std::clamp(progress, 0.0f, 1.0f));
    } else {
        monster->Bridge->UpdateAttackCooldownProgress01(0.0f);
        monster->Bridge->SyncSkillCooldownBars(nullptr);
    }
}

void InGameBattleLoopController::UpdateHeroSkillCooldownUi(HeroBattleState* hero) {
    if (!hero || !hero->Bridge) return;
    hero->Bridge->SyncSkillCooldownBars(hero->Runtime && hero->Runtime->IsAlive() ? hero->SkillLoadout : nullptr);
}

// Unlike the hero version this does not look at whether the unit lives; SyncAllMonsterCooldownUi
// makes that check before calling it.
void InGameBattleLoopController::UpdateMonsterSkillCooldownUi(MonsterBattleState* monster) {
    if (monster && monster->Bridge) monster->Bridge->SyncSkillCooldownBars(monster->SkillLoadout);
}

void InGameBattleLoopController::SyncAllHeroUi() {
    for (HeroBattleState* hero : _heroes) {
        if (!hero->Runtime) continue;
        if (hero->Bridge) hero->Bridge->RefreshView();
        // Sets the attack bar only; a living hero's skill bars go through
        // UpdateHeroSkillCooldownUi.
        UpdateHeroCooldownUi(hero, ResolveHeroAttackCooldownChargeProgress01(hero));
    }
}

void InGameBattleLoopController::SyncAllMonsterCooldownUi() {
    for (MonsterBattleState* monster : _monsters) {
        if (monster->Runtime && monster->Runtime->IsAlive()) {
            UpdateMonsterCooldownUi(monster, ResolveMonsterAttackCooldownChargeProgress01(monster));
            UpdateMonsterSkillCooldownUi(monster);
        } else {
            // No separate skill call is needed here, because this one also passes a null loadout
            // for a dead monster.
            UpdateMonsterCooldownUi(monster, 0.0f);
        }
    }
}

// Last step of the real-time status tick, so the views are redrawn after that tick's damage.
void InGameBattleLoopController::RefreshAllUnitStatusEffectPanels() {
    for (HeroBattleState* hero : _heroes) {
        if (hero->Bridge) hero->Bridge->RefreshView();
    }
    for (MonsterBattleState* monster : _monsters) {
        if (monster->Bridge) monster->Bridge->RefreshView();
    }
    RefreshHeroAllyCompanionViews();
}

void InGameBattleLoopController::RefreshHeroCombatPresentation(HeroBattleState* hero) {
    if (hero && hero->Bridge) hero->Bridge->RefreshView();
}

void InGameBattleLoopController::ClearAllHeroCombatCooldownPresentation() {
    for (HeroBattleState* hero : _heroes) {
        if (hero->Bridge) hero->Bridge->ClearCombatCooldownPresentation();
    }
}

}  // namespace Game::InGame::Battle
