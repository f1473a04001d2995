/*
 * Stores a hero's identity and three sets of stats: base, final, and the baseline that timed
 * statuses are computed from. Configuring an identity wipes the combat values, so ApplyCombatData
 * has to follow before the hero has health. Statuses replace only the final stats, leaving the
 * baseline to compute from again.
 */
#include "game/soulboard/model/hero/RuntimeHero.h"

#include <algorithm>

#include "engine/core/StringUtil.h"
#include "game/soulboard/model/hero/HeroCombatStatFactory.h"
#include "game/soulboard/model/SoulSocket.h"

namespace Game::InGame::Hero {

RuntimeHero::RuntimeHero() { _appliedEffects.reserve(8); }

void RuntimeHero::ConfigureIdentity(std::string_view heroStringId, int partySlotIndex, int soulLevel) {
    _heroStringId = engine::StringUtil::Trim(heroStringId);
    const bool hasId = !_heroStringId.empty();
    _partySlotIndex = hasId ? partySlotIndex : -1;
    // A hero holds a party slot or a companion slot, not both, so each configure call resets the
    // other one.
    _companionBattleSlotIndex = -1;
    _soulLevel = hasId ? std::max(1, soulLevel) : 0;
    ResetCombatRuntime();
}

void RuntimeHero::ConfigureCompanionIdentity(std::string_view companionStringId, int companionBattleSlotIndex) {
    _heroStringId = engine::StringUtil::Trim(companionStringId);
    _partySlotIndex = -1;
    _companionBattleSlotIndex = _heroStringId.empty() ? -1 : companionBattleSlotIndex;
    _soulLevel = 1;
    ResetCombatRuntime();
}

// Unlike the configure calls, this also drops the socket.
void RuntimeHero::ClearIdentity() {
    _heroStringId.clear();
    _soulLevel = 0;
    _occupiedSocket = nullptr;
    _partySlotIndex = -1;
    _companionBattleSlotIndex = -1;
    ResetCombatRuntime();
}

// Zero health makes IsAlive false until new combat data arrives.
void RuntimeHero::ResetCombatRuntime() {
    _baseStats = HeroCombatStats::Default();
    _finalStats = HeroCombatStats::Default();
    _statusBaselineStats = HeroCombatStats::Default();
    _currentHp = 0.0f;
    _appliedEffects.clear();
}

const Core::ISoulSocketView* RuntimeHero::OccupiedSocket() const { return _occupiedSocket; }

void RuntimeHero::ApplyCombatData(const HeroCombatStats& baseStats, const HeroCombatStats& finalStats,
                                  const std::vector<RuntimeHeroAppliedEffect>* effects) {
    _baseStats = baseStats;
    _finalStats = finalStats;
    _statusBaselineStats = finalStats;
    // Refills health, so a caller that wants to keep the old amount must read it beforehand and
    // set it again afterwards.
    _currentHp = finalStats.MaxHp;
    if (effects) {
        _appliedEffects = *effects;
    } else {
        _appliedEffects.clear();
    }
}

void RuntimeHero::SetCurrentHp(float hp) { _currentHp = hp <= 0.0f ? 0.0f : std::min(hp, _finalStats.MaxHp); }

void RuntimeHero::Heal(float amount) {
    // Healing cannot revive; SetCurrentHp with a positive value can.
    if (amount <= 0.0f || !IsAlive()) return;
    _currentHp = std::min(_finalStats.MaxHp, _currentHp + amount);
}

void RuntimeHero::ApplyStatusDerivedFinalStats(const HeroCombatStats& stats) {
    _finalStats = stats;
    HeroCombatStatFactory::ClampStats(_finalStats);
    if (_currentHp > _finalStats.MaxHp) _currentHp = _finalStats.MaxHp;
}

// Leaves current health alone, even if an edit lowered MaxHp beneath it.
void RuntimeHero::ClampMutatedStats() {
    HeroCombatStatFactory::ClampStats(_statusBaselineStats);
    HeroCombatStatFactory::ClampStats(_finalStats);
}

void RuntimeHero::CaptureStatusCombatBaseline() {
    _statusBaselineStats = HasId() ? _finalStats : HeroCombatStats::Default();
}

}  // namespace Game::InGame::Hero
