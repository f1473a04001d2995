#pragma once
#include <array>

#include "game/battle/ISkillCooldownBarSource.h"
#include "game/battle/monsterskill/MonsterSkillRuntimeDefinition.h"

namespace Game::InGame::Monster::Skill {

// The cooldowns of a monster's two skill slots (1-based; any other slot is ignored).
class MonsterSkillCooldownTracker {
public:
    static constexpr int SkillSlotCount = 2;

    void ConfigureSlot(int slot, float totalCooldownSeconds);
    bool IsReady(int slot) const;
    void StartCooldown(int slot);
    void StartAllOnCooldown();
    void TickDelta(float deltaTime);
    // 0 for a bad slot; 1 when ready or without a cooldown; else 1 - remaining / total in 0..1.
    float GetUiCooldownFill01(int slot) const;
    float GetRemainingSeconds(int slot) const;

private:
    static int Index(int slot) { return slot >= 1 && slot <= SkillSlotCount ? slot - 1 : -1; }
    std::array<float, SkillSlotCount> _remainingSeconds{};
    std::array<float, SkillSlotCount> _totalSeconds{};
};

// One monster's skills for one battle; also the source of its skill bars.
class MonsterSkillLoadout final : public Battle::ISkillCooldownBarSource {
public:
    void SetSkill(int slot, const MonsterSkillRuntimeDefinition& definition);
    // A copy and true only for a defined skill of slot 1 or 2.
    bool TryGetSkill(int slot, MonsterSkillRuntimeDefinition& definition) const;
    const MonsterSkillRuntimeDefinition* SkillAt(int slot) const;
    void StartAllOnCooldown() { _cooldownTracker.StartAllOnCooldown(); }
    bool HasAnyReadySkill() const;
    void Clear();
    MonsterSkillCooldownTracker& CooldownTracker() { return _cooldownTracker; }
    const MonsterSkillCooldownTracker& CooldownTracker() const { return _cooldownTracker; }

    int ActiveSkillSlotCount() const override { return _activeSkillSlotCount; }
    bool HasDefinedSkill(int skillSlotIndex1Based) const override;
    float GetUiCooldownFill01(int skillSlotIndex1Based) const override { return _cooldownTracker.GetUiCooldownFill01(skillSlotIndex1Based); }

private:
    std::array<MonsterSkillRuntimeDefinition, MonsterSkillCooldownTracker::SkillSlotCount> _skills;
    MonsterSkillCooldownTracker _cooldownTracker;
    int _activeSkillSlotCount = 0;
};

}  // namespace Game::InGame::Monster::Skill
