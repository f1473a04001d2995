/*
 * Battle-time effects of items, driven by life-cycle callbacks. The chalice and the stat item
 * reach the party through the run host and change heroes directly, while the damage and
 * fatal-damage callbacks answer through their reference arguments. The aura and the cloak work on
 * the damage as they receive it, so a hit already at zero passes them untouched. Only the shield
 * keeps state that changes between its callbacks.
 */
#include "game/soulboard/model/items/rules/ItemLifeObservers.h"

#include <algorithm>

#include "engine/core/GlobalRandom.h"
#include "game/data/catalogs/item/ItemRuntimeCatalog.h"
#include "game/data/core/ISoulBoardRunHost.h"
#include "game/soulboard/model/hero/RuntimeHero.h"
#include "game/soulboard/model/items/ItemHeroStatWaveStartMutator.h"

namespace Game::InGame::Items::Rules {

using Catalogs::Item::ItemRuntimeCatalog;

namespace {
constexpr int PartySlotCount = 3;

float GlobalRoll() { return engine::GlobalRandom::Value(); }

// Shared by all cloaks, so replacing it affects each of them. SetRollSource turns null into the
// default, which lets RollDodge call it unchecked.
ItemShadowCloakLifeObserver::RollSource s_rollSource = &GlobalRoll;
}  // namespace

void HealingChaliceLifeObserver::OnWaveEnd(Core::IRuntimeBattleContext* /*context*/) {
    if (!_runHost) return;
    for (int slot = 0; slot < PartySlotCount; ++slot) {
        Hero::RuntimeHero* hero = _runHost->GetPartyRuntimeHero(slot);
        // Fallen heroes are skipped, so the heal cannot revive; the negated comparison also
        // rejects NaN.
        if (!hero || !(hero->CurrentHp() > 0.0f)) continue;
        const float healed = hero->CurrentHp() + static_cast<float>(ItemRuntimeCatalog::HealingChaliceWaveEndHeal);
        hero->SetCurrentHp(std::min(healed, hero->FinalStats().MaxHp));
    }
}

void ItemHeroStatWaveStartObserver::OnWaveStart(Core::IRuntimeBattleContext* /*context*/) {
    if (!_runHost) return;
    const Catalogs::Item::InGameItemEffectKind kind = _effectKind;
    for (int slot = 0; slot < PartySlotCount; ++slot) {
        Hero::RuntimeHero* hero = _runHost->GetPartyRuntimeHero(slot);
        if (!hero || !hero->HasId()) continue;
        // Builds on the current final stats: two waves without a rebuild in between would give
        // TrainingTome 1.15 * 1.15.
        hero->MutateFinalCombatStats(
            [kind](Hero::HeroCombatStats& stats) { ItemHeroStatWaveStartMutator::ApplyWaveStartStatBonus(stats, kind); });
    }
}

void ItemIntimidatingAuraLifeObserver::OnHeroTakeDamage(Core::IRuntimeHeroView* hero, float& damage,
                                                        Core::IRuntimeBattleContext* /*context*/) {
    if (!hero || !(damage > 0.0f)) return;
    // A ratio of 0.1 turns 50 damage into 45.
    damage *= 1.0f - _reductionRatio;
}

void ItemShadowCloakLifeObserver::SetRollSource(RollSource source) { s_rollSource = source ? source : &GlobalRoll; }

float ItemShadowCloakLifeObserver::RollDodge() { return s_rollSource(); }

void ItemShadowCloakLifeObserver::OnHeroTakeDamage(Core::IRuntimeHeroView* hero, float& damage, Core::IRuntimeBattleContext* /*context*/) {
    if (!hero || !(damage > 0.0f)) return;
    // The comparison is strict, so a chance of 0 would not dodge even on a draw of 0.
    if (RollDodge() < ItemRuntimeCatalog::ShadowCloakDodgeChance) damage = 0.0f;
}

// Re-arms at each wave start, so the flag covers one wave at a time.
void EmergencyShieldLifeObserver::OnWaveStart(Core::IRuntimeBattleContext* /*context*/) { _consumedThisBattle = false; }

void EmergencyShieldLifeObserver::OnHeroFatalDamage(Core::IRuntimeHeroView* hero, bool& preventDeath,
                                                    Core::IRuntimeBattleContext* /*context*/) {
    // A death already prevented by another rule does not use up the shield. The flag belongs to
    // the shield, not to a hero: once one hero is saved, a second one in the same wave is not.
    if (!hero || preventDeath || _consumedThisBattle) return;
    preventDeath = true;
    _consumedThisBattle = true;
    // The unequip releases the container's hold on this object; the rules keep it alive
    // until this call returns.
    if (_consumeOnTrigger && _runHost) _runHost->TryUnequipItem(_itemStringId);
}

}  // namespace Game::InGame::Items::Rules
