/*
 * Ties a hero to its unit's widgets and keeps the unit's dead or alive look in step with the hero.
 * Both Bind forms settle the skill loadout first and then share FinishBinding, which stores the
 * hero and status source before it refreshes anything. SetUnitPresentation has to come before Bind
 * if that Bind is to sync the animation, because the sync does nothing without a unit.
 */
#include "game/battle/bridges/InGameHeroRuntimeBridge.h"

#include "engine/core/GameObject.h"
#include "game/battle/IBattlePresentationObserver.h"
#include "game/battle/field/BattleUnitInstance.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Hero {

namespace {
// A companion is refused even if it has a party slot index.
bool IsPartyHero(const RuntimeHero* hero) { return hero && !hero->IsHeroAllyCompanion() && hero->PartySlotIndex() >= 0; }
}  // namespace

void InGameHeroRuntimeBridge::Bind(RuntimeHero* hero, const Skill::HeroSkillStatusEffectTracker* tracker) {
    if (!IsPartyHero(hero)) _skillLoadout = nullptr;
    FinishBinding(hero, tracker);
}

void InGameHeroRuntimeBridge::Bind(RuntimeHero* hero, const Skill::HeroSkillStatusEffectTracker* tracker,
                                   const Battle::ISkillCooldownBarSource* loadout) {
    _skillLoadout = IsPartyHero(hero) ? loadout : nullptr;
    FinishBinding(hero, tracker);
}

void InGameHeroRuntimeBridge::FinishBinding(RuntimeHero* hero, const Skill::HeroSkillStatusEffectTracker* tracker) {
    EnsureDebugView();
    _runtimeHero = hero;
    _statusTracker = tracker;
    _statusUnitKey = ResolveStatusUnitKey(hero);
    // Must follow the assignments above: the refresh reads the hero through the virtual hooks, and
    // AcceptSkillLoadout tests _runtimeHero to decide whether the loadout stays.
    RefreshView();
    SyncCombatPresentation();
}

Skill::HeroSkillStatusUnitKey InGameHeroRuntimeBridge::ResolveStatusUnitKey(const RuntimeHero* hero) {
    if (!hero) return {};
    // The companion slot is tested first, so a hero with both indices gets the companion key.
    if (hero->CompanionBattleSlotIndex() >= 0) return Skill::HeroSkillStatusUnitKey::ForHeroAllyCompanion(hero->CompanionBattleSlotIndex());
    if (hero->PartySlotIndex() >= 0) return Skill::HeroSkillStatusUnitKey::ForHero(hero->PartySlotIndex());
    return {};
}

// ViewShowsDead remembers what was last shown, so repeated calls without a change of life state
// report nothing. The flag changes even without an observer, so an observer set later isn't told
// of that change.
void InGameHeroRuntimeBridge::SyncCombatPresentation() {
    if (!_runtimeHero || !_unit) return;
    if (_runtimeHero->IsAlive() && _unit->ViewShowsDead) {
        _unit->ViewShowsDead = false;
        if (_observer) {
            _observer->OnUnitAnimation(_unit, Battle::BattleUnitAnimationState::Idle, true);
            _observer->OnUnitAnimation(_unit, Battle::BattleUnitAnimationState::Spawn, true);
        }
    } else if (!_runtimeHero->IsAlive() && !_unit->ViewShowsDead) {
        _unit->ViewShowsDead = true;
        if (_observer) _observer->OnUnitAnimation(_unit, Battle::BattleUnitAnimationState::Die, true);
    }
}

void InGameHeroRuntimeBridge::ClearCombatCooldownPresentation() {
    // Dropping the loadout keeps a later RefreshView from filling the skill bars again.
    _skillLoadout = nullptr;
    if (_widgets.CooldownBar) _widgets.CooldownBar->ResetBar();
    ResetSkillCooldownBars();
}

bool InGameHeroRuntimeBridge::IsUnitAlive() const { return _runtimeHero && _runtimeHero->IsAlive(); }
float InGameHeroRuntimeBridge::UnitCurrentHp() const { return _runtimeHero ? _runtimeHero->CurrentHp() : 0.0f; }
float InGameHeroRuntimeBridge::UnitMaxHp() const { return _runtimeHero ? _runtimeHero->FinalStats().MaxHp : 0.0f; }

// Tests the bound hero, so a summon's skill bars stay empty whatever loadout is passed to
// SyncSkillCooldownBars.
const Battle::ISkillCooldownBarSource* InGameHeroRuntimeBridge::AcceptSkillLoadout(const Battle::ISkillCooldownBarSource* loadout) const {
    return IsPartyHero(_runtimeHero) ? loadout : nullptr;
}

void InGameHeroRuntimeBridge::EnsureDebugView() {
    // A failed lookup is tried again on the next bind or reset.
    if (_debugView) return;
    if (engine::GameObject* owner = _owner.get()) _debugView = owner->GetComponent<InGameHeroRuntimeDebugView>();
}

void InGameHeroRuntimeBridge::RefreshDebugView() {
    if (InGameHeroRuntimeDebugView* view = _debugView.get()) view->Refresh(_runtimeHero);
}

void InGameHeroRuntimeBridge::ClearDebugView() {
    if (InGameHeroRuntimeDebugView* view = _debugView.get()) view->Clear();
}

}  // namespace Game::InGame::Hero
