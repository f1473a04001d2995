/*
 * Turns a battle into a running hash: a notification opens with a numbered marker and then folds
 * chosen arguments in a fixed order. Random draws arrive in the same way, through a generator
 * subclass that reports each result to the recorder and returns it unchanged. Because a fold
 * depends on the hash so far, the order of draws and events counts as much as their values.
 * Changing a tag, an argument or the order of folds changes the hash of an otherwise identical
 * battle.
 */
#include "game/battle/headless/BattleTraceRecorder.h"

#include <bit>
#include <cmath>

#include "game/battle/monsterskill/MonsterSkillRuntimeDefinition.h"

namespace Game::InGame::Battle {

namespace {

// Holds the recorder by plain pointer, so the recorder must outlive the generator.
class TracingRandom final : public engine::Random {
public:
    TracingRandom(int32_t seed, BattleTraceRecorder* recorder) : engine::Random(seed), _recorder(recorder) {}
    int32_t Next() override {
        const int32_t v = engine::Random::Next();
        _recorder->MixDraw(1, static_cast<uint32_t>(v));
        return v;
    }
    int32_t Next(int32_t maxValue) override {
        const int32_t v = engine::Random::Next(maxValue);
        // The bound goes in the high half and the result in the low half: Next(6) returning 4
        // folds 0x0000000600000004, so the same result under another bound hashes differently.
        _recorder->MixDraw(2, (static_cast<uint64_t>(static_cast<uint32_t>(maxValue)) << 32) | static_cast<uint32_t>(v));
        return v;
    }
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        const int32_t v = engine::Random::Next(minValue, maxValue);
        _recorder->MixDraw(3, static_cast<uint32_t>(v));
        return v;
    }
    double NextDouble() override {
        const double v = engine::Random::NextDouble();
        // The bits are folded as they are, without rounding, so a difference in the last place
        // shows.
        _recorder->MixDraw(4, std::bit_cast<uint64_t>(v));
        return v;
    }

private:
    BattleTraceRecorder* _recorder;
};

}  // namespace

std::unique_ptr<engine::Random> BattleTraceRecorder::CreateRandom(int32_t seed) { return std::make_unique<TracingRandom>(seed, this); }

// Has the shape of a plain function with a context pointer, so recorder must really point to a
// BattleTraceRecorder; the cast cannot check it.
std::unique_ptr<engine::Random> BattleTraceRecorder::CreateRandomFor(int32_t seed, void* recorder) {
    return static_cast<BattleTraceRecorder*>(recorder)->CreateRandom(seed);
}

// Takes the value byte by byte from the lowest, so the result does not depend on the machine's
// byte order. All eight bytes are folded even for small values: 1 gives one 0x01 step and seven
// 0x00 steps, and the zeros still multiply the hash.
void BattleTraceRecorder::Mix(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        _hash ^= (value >> (i * 8)) & 0xFFu;
        _hash *= 1099511628211ull;
    }
}

// Folds the bit pattern, so 0.0 and -0.0 hash differently; a NaN or infinity also raises a flag
// that stays up until Reset.
void BattleTraceRecorder::MixFloat(float value) {
    if (!std::isfinite(value)) _sawNonFinite = true;
    Mix(std::bit_cast<uint32_t>(value));
}

void BattleTraceRecorder::MixText(std::string_view text) {
    for (const char c : text) {
        _hash ^= static_cast<unsigned char>(c);
        _hash *= 1099511628211ull;
    }
    // The length closes the text, so "ab" then "c" folds differently from "a" then "bc".
    Mix(text.size());
}

void BattleTraceRecorder::MixPosition(engine::Vector3 p) {
    MixFloat(p.x);
    MixFloat(p.y);
    MixFloat(p.z);
}

// Event tag 1 gives 0xE001 while draw tag 1 gives 0xD001, so event and draw markers stay apart for
// the small tags used here.
void BattleTraceRecorder::BeginEvent(uint32_t tag) {
    ++_eventCount;
    Mix(0xE000u | tag);
}

void BattleTraceRecorder::MixDraw(uint32_t tag, uint64_t value) {
    ++_drawCount;
    Mix(0xD000u | tag);
    Mix(value);
}

void BattleTraceRecorder::OnDamageText(const BattleUnitInstance*, engine::Vector3 position, float amount, bool isCritical,
                                       DamageTextDisplayKind kind) {
    BeginEvent(1);
    ++_damageTextCount;
    MixPosition(position);
    MixFloat(amount);
    Mix(isCritical ? 1u : 0u);
    Mix(static_cast<uint32_t>(kind));
}

