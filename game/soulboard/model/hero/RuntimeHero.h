#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/soulboard/model/hero/HeroCombatTypes.h"
#include "game/data/core/IRuntimeHeroView.h"

namespace Game::InGame::SoulBoard {
class SoulSocket;
}

namespace Game::InGame::Hero {

// A hero of the current run (a party hero or a hero-side summon) with its identity, its board
// socket and its combat values.
class RuntimeHero final : public Core::IRuntimeHeroView {
public:
    RuntimeHero();

    // Id trimmed (empty when blank); party slot as given with an id, else -1; companion slot -1;
    // soul level max(1, level) with an id, else 0; stats, health and effects reset. The occupied
    // socket is left as it is.
    void ConfigureIdentity(std::string_view heroStringId, int partySlotIndex, int soulLevel);
    // A hero-side summon: id trimmed; party slot -1; companion slot as given with an id, else -1;
    // soul level 1; stats, health and effects reset.
    void ConfigureCompanionIdentity(std::string_view companionStringId, int companionBattleSlotIndex);
    void ClearIdentity();
    void ResetCombatRuntime();
    void SetOccupiedSocket(const SoulBoard::SoulSocket* socket) { _occupiedSocket = socket; }

    const Core::ISoulSocketView* OccupiedSocket() const override;
    const SoulBoard::SoulSocket* OccupiedSoulSocket() const { return _occupiedSocket; }
    const std::string& HeroStringId() const { return _heroStringId; }
    bool HasId() const { return !_heroStringId.empty(); }
    int PartySlotIndex() const { return _partySlotIndex; }
    int CompanionBattleSlotIndex() const { return _companionBattleSlotIndex; }
    bool IsHeroAllyCompanion() const { return _companionBattleSlotIndex >= 0; }
    int SoulLevel() const { return _soulLevel; }
    const HeroCombatStats& BaseStats() const { return _baseStats; }
    const HeroCombatStats& FinalStats() const { return _finalStats; }
    const HeroCombatStats& StatusBaselineStats() const { return _statusBaselineStats; }
    float CurrentHp() const { return _currentHp; }
    bool IsAlive() const { return _currentHp > 0.0f; }
    const std::vector<RuntimeHeroAppliedEffect>& AppliedEffects() const { return _appliedEffects; }

    // Base and final stored, baseline = final, health full, effects copied.
    void ApplyCombatData(const HeroCombatStats& baseStats, const HeroCombatStats& finalStats,
                         const std::vector<RuntimeHeroAppliedEffect>* effects);
    // hp <= 0 gives 0, else min(hp, final MaxHp).
    void SetCurrentHp(float hp);
    // Ignored for amount <= 0 or a dead hero; capped at final MaxHp. The healing-received
    // multiplier is the caller's to apply.
    void Heal(float amount);
    // Final := stats, clamped; health is lowered to the new MaxHp (never raised).
    void ApplyStatusDerivedFinalStats(const HeroCombatStats& stats);
    // Baseline := final (Default without an id).
    void CaptureStatusCombatBaseline();
    // A permanent in-battle change. The mutator edits the status baseline, so the change
    // outlasts the timed statuses and none of them enters the baseline. The final stats, which
    // hold the statuses folded on the old baseline, take the same edit until the next status
    // flush folds them on the new one. Both are clamped; the mutator runs once on each and must
    // only edit the stats it is given. Nothing without an id.
    template <class Mutator>
    void MutateFinalCombatStats(Mutator&& mutator) {
        if (!HasId()) return;
        mutator(_statusBaselineStats);
        mutator(_finalStats);
        ClampMutatedStats();
    }

private:
    void ClampMutatedStats();

    std::vector<RuntimeHeroAppliedEffect> _appliedEffects;
    const SoulBoard::SoulSocket* _occupiedSocket = nullptr;
    std::string _heroStringId;
    int _partySlotIndex = -1;
    int _companionBattleSlotIndex = -1;
    int _soulLevel = 0;
    HeroCombatStats _baseStats;
    HeroCombatStats _finalStats;
    HeroCombatStats _statusBaselineStats;
    float _currentHp = 0.0f;
};

}  // namespace Game::InGame::Hero
