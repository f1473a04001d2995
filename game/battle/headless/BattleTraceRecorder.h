/*
 * Declares the battle observer that reduces a run to one hash, a few counters and the last finish
 * reason. The battle feeds it from two sides: the generator from CreateRandom calls MixDraw for
 * its draws, and the presentation notifications fold themselves in through the private mixing
 * methods. Both sides share the same hash, so the recorder has to be reset before a new run, and
 * its results describe everything since that reset.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Random.h"
#include "game/battle/IBattlePresentationObserver.h"

namespace Game::InGame::Battle {

// Folds every random draw and every reported battle event into one 64-bit hash (FNV-1a over
// the values' bits), so two runs can be compared in one number. Use it as the battle's
// presentation observer and make the battle's generator with CreateRandom.
class BattleTraceRecorder final : public IBattlePresentationObserver {
public:
    uint64_t Hash() const { return _hash; }
    int DrawCount() const { return _drawCount; }
    // Counts notifications only; draws have their own counter.
    int EventCount() const { return _eventCount; }
    int FinishCount() const { return _finishCount; }
    // Means something only once FinishCount is above zero; until then it is the initial
    // PartyWiped.
    BattleEndReason LastFinishReason() const { return _lastFinishReason; }
    int DamageTextCount() const { return _damageTextCount; }
    // Stays true after the first NaN or infinity in a folded float; random draws are not checked.
    bool SawNonFiniteValue() const { return _sawNonFinite; }
    // Assigns a fresh recorder over this one, so the address stays the same and generators made
    // earlier keep reporting here.
    void Reset() { *this = BattleTraceRecorder(); }

    // A generator that reports each of its draws here.
    std::unique_ptr<engine::Random> CreateRandom(int32_t seed);
    // The form a battle takes as its random factory: the context pointer handed over with it must
    // be the recorder.
    static std::unique_ptr<engine::Random> CreateRandomFor(int32_t seed, void* recorder);

    // Public because the generator, a class of its own in the .cpp file, calls it for its draws.
    void MixDraw(uint32_t tag, uint64_t value);

    void OnDamageText(const BattleUnitInstance* unit, engine::Vector3 position, float amount, bool isCritical,
                      DamageTextDisplayKind kind) override;
    void OnUnitAnimation(const BattleUnitInstance* unit, BattleUnitAnimationState state, bool restart) override;
    void OnMeleeImpactVfx(const BattleUnitInstance* target) override;
    void OnHeroAttackSound(std::string_view heroStringId) override;
    void OnMonsterAttackSound(std::string_view monsterStringId) override;
    void OnMonsterDeathSound(std::string_view monsterStringId) override;
    void OnHeroDeathHaptic() override;
    void OnProjectileLaunched(int projectileId, BattleProjectileSide side, std::string_view templatePath, engine::Vector3 from,
                              engine::Vector3 to) override;
    void OnProjectileArrived(int projectileId, engine::Vector3 position) override;
    void OnKillCoinLoot(engine::Vector3 origin, int grantAmount, int visualCount) override;
    void OnBattleFinished(BattleEndReason reason) override;
    void OnUnitSkillAnimation(const BattleUnitInstance* unit, int skillSlotIndex1To3) override;
    void OnHeroSkillSound(std::string_view skillStringId) override;
    void OnMonsterSkillSound(std::string_view skillStringId) override;
    void OnMonsterSoulBoardSkillPresentation(const BattleUnitInstance* caster, std::string_view skillStringId, std::string_view templatePath,
                                             MonsterSoulBoardSkillPresentationKind kind, std::span<const int> impactSockets) override;
    void OnSkillVfx(std::string_view skillStringId, std::string_view templatePath, const BattleUnitInstance* unit,
                    engine::Vector3 position) override;
    // Folded as a skill effect, as it was before monster effects had their own notification.
    void OnMonsterSkillVfx(const Monster::Skill::MonsterSkillRuntimeDefinition& skill, const BattleUnitInstance* unit,
                           engine::Vector3 position) override;
    int SkillCastCount() const { return _skillCastCount; }
    int MonsterSkillCastCount() const { return _monsterSkillCastCount; }
    int MonsterBoardSkillCount() const { return _monsterBoardSkillCount; }

private:
    void Mix(uint64_t value);
    void MixFloat(float value);
    void MixText(std::string_view text);
    void MixPosition(engine::Vector3 position);
    void BeginEvent(uint32_t tag);

    // Two hashes can be compared only when both runs began from this value.
    uint64_t _hash = 1469598103934665603ull;
    int _drawCount = 0;
    int _eventCount = 0;
    int _finishCount = 0;
    BattleEndReason _lastFinishReason = BattleEndReason::PartyWiped;
    int _damageTextCount = 0;
    int _skillCastCount = 0;
    int _monsterSkillCastCount = 0;
    int _monsterBoardSkillCount = 0;
    bool _sawNonFinite = false;
};

}  // namespace Game::InGame::Battle