void BattleTraceRecorder::OnUnitAnimation(const BattleUnitInstance* unit, BattleUnitAnimationState state, bool restart) {
    BeginEvent(2);
    // A null unit folds no position, only the state and the restart flag.
    if (unit) MixPosition(unit->Position);
    Mix(static_cast<uint32_t>(state));
    Mix(restart ? 1u : 0u);
}

void BattleTraceRecorder::OnMeleeImpactVfx(const BattleUnitInstance* target) {
    BeginEvent(3);
    if (target) MixPosition(target->Position);
}

void BattleTraceRecorder::OnUnitSkillAnimation(const BattleUnitInstance* unit, int skillSlotIndex1To3) {
    BeginEvent(20);
    if (unit) MixPosition(unit->Position);
    Mix(static_cast<uint64_t>(skillSlotIndex1To3));
}

void BattleTraceRecorder::OnHeroSkillSound(std::string_view skillStringId) {
    BeginEvent(21);
    MixText(skillStringId);
    ++_skillCastCount;
}

void BattleTraceRecorder::OnSkillVfx(std::string_view skillStringId, std::string_view templatePath, const BattleUnitInstance* /*unit*/,
                                     engine::Vector3 position) {
    BeginEvent(22);
    MixText(skillStringId);
    MixText(templatePath);
    MixPosition(position);
}

void BattleTraceRecorder::OnMonsterSkillVfx(const Monster::Skill::MonsterSkillRuntimeDefinition& skill, const BattleUnitInstance* unit,
                                            engine::Vector3 position) {
    OnSkillVfx(skill.SkillStringId, skill.TemplatePath, unit, position);
}

void BattleTraceRecorder::OnHeroAttackSound(std::string_view heroStringId) {
    BeginEvent(4);
    MixText(heroStringId);
}

void BattleTraceRecorder::OnMonsterAttackSound(std::string_view monsterStringId) {
    BeginEvent(5);
    MixText(monsterStringId);
}

void BattleTraceRecorder::OnMonsterDeathSound(std::string_view monsterStringId) {
    BeginEvent(6);
    MixText(monsterStringId);
}

void BattleTraceRecorder::OnHeroDeathHaptic() { BeginEvent(7); }

void BattleTraceRecorder::OnProjectileLaunched(int projectileId, BattleProjectileSide side, std::string_view templatePath,
                                               engine::Vector3 from, engine::Vector3 to) {
    BeginEvent(8);
    Mix(static_cast<uint32_t>(projectileId));
    Mix(static_cast<uint32_t>(side));
    MixText(templatePath);
    MixPosition(from);
    MixPosition(to);
}

void BattleTraceRecorder::OnProjectileArrived(int projectileId, engine::Vector3 position) {
    BeginEvent(9);
    Mix(static_cast<uint32_t>(projectileId));
    MixPosition(position);
}

void BattleTraceRecorder::OnKillCoinLoot(engine::Vector3 origin, int grantAmount, int visualCount) {
    BeginEvent(10);
    MixPosition(origin);
    Mix(static_cast<uint32_t>(grantAmount));
    Mix(static_cast<uint32_t>(visualCount));
}

void BattleTraceRecorder::OnBattleFinished(BattleEndReason reason) {
    BeginEvent(11);
    // HeadlessWaveSession takes a count above zero as the end of the wave.
    ++_finishCount;
    _lastFinishReason = reason;
    Mix(static_cast<uint32_t>(reason));
}

void BattleTraceRecorder::OnMonsterSkillSound(std::string_view skillStringId) {
    BeginEvent(30);
    MixText(skillStringId);
    ++_monsterSkillCastCount;
}

void BattleTraceRecorder::OnMonsterSoulBoardSkillPresentation(const BattleUnitInstance* /*caster*/, std::string_view skillStringId,
                                                              std::string_view /*templatePath*/, MonsterSoulBoardSkillPresentationKind kind,
                                                              std::span<const int> impactSockets) {
    BeginEvent(31);
    MixText(skillStringId);
    Mix(static_cast<uint64_t>(kind));
    // The sockets are folded in the order given, so the same sockets in another order hash
    // differently.
    for (const int socket : impactSockets) Mix(static_cast<uint32_t>(socket));
    ++_monsterBoardSkillCount;
}

}  // namespace Game::InGame::Battle
