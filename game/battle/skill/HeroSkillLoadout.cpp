/*
 * Keeps the cooldown clocks of a hero's three skill slots beside the skill records they belong to.
 * Storing a skill sets the length of its slot's clock, starting the cooldown copies that length
 * into the remaining time, and TickDelta runs it down to zero, where the slot is ready. Slots are
 * 1-based outside and 0-based in the arrays, so each lookup by slot converts first.
 */
#include "game/battle/skill/HeroSkillLoadout.h"

#include <algorithm>

namespace Game::InGame::Hero::Skill {

void HeroSkillCooldownTracker::ConfigureSlot(int slot, float totalCooldownSeconds) {
    const int i = ToZeroBasedIndex(slot);
    if (i < 0) return;
    // The comparison also turns NaN into 0, which a plain maximum might let through.
    _totalSeconds[i] = totalCooldownSeconds > 0.0f ? totalCooldownSeconds : 0.0f;
    // A running cooldown is shortened to fit but never lengthened: with 6 seconds left, a new
    // total of 4 leaves 4, while a total of 20 leaves 6. A slot that was ready stays ready.
    _remainingSeconds[i] = std::min(_remainingSeconds[i], _totalSeconds[i]);
}

bool HeroSkillCooldownTracker::IsReady(int slot) const {
    const int i = ToZeroBasedIndex(slot);
    return i >= 0 && _remainingSeconds[i] <= 0.0f;
}

void HeroSkillCooldownTracker::StartCooldown(int slot) {
    const int i = ToZeroBasedIndex(slot);
    if (i >= 0) _remainingSeconds[i] = _totalSeconds[i];
}

void HeroSkillCooldownTracker::ResetSlot(int slot) {
    const int i = ToZeroBasedIndex(slot);
    if (i >= 0) _remainingSeconds[i] = 0.0f;
}

void HeroSkillCooldownTracker::ResetAllReady() { _remainingSeconds.fill(0.0f); }

void HeroSkillCooldownTracker::StartAllOnCooldown() {
    for (int i = 0; i < SkillSlotCount; ++i) _remainingSeconds[i] = _totalSeconds[i] > 0.0f ? _totalSeconds[i] : 0.0f;
}

void HeroSkillCooldownTracker::TickDelta(float deltaTime) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(deltaTime > 0.0f)) return;
    for (float& remaining : _remainingSeconds) {
        if (remaining > 0.0f) remaining = std::max(0.0f, remaining - deltaTime);
    }
}

float HeroSkillCooldownTracker::GetRemainingSeconds(int slot) const {
    const int i = ToZeroBasedIndex(slot);
    return i >= 0 ? _remainingSeconds[i] : 0.0f;
}

float HeroSkillCooldownTracker::GetTotalSeconds(int slot) const {
    const int i = ToZeroBasedIndex(slot);
    return i >= 0 ? _totalSeconds[i] : 0.0f;
}

float HeroSkillCooldownTracker::GetUiCooldownFill01(int slot) const {
    const int i = ToZeroBasedIndex(slot);
    if (i < 0) return 0.0f;
    // Leaving early here also keeps a zero total out of the division below.
    if (_remainingSeconds[i] <= 0.0f || _totalSeconds[i] <= 0.0f) return 1.0f;
    // With 3 of 12 seconds left the bar is 0.75 full.
    return std::clamp(1.0f - _remainingSeconds[i] / _totalSeconds[i], 0.0f, 1.0f);
}

void HeroSkillLoadout::SetSkill(int slot, const HeroSkillRuntimeDefinition& definition) {
    const int i = HeroSkillCooldownTracker::ToZeroBasedIndex(slot);
    if (i < 0) return;
    _skills[i] = definition;
    _cooldownTracker.ConfigureSlot(slot, definition.EffectiveCooldownSeconds());
}

bool HeroSkillLoadout::TryGetSkill(int slot, HeroSkillRuntimeDefinition& definition) const {
    const int i = HeroSkillCooldownTracker::ToZeroBasedIndex(slot);
    if (i < 0) return false;
    // The caller's record is overwritten even when the slot is empty and the answer is false.
    definition = _skills[i];
    return definition.IsDefined();
}

const HeroSkillRuntimeDefinition& HeroSkillLoadout::SkillAt(int slot) const {
    // Static, so the reference returned for a bad slot stays valid after the call.
    static const HeroSkillRuntimeDefinition kEmpty;
    const int i = HeroSkillCooldownTracker::ToZeroBasedIndex(slot);
    return i >= 0 ? _skills[i] : kEmpty;
}

void HeroSkillLoadout::Clear() {
    _skills.fill(HeroSkillRuntimeDefinition{});
    _cooldownTracker = HeroSkillCooldownTracker{};
}

int HeroSkillLoadout::ActiveSkillSlotCount() const {
    int count = 0;
    for (const auto& skill : _skills) count += skill.IsDefined() ? 1 : 0;
    return count;
}

}  // namespace Game::InGame::Hero::Skill
