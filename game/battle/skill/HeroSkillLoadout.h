#pragma once
#include <array>

#include "game/battle/ISkillCooldownBarSource.h"
#include "game/battle/skill/HeroSkillRuntimeDefinition.h"

namespace Game::InGame::Hero::Skill {

// The cooldowns of one hero's three skill slots (1-based; a slot outside 1..3 does nothing).
class HeroSkillCooldownTracker {
public:
    static constexpr int SkillSlotCount = 3;

    void ConfigureSlot(int slot, float totalCooldownSeconds);
    bool IsReady(int slot) const;
    void StartCooldown(int slot);
    void ResetSlot(int slot);
    void ResetAllReady();
    void StartAllOnCooldown();
    void TickDelta(float deltaTime);
    float GetRemainingSeconds(int slot) const;
    float GetTotalSeconds(int slot) const;
    // 0 outside 1..3; 1 when ready or without a cooldown; else 1 - remaining / total in 0..1.
    float GetUiCooldownFill01(int slot) const;
    static int ToZeroBasedIndex(int slot) { return slot >= 1 && slot <= SkillSlotCount ? slot - 1 : -1; }

private:
    std::array<float, SkillSlotCount> _remainingSeconds{};
    std::array<float, SkillSlotCount> _totalSeconds{};
};

// One hero's skills for one battle, with their cooldowns; also the source of its skill bars.
class HeroSkillLoadout final : public Battle::ISkillCooldownBarSource {
public:
    // Stores the record and configures the slot's cooldown with its effective seconds.
    void SetSkill(int slot, const HeroSkillRuntimeDefinition& definition);
    // False outside 1..3 or for an empty slot.
    bool TryGetSkill(int slot, HeroSkillRuntimeDefinition& definition) const;
    // The stored record (an undefined one for an empty slot or a slot outside 1..3).
    const HeroSkillRuntimeDefinition& SkillAt(int slot) const;
    void StartAllOnCooldown() { _cooldownTracker.StartAllOnCooldown(); }
    void ResetCooldownsReady() { _cooldownTracker.ResetAllReady(); }
    void Clear();
    HeroSkillCooldownTracker& CooldownTracker() { return _cooldownTracker; }
    const HeroSkillCooldownTracker& CooldownTracker() const { return _cooldownTracker; }

    int ActiveSkillSlotCount() const override;
    bool HasDefinedSkill(int skillSlotIndex1Based) const override { return SkillAt(skillSlotIndex1Based).IsDefined(); }
    float GetUiCooldownFill01(int skillSlotIndex1Based) const override { return _cooldownTracker.GetUiCooldownFill01(skillSlotIndex1Based); }

private:
    std::array<HeroSkillRuntimeDefinition, HeroSkillCooldownTracker::SkillSlotCount> _skills;
    HeroSkillCooldownTracker _cooldownTracker;
};

}  // namespace Game::InGame::Hero::Skill
