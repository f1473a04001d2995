/*
 * Keeps the two skill slots of a monster and counts down their cooldowns. SetSkill stores a
 * definition and hands its cooldown to the tracker; after that StartCooldown refills a slot,
 * TickDelta drains it and IsReady reports when it has reached 0. Callers use slots 1 and 2, the
 * arrays use 0 and 1, and a slot outside that range changes nothing.
 */
#include "game/battle/monsterskill/MonsterSkillLoadout.h"

#include <algorithm>

namespace Game::InGame::Monster::Skill {

// Sets the length without starting the cooldown, so a fresh slot stays ready until a start call.
// Time already running is only cut down: 8 s left with a new total of 5 becomes 5, while 3 s left
// stays 3.
void MonsterSkillCooldownTracker::ConfigureSlot(int slot, float totalCooldownSeconds) {
    const int i = Index(slot);
    if (i < 0) return;
    const float total = std::max(0.0f, totalCooldownSeconds);
    _totalSeconds[static_cast<size_t>(i)] = total;
    float& remaining = _remainingSeconds[static_cast<size_t>(i)];
    if (remaining > total) remaining = total;
}

bool MonsterSkillCooldownTracker::IsReady(int slot) const {
    const int i = Index(slot);
    return i >= 0 && _remainingSeconds[static_cast<size_t>(i)] <= 0.0f;
}

void MonsterSkillCooldownTracker::StartCooldown(int slot) {
    const int i = Index(slot);
    if (i >= 0) _remainingSeconds[static_cast<size_t>(i)] = _totalSeconds[static_cast<size_t>(i)];
}

void MonsterSkillCooldownTracker::StartAllOnCooldown() {
    for (size_t i = 0; i < _remainingSeconds.size(); ++i) _remainingSeconds[i] = std::max(0.0f, _totalSeconds[i]);
}

void MonsterSkillCooldownTracker::TickDelta(float deltaTime) {
    // Written as a negated test so that NaN is refused along with zero and negative steps.
    if (!(deltaTime > 0.0f)) return;
    for (float& remaining : _remainingSeconds) {
        if (remaining > 0.0f) remaining = std::max(0.0f, remaining - deltaTime);
    }
}

float MonsterSkillCooldownTracker::GetUiCooldownFill01(int slot) const {
    const int i = Index(slot);
    if (i < 0) return 0.0f;
    const float remaining = _remainingSeconds[static_cast<size_t>(i)];
    const float total = _totalSeconds[static_cast<size_t>(i)];
    if (remaining <= 0.0f || total <= 0.0f) return 1.0f;
    // With a total of 8 s and 6 s left the bar shows 1 - 6 / 8 = 0.25. The check above has already
    // ruled out a division by zero.
    return std::clamp(1.0f - remaining / total, 0.0f, 1.0f);
}

float MonsterSkillCooldownTracker::GetRemainingSeconds(int slot) const {
    const int i = Index(slot);
    return i < 0 ? 0.0f : _remainingSeconds[static_cast<size_t>(i)];
}

void MonsterSkillLoadout::SetSkill(int slot, const MonsterSkillRuntimeDefinition& definition) {
    if (slot < 1 || slot > MonsterSkillCooldownTracker::SkillSlotCount) return;
    _skills[static_cast<size_t>(slot - 1)] = definition;
    _cooldownTracker.ConfigureSlot(slot, definition.SkillCooldownSeconds);
    // This is the highest slot filled, not a count of skills: setting only slot 2 gives 2, so
    // loops up to it must still check each slot.
    _activeSkillSlotCount = std::max(_activeSkillSlotCount, slot);
}

const MonsterSkillRuntimeDefinition* MonsterSkillLoadout::SkillAt(int slot) const {
    if (slot < 1 || slot > MonsterSkillCooldownTracker::SkillSlotCount) return nullptr;
    const MonsterSkillRuntimeDefinition& skill = _skills[static_cast<size_t>(slot - 1)];
    // Points into this loadout, so a later SetSkill or Clear changes what the caller sees;
    // TryGetSkill gives a copy instead.
    return skill.IsDefined() ? &skill : nullptr;
}

bool MonsterSkillLoadout::TryGetSkill(int slot, MonsterSkillRuntimeDefinition& definition) const {
    const MonsterSkillRuntimeDefinition* skill = SkillAt(slot);
    definition = skill ? *skill : MonsterSkillRuntimeDefinition{};
    return skill != nullptr;
}

bool MonsterSkillLoadout::HasDefinedSkill(int skillSlotIndex1Based) const { return SkillAt(skillSlotIndex1Based) != nullptr; }

bool MonsterSkillLoadout::HasAnyReadySkill() const {
    for (int slot = 1; slot <= _activeSkillSlotCount; ++slot) {
        // The definition check matters because an empty slot has 0 s remaining and would count as
        // ready.
        if (SkillAt(slot) && _cooldownTracker.IsReady(slot)) return true;
    }
    return false;
}

void MonsterSkillLoadout::Clear() { *this = MonsterSkillLoadout{}; }

}  // namespace Game::InGame::Monster::Skill
