#pragma once

namespace Game::InGame::Battle {

// A unit's skill cooldowns as the skill bars read them. The hero and monster skill loadouts
// implement it.
class ISkillCooldownBarSource {
public:
    virtual ~ISkillCooldownBarSource() = default;
    virtual int ActiveSkillSlotCount() const = 0;
    virtual bool HasDefinedSkill(int skillSlotIndex1Based) const = 0;
    // 0 just after casting, 1 when ready.
    virtual float GetUiCooldownFill01(int skillSlotIndex1Based) const = 0;
};

}  // namespace Game::InGame::Battle
