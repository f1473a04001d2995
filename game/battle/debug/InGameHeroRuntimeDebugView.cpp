/*
 * Copies a hero's run-time values into plain fields so that they can be looked at without touching
 * the hero. Refresh takes a snapshot of identity, health, base and final stats and applied
 * effects; nothing here follows the hero afterwards, so the values are as old as the last Refresh.
 * Clear puts the fields back to their unbound defaults, and both go through the same two stat
 * copiers.
 */
#include "game/battle/debug/InGameHeroRuntimeDebugView.h"

#include "engine/core/Format.h"
#include "game/soulboard/model/SoulSocket.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Hero {

namespace {
// Only SpecialEffect is told apart; every other channel value reads as StatBuff.
const char* ChannelName(Core::EffectChannel channel) {
    return channel == Core::EffectChannel::SpecialEffect ? "SpecialEffect" : "StatBuff";
}
}  // namespace

void InGameHeroRuntimeDebugView::Refresh(const RuntimeHero* hero) {
    if (!hero) {
        Clear();
        return;
    }
    _hasBinding = true;
    _heroStringId = hero->HeroStringId();
    _partySlotIndex = hero->PartySlotIndex();
    _soulLevel = hero->SoulLevel();
    const SoulBoard::SoulSocket* socket = hero->OccupiedSoulSocket();
    // A hero that occupies no socket shows -1, the same value as a cleared view.
    _occupiedSocketIndex = socket ? socket->SocketIndex() : -1;
    _currentHp = hero->CurrentHp();
    ApplyBaseStats(hero->BaseStats());
    ApplyFinalStats(hero->FinalStats());
    ApplyEffects(hero);
}

void InGameHeroRuntimeDebugView::Clear() {
    _hasBinding = false;
    _heroStringId.clear();
    _partySlotIndex = -1;
    _soulLevel = 0;
    _occupiedSocketIndex = -1;
    _currentHp = 0.0f;
    // Cleared stats pass through the same copiers as real ones, so a stat added to those copiers
    // is reset here too, with the default set in this local.
    HeroCombatStats cleared;  // zero except the two multipliers, which are 1
    cleared.CritDamageMultiplier = 1.0f;
    cleared.HealingReceivedMultiplier = 1.0f;
    ApplyBaseStats(cleared);
    ApplyFinalStats(cleared);
    _appliedEffectCount = 0;
    _appliedEffectsSummary.clear();
}

void InGameHeroRuntimeDebugView::ApplyBaseStats(const HeroCombatStats& s) {
    _baseMaxHp = s.MaxHp;
    _baseAttack = s.Attack;
    _baseAttackCooldown = s.AttackCooldown;
    _baseCritChance = s.CritChance;
    _baseCritDamageMultiplier = s.CritDamageMultiplier;
    _baseDamageReductionRatio = s.DamageReductionRatio;
    _baseHealingReceivedMultiplier = s.HealingReceivedMultiplier;
    _baseSkillCooldownReductionSeconds = s.SkillCooldownReductionSeconds;
}

void InGameHeroRuntimeDebugView::ApplyFinalStats(const HeroCombatStats& s) {
    _finalMaxHp = s.MaxHp;
    _finalAttack = s.Attack;
    _finalAttackCooldown = s.AttackCooldown;
    _finalCritChance = s.CritChance;
    _finalCritDamageMultiplier = s.CritDamageMultiplier;
    _finalDamageReductionRatio = s.DamageReductionRatio;
    _finalHealingReceivedMultiplier = s.HealingReceivedMultiplier;
    _finalSkillCooldownReductionSeconds = s.SkillCooldownReductionSeconds;
}

void InGameHeroRuntimeDebugView::ApplyEffects(const RuntimeHero* hero) {
    // Count and text are rebuilt from nothing on each call, so repeated refreshes do not pile up
    // lines; a null hero leaves both empty.
    _appliedEffectCount = 0;
    _appliedEffectsSummary.clear();
    if (!hero) return;
    for (const RuntimeHeroAppliedEffect& effect : hero->AppliedEffects()) {
        // The separator goes before every line but the first, so the text has no trailing line
        // break.
        if (_appliedEffectCount > 0) _appliedEffectsSummary += '\n';
        // An effect A from source B on the stat channel, socket 3, step 1, multiplier 0.25 reads
        // "A src=B ch=StatBuff socket=3 step=1 x0.25".
        _appliedEffectsSummary += engine::Format("{0} src={1} ch={2} socket={3} step={4} x{5:0.###}", effect.EffectId,
                                                 effect.SourceStringId, ChannelName(effect.Channel), effect.SourceSocketIndex,
                                                 effect.LinkStepIndex, effect.TransferMultiplier);
        ++_appliedEffectCount;
    }
}

}  // namespace Game::InGame::Hero
